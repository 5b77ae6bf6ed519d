#!/usr/bin/env python3
"""Draws the sample game's sprite sheet: res/sheet.png (128 x 64, straight alpha) and res/sheet.plist
(format 3: trimmed, rotated and aliased frames). Standard library only; run from anywhere, writes
beside this script. The output is committed, so the game needs no build step."""
import math
import os

from pngwriter import png

W, H = 128, 64
pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]


def blend(x, y, colour, coverage):
    if not (0 <= x < W and 0 <= y < H) or coverage <= 0:
        return
    r, g, b = colour
    a = min(1.0, coverage)
    pr, pg, pb, pa = pixels[y][x]
    out_a = a + pa / 255 * (1 - a)
    if out_a <= 0:
        return
    mix = lambda c, pc: int(round((c * a + pc * pa / 255 * (1 - a)) / out_a))
    pixels[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), int(round(out_a * 255)))


def shape(x0, y0, w, h, inside, colour):
    """Fills the cell pixels whose centre `inside(u, v)` accepts (u, v in -1..1), 4x supersampled."""
    for y in range(h):
        for x in range(w):
            hits = 0
            for sy in range(4):
                for sx in range(4):
                    u = ((x + (sx + 0.5) / 4) / w) * 2 - 1
                    v = ((y + (sy + 0.5) / 4) / h) * 2 - 1
                    hits += inside(u, v)
            blend(x0 + x, y0 + y, colour, hits / 16)


def star(u, v):
    angle = math.atan2(v, u)
    radius = math.hypot(u, v)
    return radius < 0.45 + 0.5 * (0.5 + 0.5 * math.cos(5 * angle + math.pi / 2))


def ship_rows(w, h):
    """An arrow pointing up, as rows of the unrotated sprite (row 0 at the top)."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            body = abs(u) < 0.35 * (v + 1.0) and v < 0.9
            wing = v > 0.3 and abs(u) < 1.0 - (v - 0.3) * 0.6 and v < 0.9
            row.append((250, 240, 120, 255) if body else ((90, 200, 255, 255) if wing else (0, 0, 0, 0)))
        rows.append(row)
    return rows


# Cells: ball (0,0), star (32,0), gem (64,0), crate (96,0), coin (0,32) trimmed to 24 x 24,
# ship 24 x 32 stored rotated at (32,32) as 32 x 24, leaf (72,32) 24 x 24, cloud (96,32) 32 x 16.
shape(0, 0, 32, 32, lambda u, v: u * u + v * v < 0.9, (230, 60, 70))
shape(2, 2, 12, 12, lambda u, v: u * u + v * v < 0.5, (255, 200, 200))
shape(32, 0, 32, 32, star, (255, 210, 40))
shape(64, 0, 32, 32, lambda u, v: abs(u) + abs(v) < 0.95, (80, 220, 140))
shape(72, 6, 16, 10, lambda u, v: abs(u) + abs(v) < 0.8, (200, 255, 220))
shape(96, 0, 32, 32, lambda u, v: abs(u) < 0.9 and abs(v) < 0.9, (170, 110, 50))
shape(96, 0, 32, 32, lambda u, v: (abs(u - v) < 0.2 or abs(u + v) < 0.2) and abs(u) < 0.9 and abs(v) < 0.9, (120, 70, 30))
shape(0, 32, 24, 24, lambda u, v: u * u + v * v < 0.95, (240, 180, 30))
shape(0, 32, 24, 24, lambda u, v: u * u + v * v < 0.45, (255, 230, 110))
rows = ship_rows(24, 32)
for r in range(32):
    for c in range(24):
        if rows[r][c][3]:
            # Turned a quarter clockwise: the sprite's column c is the stored row c, bottom row first.
            pixels[32 + c][32 + (31 - r)] = rows[r][c]
shape(72, 32, 24, 24, lambda u, v: (u * u) / 0.5 + (v * v) < 0.9 and u > -0.95, (60, 170, 60))
shape(96, 32, 32, 16, lambda u, v: min(math.hypot(u + 0.4, v * 0.8), math.hypot(u - 0.3, v * 0.8 + 0.2), math.hypot(u, v - 0.2)) < 0.55, (240, 245, 255))




# name: (texture rect x, y, sprite size w, h, rotated, offset, source size, aliases)
frames = {
    "ball.png": (0, 0, 32, 32, False, (0, 0), (32, 32), ["red-ball"]),
    "star.png": (32, 0, 32, 32, False, (0, 0), (32, 32), []),
    "gem.png": (64, 0, 32, 32, False, (0, 0), (32, 32), []),
    "crate.png": (96, 0, 32, 32, False, (0, 0), (32, 32), []),
    "coin.png": (0, 32, 24, 24, False, (-2, 2), (32, 32), ["gold"]),
    "ship.png": (32, 32, 24, 32, True, (0, 0), (24, 32), []),
    "leaf.png": (72, 32, 24, 24, False, (0, 0), (24, 24), []),
    "cloud.png": (96, 32, 32, 16, False, (0, 0), (32, 16), []),
}


def plist():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for name, (x, y, w, h, rotated, offset, source, aliases) in frames.items():
        out += [f"    <key>{name}</key>", "    <dict>",
                f"      <key>spriteSize</key><string>{{{w},{h}}}</string>",
                f"      <key>spriteOffset</key><string>{{{offset[0]},{offset[1]}}}</string>",
                f"      <key>spriteSourceSize</key><string>{{{source[0]},{source[1]}}}</string>",
                f"      <key>textureRect</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                f"      <key>textureRotated</key><{'true' if rotated else 'false'}/>",
                "      <key>aliases</key><array>" + "".join(f"<string>{a}</string>" for a in aliases) + "</array>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>3</integer>",
            "    <key>textureFileName</key><string>sheet.png</string>", "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "res")
os.makedirs(res, exist_ok=True)
with open(os.path.join(res, "sheet.png"), "wb") as f:
    f.write(png(pixels))
with open(os.path.join(res, "sheet.plist"), "w") as f:
    f.write(plist())
