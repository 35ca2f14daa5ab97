#!/usr/bin/env bash
# The monitor's storage commands on this machine, read only: disks and
# volumes in their printed forms, the partition tables of two disk images
# attached as read-only loop devices (where the kernel allows), and files
# and folders reached through the root volume.
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
make_image=$(realpath "$2")
work=$(mktemp -d)
loops=()
cleanup() {
  for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# Runs monitor commands (one per argument); prints what each one printed,
# prompts, page pauses and blank lines left out. Empty lines before the X
# answer the page pauses of long listings.
monitor() {
  { printf 'CORVALE\n'; printf '%s\n' "$@"; printf '\n%.0s' {1..200}; printf 'X\n'; } |
    "$binary" --headless --data-arena 64 | sed -n '/^T> /,/^T> X$/p' | grep -vE '^(T> .*|-- press any key --)?$'
}

disks=$(monitor DISKS)
bad=$(printf '%s\n' "$disks" | grep -cvE '^(Disk [0-9]+  [0-9]+ MiB  block=[0-9]+  (fixed|removable)|Disk [0-9]+  present \(geometry requires additional access\)|No block devices were enumerated\.)$')
check "DISKS lines" 0 "$bad"

volumes=$(monitor VOLUMES)
root=$(printf '%s\n' "$volumes" | sed -nE 's|^Volume ([0-9]+)  /  .*|\1|p' | head -1)
[ -n "$root" ] || { echo "FAIL: VOLUMES does not list the root: $volumes"; failed=1; root=0; }
bad=$(printf '%s\n' "$volumes" | grep -cvE '^Volume [0-9]+  /[^ ]*  (removable|fixed|network|optical|ramdisk|unknown)(  [^ ]+)?(  "[^"]*")?(  [0-9]+ MiB total, [0-9]+ MiB free)?$')
check "VOLUMES lines" 0 "$bad"

# Files and folders through the root volume.
mkdir "dir with space" && touch "dir with space/inner.txt" && mkdir "dir with space/sub"
printf 'one\r\ntwo\r\nthree' > crlf.txt
printf '0123456789' > ten.bin
printf 'name\tsize\nfile.txt\t12\n' > tabs.txt
head -c 70000 /dev/zero | tr '\0' 'a' > big.txt
head -c 65536 /dev/zero | tr '\0' 'b' > exact.txt
listing=$(monitor "DIRFS $root \"$work/dir with space\"" | sort)
check "DIRFS with a quoted path" "      inner.txt  0
<DIR> sub" "$listing"
check "DIRFS with backslashes" "$listing" "$(monitor "DIRFS $root ${work//\//\\}\\dir with space" | sort)"
check "CAT of CR LF lines" "one
two
three" "$(monitor "CAT $root $work/crlf.txt")"
check "CAT of tabs" "name    size
file.txt        12" "$(monitor "CAT $root $work/tabs.txt")"
check "HEXFILE of a short file" "0000000000000000  30 31 32 33 34 35 36 37  38 39                    0123456789" \
  "$(monitor "HEXFILE $root $work/ten.bin")"
out=$(monitor "CAT $root $work/big.txt")
check "CAT stops at 65536 bytes" "65536 CAT limited to 65536 bytes." "$(printf '%s' "$out" | head -n -1 | tr -d '\n' | wc -c) $(printf '%s' "$out" | tail -1)"
check "CAT of exactly 65536 bytes ends with the limit" "CAT limited to 65536 bytes." "$(monitor "CAT $root $work/exact.txt" | tail -1)"
out=$(monitor "HEXFILE $root $work/big.txt")
check "HEXFILE stops at 65536 bytes" "4097 HEXFILE limited to 65536 bytes." "$(printf '%s\n' "$out" | wc -l) $(printf '%s' "$out" | tail -1)"

# At 80 columns a dump row wraps onto two rows; pauses come every 25 rows.
rows=$({ printf 'SCREEN 640,480\nCORVALE\nHEXFILE %s %s\n' "$root" "$work/big.txt"; printf '\n%.0s' {1..200}; printf 'X\n'; } |
  "$binary" --headless --data-arena 64 | sed -n '/^T> HEXFILE/,/^-- press any key --$/p' | grep -c '^0000')
check "HEXFILE rows before the first pause on a narrow screen" 13 "$rows"

boot=$(monitor BOOT)
if [ "$boot" != "UEFI boot variables unavailable. Root/firmware access may be required." ]; then
  bad=$(printf '%s\n' "$boot" | grep -cvE '^(Boot[0-9A-F]{4}  .*|        .+)$')
  check "BOOT entries" 0 "$bad"
fi
os=$(monitor OS)
check "OS first line" "Best-effort operating-system detection:" "$(printf '%s\n' "$os" | head -1)"
check "OS last line" "Detection is heuristic; hidden/unmounted filesystems may contain additional OSs." "$(printf '%s\n' "$os" | tail -1)"

# Partition tables of attached images, read through the loop devices.
"$make_image" gpt gpt.img && "$make_image" mbr mbr.img || exit 1
head -c 1048576 /dev/zero > blank.img
sums=$(md5sum gpt.img mbr.img blank.img)
# Disk numbers follow the attached devices, so sessions of this test on one
# machine take turns.
exec 9> /tmp/corvale_explorer_loop_devices.lock
flock -w 300 9 2>/dev/null
gpt_loop=$(losetup -r -f --show gpt.img 2>/dev/null) && loops+=("$gpt_loop")
mbr_loop=$(losetup -r -f --show mbr.img 2>/dev/null) && loops+=("$mbr_loop")
blank_loop=$(losetup -r -f --show blank.img 2>/dev/null) && loops+=("$blank_loop")
if [ ${#loops[@]} -ne 3 ]; then
  echo "note: loop devices cannot be attached here; the partition tables are covered by the unit tests"
else
  commands=()
  for n in $(seq 0 63); do commands+=("DISK $n"); done
  details=$(monitor "${commands[@]}")
  disk_of() {  # the disk number whose device is $1
    printf '%s\n' "$details" | awk -v dev="  device=$1" '/^Disk [0-9]+ /{n=$2} $0==dev{print n}'
  }
  g=$(disk_of "$gpt_loop"); m=$(disk_of "$mbr_loop"); b=$(disk_of "$blank_loop")
  check "GPT image partitions" "Disk $g  GPT
  1  EFI System  \"EFI system partition\"  LBA 2048-6143  2 MiB
  2  Linux filesystem  \"root\"  LBA 6144-12287  3 MiB
  4  GPT  LBA 12288-14335  1 MiB" "$(monitor "PARTITIONS $g")"
  check "one GPT partition" "Disk $g  GPT
  2  Linux filesystem  \"root\"  LBA 6144-12287  3 MiB" "$(monitor "PARTITION $g 2")"
  check "missing partition" "Disk $g  GPT
Partition not found." "$(monitor "PARTITION $g 3")"
  check "MBR image partitions" "Disk $m  MBR
  1  MBR type 83  LBA 2048-6143  2 MiB
  5  MBR type 82  LBA 8192-10239  1 MiB
  6  MBR type 07  LBA 12288-14335  1 MiB
  4  MBR type 0C  LBA 14336-16383  1 MiB" "$(monitor "PARTITIONS $m")"
  check "image disk summary" "Disk $g  8 MiB  block=512  fixed" "$(monitor "DISK $g" | head -1)"
  check "raw sector of the GPT header" \
    "0000000000000200  45 46 49 20 50 41 52 54  00 00 01 00 5C 00 00 00  EFI PART....\\..." \
    "$(monitor "SECTOR $g 1" | head -1)"
  check "SECTOR count 0 reads one sector" 32 "$(monitor "SECTOR $g 1 0" | wc -l)"
  check "SECTOR count capped at 64" "Sector read limited to 64 blocks. 2048" \
    "$(monitor "SECTOR $g 0 41" | head -1) $(monitor "SECTOR $g 0 41" | sed 1d | wc -l)"
  check "disk without a table" "Disk $b  RAW
(no partitions)" "$(monitor "PARTITIONS $b")"
  check "SECTOR range messages" "Bad LBA.
Byte offset outside supported range.
Raw sector read failed." \
    "$(monitor "SECTOR $g FFFFFFFFFFFFFFFF" "SECTOR $g 7FFFFFFFFFFFFF" "SECTOR $g D:16384")"
  check "images unchanged" "$sums" "$(md5sum gpt.img mbr.img blank.img)"
fi
exit $failed
