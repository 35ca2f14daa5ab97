#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing;
# with the argument "windows", those of the Windows build and its tests
# under Wine.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libpng-dev libstb-dev libsdl2-dev libx11-dev dpkg-dev file xvfb xdotool
  openbox wmctrl xclip imagemagick tmux clang libclang-rt-14-dev lintian)
if [ "${1:-}" = windows ]; then
  packages=(cmake ninja-build libstb-dev g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool openbox
    wmctrl xclip imagemagick unzip man-db tmux)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
