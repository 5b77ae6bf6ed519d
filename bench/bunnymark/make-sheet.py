#!/usr/bin/env python3
"""Writes the bunnymark's sprite sheet, the one all three programs draw from: 128 x 64 pixels, opaque,
a 4 x 2 grid of 32-pixel cells, cell c (left to right, then the lower row) of colour
(36c, 255 - 30c, 128). Standard library only.
Usage: make-sheet.py FILE"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 128, 64


def pixel(x, y):
    cell = x // 32 + 4 * (y // 32)
    return bytes((36 * cell, 255 - 30 * cell, 128, 255))


def png(width, height, pixel_at):
    raw = b"".join(b"\x00" + b"".join(pixel_at(x, y) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png(WIDTH, HEIGHT, pixel))
