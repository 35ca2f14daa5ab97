#!/usr/bin/env python3
"""Builds src/console/font_cp437.cpp from 8x16 PSF console fonts.

Each code page 437 code is mapped to its Unicode character and the glyph
is looked up in the fonts' Unicode tables: the first font wins, later ones
only fill codes it lacks. A code none of them has falls back to a stand-in
character (FALLBACK) and is otherwise left blank.

usage: make_font.py [--font FILE.psf[.gz]]... [--out FILE.cpp] [--list]
"""
import argparse
import gzip
import os
import sys

FONT_DIR = "/usr/share/consolefonts/"
# FullGreek carries the full set of symbols and box drawings; it lacks four
# Latin letters (a/A with ring, i/o with grave) which Lat15 has, same face.
DEFAULT_FONTS = [FONT_DIR + "FullGreek-VGA16.psf.gz", FONT_DIR + "Lat15-VGA16.psf.gz"]
PACKAGE = "Debian console-setup-linux 1.221"
LICENCE_LINES = [
    "The package declares its console fonts public domain; the VGA face's",
    "source, u_vga16.bdf, is (c) 2000, 2001 Dmitry Bolkhovityanov under an",
    "X11-style licence (use, copy, modify, distribute). See tools/FONT.md.",
]
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "src", "console", "font_cp437.cpp")

# Unicode character for each code page 437 code. 0x00 has none (blank).
CP437 = [None,
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
] + list(range(0x20, 0x7F)) + [0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
]
assert len(CP437) == 256

# Stand-in character for one no font has: the VGA face draws the CP437
# pointers with its triangle glyphs.
FALLBACK = {
    0x25BA: 0x25B6,  # black right-pointing pointer -> triangle
    0x25C4: 0x25C0,  # black left-pointing pointer -> triangle
}


def read_psf(path):
    """Returns (height, width, glyph bitmaps, {codepoint: glyph index})."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        return read_psf1(data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        return read_psf2(data)
    sys.exit("%s: not a PSF font" % path)


def read_psf1(data):
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
    table = {}
    if mode & 2:
        pos, index = 4 + count * height, 0
        in_sequence = False
        while index < count and pos + 1 < len(data):
            value = data[pos] | data[pos + 1] << 8
            pos += 2
            if value == 0xFFFF:
                index, in_sequence = index + 1, False
            elif value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                table.setdefault(value, index)
    return height, 8, glyphs, table


def read_psf2(data):
    words = [int.from_bytes(data[i:i + 4], "little") for i in range(0, 32, 4)]
    header, flags, count, size, height, width = words[2:8]
    glyphs = [data[header + i * size: header + (i + 1) * size] for i in range(count)]
    table = {}
    if flags & 1:
        entries = data[header + count * size:].split(b"\xff")
        for index, entry in enumerate(entries[:count]):
            single = entry.split(b"\xfe")[0].decode("utf-8", "replace")
            for ch in single:
                table.setdefault(ord(ch), index)
    return height, width, glyphs, table


def find(fonts, codepoint):
    """Rows of the first font's glyph for codepoint, and that font's index."""
    for number, (glyphs, table) in enumerate(fonts):
        if codepoint in table:
            return list(glyphs[table[codepoint]]), number
    return None, None


def build(paths):
    """Returns (256 glyphs of 16 rows, {code: font index} for codes not from
    the first font, codes drawn from a stand-in character, codes left blank)."""
    fonts = []
    for path in paths:
        height, width, glyphs, table = read_psf(path)
        if height != 16 or width != 8:
            sys.exit("%s: need an 8x16 font, found %dx%d" % (path, width, height))
        fonts.append((glyphs, table))
    result, borrowed, stand_in, blank = [], {}, [], []
    for code, codepoint in enumerate(CP437):
        rows, number = (None, None) if codepoint is None else find(fonts, codepoint)
        if rows is None and codepoint in FALLBACK:
            rows, number = find(fonts, FALLBACK[codepoint])
            if rows is not None:
                stand_in.append(code)
        if rows is None and codepoint is not None:
            blank.append(code)
        if number:
            borrowed[code] = number
        result.append(rows or [0] * 16)
    return result, borrowed, stand_in, blank


def render(paths, font, borrowed, stand_in, blank):
    out = ["// Code page 437 glyphs, 8x16: 16 bytes per code, top row first,",
           "// bit 7 the leftmost pixel. Generated by tools/make_font.py from",
           "// %s (%s)," % (os.path.basename(paths[0]), PACKAGE)]
    for number, path in enumerate(paths[1:], 1):
        taken = [c for c, n in borrowed.items() if n == number]
        out.append("// codes %s from %s." % (codes(taken), os.path.basename(path)))
    out += ["// " + line for line in LICENCE_LINES]
    if stand_in:
        out.append("// Drawn with a stand-in character: %s." % codes(stand_in))
    if blank:
        out.append("// Missing from the fonts, left blank: %s." % codes(blank))
    out += ['#include "console/framebuffer.h"', "",
            "const uint8_t font_8x16[256 * 16] = {"]
    for code, rows in enumerate(font):
        bytes_ = ", ".join("0x%02X" % r for r in rows)
        out.append("    %s,  // %02X" % (bytes_, code))
    out += ["};", ""]
    return "\n".join(out)


def codes(list_):
    return ", ".join("0x%02X" % c for c in list_)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", action="append",
                        help="PSF font, repeatable; the first one wins")
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--list", action="store_true",
                        help="only report where glyphs come from")
    args = parser.parse_args()
    paths = args.font or DEFAULT_FONTS
    font, borrowed, stand_in, blank = build(paths)
    for code, number in sorted(borrowed.items()):
        print("0x%02X from %s" % (code, paths[number]))
    print("stand-in glyphs:", codes(stand_in) or "none")
    print("left blank:", codes(blank) or "none")
    if not args.list:
        with open(args.out, "w") as f:
            f.write(render(paths, font, borrowed, stand_in, blank))
        print("wrote", os.path.normpath(args.out))


if __name__ == "__main__":
    main()
