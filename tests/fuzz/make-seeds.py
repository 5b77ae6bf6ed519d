#!/usr/bin/env python3
"""Makes small seed inputs for the fuzz targets: image files written by ImageMagick and hand-made
texture containers. Usage: make-seeds.py OUTPUT_DIR (one folder per target inside it). The first
byte of every reader seed is the GPU-support byte the targets take off (7: PVRTC, ATITC, NPOT)."""
import gzip
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

out = sys.argv[1]
rng = random.Random(7)


def put(target, name, data, gpu=None):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write((bytes([gpu]) if gpu is not None else b"") + data)


def noise(n):
    return bytes(rng.randrange(256) for _ in range(n))


def pvr2(w, h, pixel_type, payload):
    header = struct.pack("<13I", 52, h, w, 0, pixel_type, len(payload), 32, 0, 0, 0, 0, 0, 1)
    return header[:44] + b"PVR!" + struct.pack("<I", 1) + payload


def pvr3(fmt, w, h, levels, payload, flags=0):
    return struct.pack("<4sIQIIIIIIIII", b"PVR\x03", flags, fmt, 0, 0, h, w, 1, 1, 1, levels, 0) + payload


def dds(w, h, levels, code, payload):
    header = bytearray(128)
    header[0:4] = b"DDS "
    struct.pack_into("<IIII", header, 4, 124, 0, h, w)
    struct.pack_into("<I", header, 28, levels)
    header[84:88] = code
    return bytes(header) + payload


def ktx(fmt, w, h, levels, payload):
    header = bytearray(64)
    header[0:12] = b"\xabKTX 11\xbb\r\n\x1a\n"
    struct.pack_into("<I", header, 12, 0x04030201)
    struct.pack_into("<I", header, 28, fmt)
    struct.pack_into("<II", header, 36, w, h)
    struct.pack_into("<II", header, 56, levels, 0)
    return bytes(header) + payload


def pkm(w, h, blocks):
    ew, eh = (w + 3) & ~3, (h + 3) & ~3
    return b"PKM 10" + struct.pack(">HHHHH", 0, ew, eh, w, h) + blocks


def tga(kind, w, h, depth, payload, descriptor=0):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, w, h, depth, descriptor) + payload


def image_magick_seeds():
    seeds = {}
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "p.rgba")
        with open(raw, "wb") as f:
            f.write(bytes((x * 19 + y * 7 + c * 50) & 255 for y in range(8) for x in range(8) for c in range(4)))
        for name, options in [("p.png", []), ("grey.png", ["-colorspace", "Gray"]), ("p.jpg", ["-quality", "80"]),
                              ("p.tif", []), ("p.webp", []), ("lossless.webp", ["-define", "webp:lossless=true"]),
                              ("p.tga", []), ("rle.tga", ["-compress", "RLE"]),
                              ("p.dds", ["-define", "dds:compression=dxt5"])]:
            path = os.path.join(tmp, name)
            subprocess.run(["convert", "-size", "8x8", "-depth", "8", "rgba:" + raw] + options + [path],
                           check=True, stderr=subprocess.DEVNULL)
            with open(path, "rb") as f:
                seeds[name] = f.read()
    return seeds


containers = {
    "pvr2-rgba.pvr": pvr2(4, 4, 0x12, noise(84)),
    "pvr2-pvrtc4.pvr": pvr2(8, 8, 0x19, noise(32 + 32 + 32 + 32)),
    "pvr2-pvrtc2.pvr": pvr2(16, 8, 0x18, noise(32)),
    "pvr3-pvrtc4.pvr": pvr3(2, 8, 8, 2, noise(64), flags=2),
    "pvr3-etc.pvr": pvr3(6, 8, 8, 1, noise(32)),
    "pvr3-rgba.pvr": pvr3(ord("r") | ord("g") << 8 | ord("b") << 16 | ord("a") << 24 | 0x08080808 << 32, 2, 2, 2, noise(20)),
    "dxt1.dds": dds(8, 8, 4, b"DXT1", noise(32 + 8 + 8 + 8)),
    "dxt3.dds": dds(4, 4, 1, b"DXT3", noise(16)),
    "atc.ktx": ktx(0x8C92, 8, 8, 2, struct.pack("<I", 32) + noise(32) + struct.pack("<I", 8) + noise(8)),
    "atc-alpha.ktx": ktx(0x87EE, 4, 4, 1, struct.pack("<I", 16) + noise(16)),
    "etc.pkm": pkm(6, 6, noise(32)),
}
tgas = {
    "plain.tga": tga(2, 2, 2, 32, noise(16)),
    "grey.tga": tga(3, 3, 1, 8, noise(3), descriptor=0x20),
    "rle.tga": tga(10, 4, 2, 24, b"\x83" + noise(3) + b"\x03" + noise(12)),
}

images = image_magick_seeds()
for name, data in list(images.items()) + list(containers.items()) + list(tgas.items()):
    put("image", name, data, gpu=7)
put("image", "p.png.gz", gzip.compress(images["p.png"], mtime=0), gpu=0)
put("image", "p.vxz", b"VXZ!" + struct.pack(">HHII", 0, 2, 0, len(images["p.png"])) + zlib.compress(images["p.png"]), gpu=0)
for name, data in containers.items():
    target = {"pvr": "pvr", "dds": "dds", "ktx": "ktx", "pkm": "pkm"}[name.rsplit(".", 1)[1]]
    put(target, name, data, gpu=0)
    put(target, "gpu-" + name, data, gpu=15)
put("dds", "p.dds", images["p.dds"], gpu=0)
for name, data in list(tgas.items()) + [("im.tga", images["p.tga"]), ("im-rle.tga", images["rle.tga"])]:
    put("tga", name, data)
put("inflate", "zlib", zlib.compress(noise(300) * 3))
put("inflate", "gzip", gzip.compress(b"vexel " * 200, mtime=0))
put("inflate", "vxz", b"VXZ!" + struct.pack(">HHII", 0, 2, 0, 600) + zlib.compress(b"ab" * 300))
put("inflate", "vxzp", b"VXZp" + struct.pack(">HHII", 0, 0, 0, 600) + noise(100))
