#!/usr/bin/env python3
"""Compares two frames of the bunnymark, PNGs of the same size (8-bit RGB or RGBA, or a palette; not
interlaced):
prints "unlike N lit M", the count of pixels whose colour differs by more than TOLERANCE in a
channel, and of pixels the first frame does not leave black. Alpha is not compared (a window's
alpha means nothing). Standard library only.
Usage: compare-frames.py FIRST SECOND [TOLERANCE]"""
import struct
import sys
import zlib


def read_png(path):
    """The PNG's size and its rows as bytes of RGB triples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, palette = 8, [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    channels = {2: 3, 3: 1, 6: 4}.get(colour)
    if not channels or interlace or (colour != 3 and depth != 8) or depth > 8:
        raise ValueError(path + ": only 8-bit RGB or RGBA or a palette, not interlaced")
    raw = zlib.decompress(b"".join(idat))
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = row
        if colour == 3:
            per_byte, mask = 8 // depth, (1 << depth) - 1
            indices = [(row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask for x in range(width)]
            rows.append(b"".join(palette[3 * k:3 * k + 3] for k in indices))
        else:
            rows.append(b"".join(row[x * channels:x * channels + 3] for x in range(width)))
    return width, height, rows


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    tolerance = int(sys.argv[3]) if len(sys.argv) == 4 else 0
    w1, h1, first = read_png(sys.argv[1])
    w2, h2, second = read_png(sys.argv[2])
    if (w1, h1) != (w2, h2):
        sys.exit("compare-frames: %dx%d against %dx%d" % (w1, h1, w2, h2))
    unlike = lit = 0
    for a, b in zip(first, second):
        for x in range(w1):
            p, q = a[3 * x:3 * x + 3], b[3 * x:3 * x + 3]
            if any(p):
                lit += 1
            if any(abs(p[k] - q[k]) > tolerance for k in range(3)):
                unlike += 1
    print("unlike %d lit %d" % (unlike, lit))


if __name__ == "__main__":
    main()
