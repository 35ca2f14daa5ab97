#!/usr/bin/env bash
# Files written by the interpreter, checked byte by byte; and what a full
# disk does to SAVE and PRINT #: "Disk I/O error", and the old file of that
# name stays whole. The full disk is a small tmpfs (mounting needs root);
# without one the device /dev/full stands in, and without either the full
# disk part is skipped with its reason.
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
  mountpoint -q "$work/full" 2>/dev/null && umount "$work/full"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
session() {  # keys on standard input; the transcript from "Ready." on
  "$binary" --headless --data-arena 64 | sed -n '/^Ready\.$/,$p'
}
same_bytes() {  # description, expected file, actual file
  cmp -s "$2" "$3" || { fail "$1"; od -An -c "$3" | head -5; }
}

# Sequential lines end in CR LF; WRITE quotes strings; records hold the
# 2-byte integers and the 4- and 8-byte MBF numbers; SAVE writes number,
# space, text and CR LF.
session > /dev/null <<'KEYS'
OPEN "O",#1,"seq.txt":PRINT #1,"AB";12;-3.5:WRITE #1,1,"A B",-2.5:PRINT #1,"C";:CLOSE
OPEN "A",#1,"seq.txt":PRINT #1,"D":CLOSE
OPEN "R",1,"rec.dat",16:FIELD 1,2 AS N$,4 AS S$,8 AS D$,2 AS T$
LSET N$=MKI$(-1):LSET S$=MKS$(1.5):LSET D$=MKD$(.25):RSET T$="A":PUT #1,2:CLOSE
10 PRINT "X"
20   END
SAVE "prog.bas"
KEYS
printf 'AB 12 -3.5 \r\n1,"A B",-2.5\r\nCD\r\n' > expected
same_bytes "sequential file" expected seq.txt
{ head -c 16 /dev/zero; printf '\377\377\000\000\100\201\000\000\000\000\000\000\000\177\040\101'; } > expected
same_bytes "random file record 2" expected rec.dat
printf '10 PRINT "X"\r\n20 END\r\n' > expected
same_bytes "saved program" expected prog.bas
ls -A | grep -q '^\.' && fail "a temporary file was left behind: $(ls -A | grep '^\.')"

full_disk_checked=0
mkdir full
if mount -t tmpfs -o size=64k tmpfs full 2>/dev/null; then
  # An old program, and 12 KB left: room for part of the new file only.
  printf '10 PRINT "OLD"\r\n' > full/old.bas
  cp full/old.bas old.copy
  dd if=/dev/zero of=full/filler bs=4k count=12 2> /dev/null
  {
    for n in $(seq 10 10 1000); do printf '%d PRINT "%0200d"\n' "$n" 0; done
    echo 'SAVE "full/old.bas"'
    echo 'OPEN "O",1,"full/old.bas":FOR I=1 TO 100:PRINT #1,STRING$(200,"Y"):NEXT'
    echo 'CLOSE'
    echo 'OPEN "O",1,"full/new.txt":PRINT #1,STRING$(20000,"Z"):CLOSE'
  } | session | grep -v '^[0-9]* PRINT' > transcript
  printf 'Ready.\nSAVE "full/old.bas"\nDisk I/O error\nReady.\n%s\nDisk I/O error\nReady.\nCLOSE\nReady.\n%s\nDisk I/O error\nReady.\n' \
    'OPEN "O",1,"full/old.bas":FOR I=1 TO 100:PRINT #1,STRING$(200,"Y"):NEXT' \
    'OPEN "O",1,"full/new.txt":PRINT #1,STRING$(20000,"Z"):CLOSE' > expected
  same_bytes "full disk messages" expected transcript
  same_bytes "old program after a failed SAVE and PRINT #" old.copy full/old.bas
  [ "$(ls -A full | tr '\n' ' ')" = "filler old.bas " ] || fail "files left on the full disk: $(ls -A full)"
  full_disk_checked=1
else
  echo "note: no tmpfs could be mounted (not root?); the old-file check is skipped"
fi

if [ -c /dev/full ]; then
  printf '10 END\nSAVE "/dev/full"\nOPEN "O",1,"/dev/full":PRINT #1,"X":CLOSE\n' | session > transcript
  printf 'Ready.\n10 END\nSAVE "/dev/full"\nDisk I/O error\nReady.\n%s\nDisk I/O error\nReady.\n' \
    'OPEN "O",1,"/dev/full":PRINT #1,"X":CLOSE' > expected
  same_bytes "writes to /dev/full" expected transcript
  full_disk_checked=1
else
  echo "note: no /dev/full on this system"
fi

[ $failed -ne 0 ] && exit 1
if [ $full_disk_checked -eq 0 ]; then
  echo "SKIPPED: neither a tmpfs nor /dev/full is available for the full-disk checks"
  exit 77
fi
exit 0
