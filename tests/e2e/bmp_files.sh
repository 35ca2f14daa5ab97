#!/usr/bin/env bash
# LOADBMP and BITBLT with BMP files written here: the accepted layouts shown
# the right way up, clipping and the transparent key, and damaged files
# (sizes, offsets, bit counts, files cut short) that must give messages.
#   bmp_files.sh CORVALE PNG_PIXELS
set -u
binary=$(realpath "$1")
png_pixels=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# head WIDTH HEIGHT BITS COMPRESSION OFFSET: the 54-byte file and information headers.
head() {
  printf 'BM'; le32 0; le32 0; le32 "$5"
  le32 40; le32 "$1"; le32 "$2"; le16 1; le16 "$3"; le32 "$4"
  le32 0; le32 0; le32 0; le32 0; le32 0
}
# pixel RRGGBB [fourth byte]: blue, green, red (and the unused byte).
pixel() { printf "\\x${1:4:2}\\x${1:2:2}\\x${1:0:2}"; [ $# -gt 1 ] && printf "\\x$2"; return 0; }
pad() { for ((i = 0; i < $1; i++)); do printf '\x00'; done; }

# 3 x 2, 24 bits, bottom-up: rows of 9 bytes padded to 12, the bottom row first.
{ head 3 2 24 0 54; pixel FFFFFF; pixel 000000; pixel FF00FF; pad 3
  pixel FF0000; pixel 00FF00; pixel 0000FF; pad 3; } > bottom_up.bmp
# 2 x 2, 32 bits with bit fields, top-down; the fourth byte is ignored.
{ head 2 -2 32 3 54; pixel 123456 7F; pixel FF00FF 7F; pixel FF00FF 00; pixel ABCDEF FF; } > top_down.bmp
# 1 x 1, 24 bits, with six bytes between the head and the pixels.
{ head 1 1 24 0 60; pad 6; pixel 010203; pad 1; } > gap.bmp
# Damaged or refused files.
printf 'hello world\r\n' > text.bmp
{ printf 'BM'; pad 20; } > short_head.bmp
{ printf 'XM'; head 1 1 24 0 54 | tail -c 52; pixel 010203; pad 1; } > magic.bmp
{ head 4 4 8 0 54; pad 64; } > eight_bits.bmp
{ head 1 1 24 1 54; pixel 010203; pad 1; } > compressed.bmp
{ head 1 1 16 0 54; pad 4; } > sixteen_bits.bmp
{ head 0 1 24 0 54; pad 4; } > zero_width.bmp
{ head -3 2 24 0 54; pad 24; } > negative_width.bmp
{ head 8193 1 24 0 54; } > too_wide.bmp
{ head 1 -8193 24 0 54; } > too_tall.bmp
{ head 1 2147483648 24 0 54; } > min_height.bmp
{ head 1 1 24 0 20; pixel 010203; pad 1; } > low_offset.bmp
{ head 1 1 24 0 4294967280; pixel 010203; pad 1; } > far_offset.bmp
{ head 3 2 24 0 54; pixel FFFFFF; pixel 000000; pixel FF00FF; pad 3; } > one_row.bmp
{ head 3 2 24 0 54; pixel FFFFFF; pixel 000000; } > cut_in_row.bmp
{ head 8192 8192 32 0 54; pad 64; } > too_big.bmp
mkdir folder.bmp
# A pipe with no writer: opening it must not wait.
mkfifo pipe.bmp

cat > session.in <<'IN'
LOADBMP 0,"bottom_up.bmp": LOADBMP 1,"top_down.bmp": LOADBMP 31,"gap.bmp"
LOADBMP 2,"text.bmp"
LOADBMP 2,"short_head.bmp"
LOADBMP 2,"magic.bmp"
LOADBMP 2,"eight_bits.bmp"
LOADBMP 2,"compressed.bmp"
LOADBMP 2,"sixteen_bits.bmp"
LOADBMP 2,"zero_width.bmp"
LOADBMP 2,"negative_width.bmp"
LOADBMP 2,"too_wide.bmp"
LOADBMP 2,"too_tall.bmp"
LOADBMP 2,"min_height.bmp"
LOADBMP 2,"low_offset.bmp"
LOADBMP 2,"far_offset.bmp"
LOADBMP 2,"one_row.bmp"
LOADBMP 2,"cut_in_row.bmp"
LOADBMP 2,"too_big.bmp"
LOADBMP 2,"folder.bmp"
LOADBMP 2,"pipe.bmp"
LOADBMP 2,"missing.bmp"
LOADBMP 2,""
LOADBMP 32,"gap.bmp"
LOADBMP -1,"gap.bmp"
LOADBMP "A","gap.bmp"
LOADBMP 2,5
LOADBMP 2
LOADBMP 0,"one_row.bmp"
BITBLT 2,0,0
BITBLT 32,0,0
BITBLT "A",0,0
BITBLT 0,0
BITBLT 0,2000,0: BITBLT 0,0,-5
CLEAR: BITBLT 0,0,0
LOADBMP 0,"bottom_up.bmp": LOADBMP 1,"top_down.bmp": LOADBMP 31,"gap.bmp"
CLS: BITBLT 0,700,100: BITBLT 1,710,100: BITBLT 31,720,100: BITBLT 0,1022,767: BITBLT 0,-1,766
LINE (800,100)-(810,110),4,BF: BITBLT 1,800,100,&HFF00FF: BITBLT 0,805,100,15
PRINT POINT(700,100); POINT(701,100); POINT(702,101); POINT(710,100); POINT(800,101); POINT(801,100)
IN
cat > expected.out <<'OUT'
Ready.
LOADBMP 0,"bottom_up.bmp": LOADBMP 1,"top_down.bmp": LOADBMP 31,"gap.bmp"
Ready.
LOADBMP 2,"text.bmp"
Bad file mode
Ready.
LOADBMP 2,"short_head.bmp"
Bad file mode
Ready.
LOADBMP 2,"magic.bmp"
Bad file mode
Ready.
LOADBMP 2,"eight_bits.bmp"
Illegal function call
Ready.
LOADBMP 2,"compressed.bmp"
Illegal function call
Ready.
LOADBMP 2,"sixteen_bits.bmp"
Illegal function call
Ready.
LOADBMP 2,"zero_width.bmp"
Illegal function call
Ready.
LOADBMP 2,"negative_width.bmp"
Illegal function call
Ready.
LOADBMP 2,"too_wide.bmp"
Illegal function call
Ready.
LOADBMP 2,"too_tall.bmp"
Illegal function call
Ready.
LOADBMP 2,"min_height.bmp"
Illegal function call
Ready.
LOADBMP 2,"low_offset.bmp"
Bad file mode
Ready.
LOADBMP 2,"far_offset.bmp"
Bad file mode
Ready.
LOADBMP 2,"one_row.bmp"
Bad file mode
Ready.
LOADBMP 2,"cut_in_row.bmp"
Bad file mode
Ready.
LOADBMP 2,"too_big.bmp"
Out of memory
Ready.
LOADBMP 2,"folder.bmp"
File not found
Ready.
LOADBMP 2,"pipe.bmp"
File not found
Ready.
LOADBMP 2,"missing.bmp"
File not found
Ready.
LOADBMP 2,""
File not found
Ready.
LOADBMP 32,"gap.bmp"
Illegal function call
Ready.
LOADBMP -1,"gap.bmp"
Illegal function call
Ready.
LOADBMP "A","gap.bmp"
Type mismatch
Ready.
LOADBMP 2,5
Type mismatch
Ready.
LOADBMP 2
Expected ,
Ready.
LOADBMP 0,"one_row.bmp"
Bad file mode
Ready.
BITBLT 2,0,0
Illegal function call
Ready.
BITBLT 32,0,0
Illegal function call
Ready.
BITBLT "A",0,0
Type mismatch
Ready.
BITBLT 0,0
Expected ,
Ready.
BITBLT 0,2000,0: BITBLT 0,0,-5
Ready.
CLEAR: BITBLT 0,0,0
Illegal function call
Ready.
LOADBMP 0,"bottom_up.bmp": LOADBMP 1,"top_down.bmp": LOADBMP 31,"gap.bmp"
Ready.
CLS: BITBLT 0,700,100: BITBLT 1,710,100: BITBLT 31,720,100: BITBLT 0,1022,767: BITBLT 0,-1,766
Ready.
LINE (800,100)-(810,110),4,BF: BITBLT 1,800,100,&HFF00FF: BITBLT 0,805,100,15
Ready.
PRINT POINT(700,100); POINT(701,100); POINT(702,101); POINT(710,100); POINT(800,101); POINT(801,100)
 16711680  65280  16711935  1193046  4  4 
Ready.
OUT
# Image rows the right way up, the 32-bit fourth byte dropped, the offset
# honoured, clipping at every edge and the key colour left out.
cat > expected.pixels <<'PIX'
700 100 FF0000
701 100 00FF00
702 100 0000FF
700 101 FFFFFF
701 101 000000
702 101 FF00FF
703 100 000000
700 102 000000
710 100 123456
711 100 FF00FF
710 101 FF00FF
711 101 ABCDEF
720 100 010203
721 100 000000
1022 767 FF0000
1023 767 00FF00
1021 767 000000
0 766 00FF00
1 766 0000FF
0 767 000000
1 767 FF00FF
2 766 000000
800 100 123456
801 100 AA0000
800 101 AA0000
801 101 ABCDEF
805 100 FF0000
806 100 00FF00
807 100 0000FF
805 101 FFFFFF
806 101 000000
807 101 FF00FF
PIX

# A session that waits on the pipe is ended rather than left hanging.
timeout 60 "$binary" --headless --data-arena 64 --png "$work/picture.png" < session.in > session.out 2> session.err
status=$?
failed=0
if [ $status -ne 0 ]; then echo "exit status $status"; cat session.err; failed=1; fi
sed -n '/^Ready\.$/,$p' session.out > transcript
diff -u expected.out transcript || failed=1
"$png_pixels" picture.png expected.pixels || failed=1
exit $failed
