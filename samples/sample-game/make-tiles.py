#!/usr/bin/env python3
"""Draws the sample game's tile set and map: res/tiles.png (four 32 x 32 tiles: grass, earth, stone,
water) and res/ground.tmx (an orthogonal 32 x 5 map whose layer is zlib-compressed base64, with an
object group marking where the physics bodies drop). Standard library only; the output is committed."""
import base64
import math
import os
import struct
import zlib

from pngwriter import png

T = 32
TILES = 4
W, H = T * TILES, T


def tile_colour(kind, x, y):
    if kind == 0:  # grass over earth
        edge = 9 + int(2 * math.sin(x * 0.7))
        if y < edge:
            return (70 + (x * 7 + y * 3) % 30, 150 + (x * 5) % 40, 60, 255)
        return (120 + (x + y) % 20, 80, 40, 255)
    if kind == 1:  # earth with pebbles
        pebble = ((x * 13 + y * 7) % 29) == 0
        return (100, 100, 100, 255) if pebble else (125 + (x * y) % 15, 82, 42, 255)
    if kind == 2:  # stone blocks
        mortar = x % 16 == 0 or y % 16 == 0
        return (70, 70, 75, 255) if mortar else (140 + (x * 3 + y) % 20, 140, 150, 255)
    wave = int(3 * math.sin((x + y * 0.5) * 0.4))  # water
    return (40, 90 + wave * 8, 200 + wave * 10, 200)




rows = [[tile_colour(x // T, x % T, y) for x in range(W)] for y in range(H)]

MAP_W, MAP_H = 32, 5
gids = []
for y in range(MAP_H):  # the TMX rows run top to bottom
    for x in range(MAP_W):
        if y < 2:
            gid = 0
        elif y == 2:
            gid = 4 if 12 <= x < 17 else 1  # a pond in the grass
        elif y == 3:
            gid = 3 if x % 7 == 0 else 2
        else:
            gid = 3
        gids.append(gid)
data = base64.b64encode(zlib.compress(b"".join(struct.pack("<I", g) for g in gids))).decode()

tmx = f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="{MAP_W}" height="{MAP_H}" tilewidth="{T}" tileheight="{T}">
 <properties>
  <property name="title" value="Sample ground"/>
 </properties>
 <tileset firstgid="1" name="tiles" tilewidth="{T}" tileheight="{T}">
  <image source="tiles.png" width="{W}" height="{H}"/>
 </tileset>
 <layer name="ground" width="{MAP_W}" height="{MAP_H}">
  <data encoding="base64" compression="zlib">{data}</data>
 </layer>
 <objectgroup name="drops">
  <object name="left" x="160" y="0"/>
  <object name="right" x="720" y="0"/>
 </objectgroup>
</map>
"""

res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "res")
os.makedirs(res, exist_ok=True)
with open(os.path.join(res, "tiles.png"), "wb") as f:
    f.write(png(rows))
with open(os.path.join(res, "ground.tmx"), "w") as f:
    f.write(tmx)
