#!/usr/bin/env bash
# The release packages: the Debian package holds the binary, the desktop
# entry and its icon, the manual page and the copyright file in Debian's
# format, its binary runs and lintian finds no error in it; the Windows zip
# holds corvale.exe, a README for Windows, the licence and the third-party
# notices, the exe needs no DLL beyond the system's, and it runs under Wine.
set -u
source "$(dirname "$0")/../shared/checks.bash"
deb=$(realpath "$1")
zip=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
has() {  # description, pattern, text
  grep -qE "$2" <<<"$3" || { echo "FAIL: $1: no $2 in:"; echo "$3"; failed=1; }
}

# --- Debian package -------------------------------------------------------------
check "package name" corvale "$(dpkg-deb -f "$deb" Package)"
has "dependencies" 'libsdl2' "$(dpkg-deb -f "$deb" Depends)"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/corvale usr/share/applications/corvale.desktop usr/share/man/man1/corvale.1.gz \
  usr/share/doc/corvale/copyright usr/share/doc/corvale/THIRD-PARTY-NOTICES.txt usr/share/doc/corvale/changelog.gz \
  usr/share/icons/hicolor/32x32/apps/corvale.png usr/share/icons/hicolor/64x64/apps/corvale.png \
  usr/share/icons/hicolor/128x128/apps/corvale.png; do
  has "contents" "\./$f\$" "$contents"
done
dpkg-deb -x "$deb" "$work/root"
check "packaged binary" "Corvale BASIC v2.0" "$("$work/root/usr/bin/corvale" --version)"
has "manual page" 'corvale - interactive line-numbered BASIC' \
  "$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/corvale.1.gz" 2>/dev/null)"
desktop=$work/root/usr/share/applications/corvale.desktop
has "desktop entry" '^Exec=corvale %f$' "$(cat "$desktop")"
has "desktop entry" '^Icon=corvale$' "$(cat "$desktop")"
copyright=$work/root/usr/share/doc/corvale/copyright
has "copyright format" '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$(head -1 "$copyright")"
has "copyright: the licence" 'the Corvale BASIC authors' "$(cat "$copyright")"
has "copyright: the font" 'Dmitry Bolkhovityanov' "$(cat "$copyright")"
has "copyright: the PNG writer" 'Sean Barrett' "$(cat "$copyright")"
check "icon size" "PNG image data, 64 x 64" \
  "$(file -b "$work/root/usr/share/icons/hicolor/64x64/apps/corvale.png" | cut -d, -f1-2)"
if command -v lintian >/dev/null; then
  # Errors only; warnings and notes are advice.
  errors=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep '^E:')
  check "lintian errors" "" "$errors"
else
  echo "note: lintian is not installed (scripts/install-deps.sh installs it); its check is skipped"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || failed=1
fi

# --- Windows zip ----------------------------------------------------------------
unzip -q "$zip" -d "$work/zip"
folder=$work/zip/$(basename "$zip" .zip)
for f in corvale.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$folder/$f" ] || { echo "FAIL: $f is not in the zip"; failed=1; }
done
has "zipped README" 'corvale.exe --headless' "$(cat "$folder/README.txt" 2>/dev/null)"
has "zipped notices" 'winpthreads' "$(cat "$folder/THIRD-PARTY-NOTICES.txt" 2>/dev/null)"
# Statically linked: only the system's own libraries are imported.
imports=$(x86_64-w64-mingw32-objdump -p "$folder/corvale.exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
for dll in $imports; do
  case $dll in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | msvcrt.dll | psapi.dll | shell32.dll | winmm.dll) ;;
    *) echo "FAIL: corvale.exe needs $dll"; failed=1 ;;
  esac
done
WINEDEBUG=-all wine "$folder/corvale.exe" --version > "$work/version" 2>/dev/null
check "zipped executable" "Corvale BASIC v2.0" "$(cat "$work/version")"

exit $failed
