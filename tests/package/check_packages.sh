#!/usr/bin/env bash
# The release packages: the Debian package holds the binary, the desktop
# entry and the manual page, and its binary runs; the Windows zip holds
# corvale.exe and the README, the exe needs no DLL beyond the system's, and
# it runs under Wine.
set -u
deb=$(realpath "$1")
zip=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "expected: $2"; echo "actual:   $3"; failed=1
  fi
}
has() {  # description, pattern, text
  grep -qE "$2" <<<"$3" || { echo "FAIL: $1: no $2 in:"; echo "$3"; failed=1; }
}

# --- Debian package -------------------------------------------------------------
check "package name" corvale "$(dpkg-deb -f "$deb" Package)"
has "dependencies" 'libsdl2' "$(dpkg-deb -f "$deb" Depends)"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/corvale usr/share/applications/corvale.desktop usr/share/man/man1/corvale.1.gz; do
  has "contents" "\./$f\$" "$contents"
done
dpkg-deb -x "$deb" "$work/root"
check "packaged binary" "Corvale BASIC v2.0" "$("$work/root/usr/bin/corvale" --version)"
has "manual page" 'corvale - interactive line-numbered BASIC' \
  "$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/corvale.1.gz" 2>/dev/null)"
desktop=$work/root/usr/share/applications/corvale.desktop
has "desktop entry" '^Exec=corvale %f$' "$(cat "$desktop")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || failed=1
fi

# --- Windows zip ----------------------------------------------------------------
unzip -q "$zip" -d "$work/zip"
folder=$work/zip/$(basename "$zip" .zip)
for f in corvale.exe README.md; do
  [ -f "$folder/$f" ] || { echo "FAIL: $f is not in the zip"; failed=1; }
done
# Statically linked: only the system's own libraries are imported.
imports=$(x86_64-w64-mingw32-objdump -p "$folder/corvale.exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
for dll in $imports; do
  case $dll in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | msvcrt.dll | psapi.dll | shell32.dll) ;;
    *) echo "FAIL: corvale.exe needs $dll"; failed=1 ;;
  esac
done
WINEDEBUG=-all wine "$folder/corvale.exe" --version > "$work/version" 2>/dev/null
check "zipped executable" "Corvale BASIC v2.0" "$(cat "$work/version")"

exit $failed
