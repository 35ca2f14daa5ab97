#!/usr/bin/env bash
# Installs what is missing, builds, and starts the interpreter: in its window
# when a display is available, otherwise in the terminal (headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/corvale" "$@"
else
  exec "$root/build/corvale" --headless "$@"
fi
