#!/usr/bin/env bash
# Installs what is missing, builds, and starts the interpreter: in its window
# when a display is available, otherwise full screen in the terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/corvale" "$@"
