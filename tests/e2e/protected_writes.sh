#!/usr/bin/env bash
# The protected write of SAVE, BSAVE, OPEN FOR OUTPUT and CREATEEXE: when no
# hidden file can be made beside the old one (no free inode, a folder the
# user may not write), the write fails at once and the old file stays
# whole; a kill never leaves a cut file, and the hidden file it leaves is
# removed by the next write of that file; owners, groups and links are
# kept. Parts that need root (a tmpfs, another user) are skipped with their
# reason where the machine forbids them.
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
work=$(mktemp -d)
chmod 755 "$work"
source "$(dirname "$0")/../shared/waiting.bash"
cleanup() {
  for p in $(jobs -p); do kill "$p" 2>/dev/null; done
  mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
skipped=""
skip() { echo "skipped: $*"; skipped=1; }
session() {  # keys on standard input; the answers (not the typed lines) joined by |
  cat > "$work/typed"
  "$binary" --headless --data-arena 64 < "$work/typed" | sed -n '/^Ready\.$/,$p' |
    grep -vxF -e 'Ready.' -f "$work/typed" | paste -sd '|'
}
temporaries() { ls -A "${1:-.}" | grep -c 'corvale-'; }
printf '10 PRINT "OLD"\r\n' > old.copy
# Statements that each try to replace the file $1 (an old program).
replacing_statements() {
  printf '10 PRINT "NEW"\nSAVE "%s"\nOPEN "O",1,"%s":PRINT #1,"NEW":CLOSE\n' "$1" "$1"
  printf 'BSAVE "%s",VARPTR(A$),4\nCREATEEXE "%s"\n' "$1" "$1"
}

# --- no free inode -------------------------------------------------------------
mkdir full
if mount -t tmpfs -o size=1m,nr_inodes=4 tmpfs full 2>/dev/null; then
  cp old.copy full/old.bas
  for n in 1 2 3 4 5; do : 2>/dev/null > "full/filler$n"; done
  check "no free inode: every write fails" \
    "Disk I/O error|Disk I/O error|Disk I/O error|Disk I/O error" \
    "$(replacing_statements full/old.bas | session)"
  cmp -s old.copy full/old.bas || fail "no free inode: the old file was changed"
  umount full
else
  skip "no tmpfs can be mounted here (not root?): the free-inode checks"
fi

# --- a folder the user may not write, holding a file the user may -------------
user=nobody
if id "$user" > /dev/null 2>&1 && [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null; then
  mkdir locked && cp old.copy locked/old.bas && chmod 666 locked/old.bas && chmod 555 locked
  as_user() { setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"; }
  if as_user test -x "$binary"; then
    replacing_statements locked/old.bas > typed
    check "read-only folder: every write is refused" \
      "Permission denied|Permission denied|Permission denied|Permission denied" \
      "$(as_user "$binary" --headless --data-arena 64 < typed | sed -n '/^Ready\.$/,$p' |
         grep -vxF -e 'Ready.' -f typed | paste -sd '|')"
    cmp -s old.copy locked/old.bas || fail "read-only folder: the old file was changed"
  else
    skip "user $user cannot run $binary"
  fi
else
  skip "no root, no setpriv or no user $user: the read-only folder checks"
fi

# --- stale temporaries ------------------------------------------------------------
# One a killed process left, one a live writer holds, and a user's own file.
cp old.copy prog.bas
: > .prog.bas.corvale-Stale1
: > .prog.bas.corvale-Held01
: > .prog.bas.backup
# The holder is the sleep itself, which keeps the locked descriptor.
(exec 9> .prog.bas.corvale-Held01 && flock -x 9 && exec sleep 60) > /dev/null 2>&1 &
holder=$!
wait_until 20 eval "! flock -n .prog.bas.corvale-Held01 true" || fail "the holder did not take its lock"
listing=$(printf '10 PRINT "NEW"\nSAVE "prog.bas"\nFILES\n' | session)
echo "$listing" | grep -q 'prog\.bas' || fail "FILES did not list prog.bas: $listing"
echo "$listing" | grep -q 'corvale-' && fail "FILES showed a hidden file: $listing"
check "the hidden files after SAVE" ".prog.bas.backup .prog.bas.corvale-Held01" "$(ls -A | grep '^\.prog' | paste -sd ' ')"
kill $holder

# A kill while an OUTPUT channel is open leaves the old file whole and a
# hidden file, which the next write of that file removes.
cp old.copy kept.bas
printf '10 OPEN "O",1,"kept.bas":PRINT #1,"NEW"\n20 GOTO 20\nRUN\n' > keys
"$binary" --headless --data-arena 64 < keys > /dev/null 2>&1 &
pid=$!
wait_until 20 eval '[ "$(ls -A | grep -c "^\.kept\.bas\.corvale-")" = 1 ]' || fail "no hidden file while writing"
kill -KILL $pid
wait $pid 2> /dev/null
cmp -s old.copy kept.bas || fail "a kill during the write changed the old file"
printf '10 PRINT "NEW"\nSAVE "kept.bas"\n' | session > /dev/null
check "the next SAVE removed the hidden file" 0 "$(ls -A | grep -c '^\.kept\.bas\.corvale-')"
check "the next SAVE wrote the file" '10 PRINT "NEW"' "$(tr -d '\r' < kept.bas)"

# --- kills during CREATEEXE: the target is the old file or the whole new one -----
printf '10 PRINT "OLD"\nCREATEEXE "game"\n' | session > /dev/null
cp game.exe old.exe
printf '10 PRINT "NEW"\nCREATEEXE "reference"\n' | session > /dev/null
for delay in 0.05 0.1 0.15 0.2 0.3; do
  { echo '10 PRINT "NEW"'; for _ in $(seq 400); do echo 'CREATEEXE "game"'; done; } > keys
  "$binary" --headless --data-arena 64 < keys > /dev/null 2>&1 &
  pid=$!
  sleep $delay
  kill -KILL $pid
  wait $pid 2> /dev/null
  cmp -s game.exe old.exe || cmp -s game.exe reference.exe || fail "a kill after $delay s left a damaged game.exe"
  cp old.exe game.exe
done

# --- owner, group, permissions, links -------------------------------------------
if [ "$(id -u)" = 0 ] && id nobody > /dev/null 2>&1; then
  cp old.copy owned.bas
  chown nobody:"$(id -gn nobody)" owned.bas
  chmod 640 owned.bas
  printf '10 PRINT "NEW"\nSAVE "owned.bas"\n' | session > /dev/null
  check "owner, group and permissions kept" "nobody:$(id -gn nobody) 640" "$(stat -c '%U:%G %a' owned.bas)"
else
  skip "not root: the owner check"
fi
cp old.copy linked.bas
ln linked.bas other-name.bas
check "a file with two names is refused" "Path/File access error" \
  "$(printf '10 PRINT "NEW"\nSAVE "linked.bas"\n' | session)"
cmp -s old.copy other-name.bas || fail "the other name of a linked file changed"
check "the link survives" 2 "$(stat -c %h linked.bas)"
ln -s old.exe link.exe
printf '10 PRINT "NEW"\nCREATEEXE "link.exe"\n' | session > /dev/null
[ -L link.exe ] || fail "CREATEEXE replaced a symbolic link"
cmp -s link.exe reference.exe || fail "the file the link names is not the new executable"

[ $failed -ne 0 ] && exit 1
[ -n "$skipped" ] && exit 77
exit 0
