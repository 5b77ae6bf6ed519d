#!/usr/bin/env python3
"""Writes vexel/core/VXDirectorStatsImage.cpp: the director's built-in statistics glyph image.

One row of 12 x 32 pixel cells, one per ASCII character from '.' upward (83 cells, 999 x 54
pixels, 8-bit RGBA), white glyphs on transparent black. The glyphs are a 5 x 7 pixel font drawn
twice as wide and three times as high; characters the statistics never show stay empty.
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 999, 54
CELL_W, CELL_H = 12, 32
FIRST = ord('.')

GLYPHS = {
    '.': ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    '/': ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    '0': [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    '1': ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    '2': [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    '3': ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    '4': ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    '5': ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    '6': ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    '7': ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    '8': [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    '9': [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    ':': ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    'G': [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'a': ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    'c': ["     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "],
    'e': ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    'l': [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    'r': ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    's': ["     ", "     ", " ####", "#    ", " ### ", "    #", "#### "],
    't': [" #   ", " #   ", "###  ", " #   ", " #   ", " #  #", "  ## "],
    'v': ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
}


def pixels():
    rows = [bytearray(WIDTH * 4) for _ in range(HEIGHT)]
    for character, glyph in GLYPHS.items():
        left = (ord(character) - FIRST) * CELL_W + 1
        top = 5
        for gy, line in enumerate(glyph):
            for gx, mark in enumerate(line):
                if mark != '#':
                    continue
                for dy in range(3):
                    for dx in range(2):
                        x, y = left + gx * 2 + dx, top + gy * 3 + dy
                        rows[y][x * 4:x * 4 + 4] = b'\xff\xff\xff\xff'
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(row) for row in rows)
    header = struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    data = png(pixels())
    lines = []
    for start in range(0, len(data), 16):
        lines.append('    ' + ', '.join('0x%02x' % b for b in data[start:start + 16]) + ',')
    out = os.path.join(root, 'vexel', 'core', 'VXDirectorStatsImage.cpp')
    with open(out + '.tmp', 'w') as f:
        f.write('// Written by tools/stats_image/make_stats_image.py; run it again to change the glyphs.\n')
        f.write('#include "vexel/core/VXDirectorStatsImage.h"\n\nnamespace vexel {\n\n')
        f.write('const unsigned char kDirectorStatsImagePNG[] = {\n')
        f.write('\n'.join(lines) + '\n};\n\n')
        f.write('const size_t kDirectorStatsImagePNGLength = sizeof(kDirectorStatsImagePNG);\n\n')
        f.write('} // namespace vexel\n')
    os.replace(out + '.tmp', out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
