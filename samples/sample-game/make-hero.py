#!/usr/bin/env python3
"""Makes the sample game's animated character, beside this script: res/hero.json (a skeleton of a
root, a body, a head and a waving arm, with its "wave" animation), res/hero.atlas and its page
res/hero.png. The skeleton is the game's own, drawn here. Standard library only; the output is
committed, so the game needs no build step."""
import json
import os

from pngwriter import png

here = os.path.dirname(os.path.abspath(__file__))
res = os.path.join(here, "res")

# The page: three regions side by side, 64 x 32.
W, H = 64, 32
page = [[(0, 0, 0, 0)] * W for _ in range(H)]


def paint(x0, y0, w, h, inside, colour):
    for y in range(h):
        for x in range(w):
            u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            if inside(u, v):
                page[y0 + y][x0 + x] = colour + (255,)


# The body: a rounded suit, (230, 90, 60); the head: a helmet, (220, 230, 240) with a dark visor;
# the arm: a narrow sleeve of the suit's colour.
paint(0, 0, 20, 28, lambda u, v: u * u * 0.6 + v * v * 0.5 < 0.55 or abs(u) < 0.8 and abs(v) < 0.7, (230, 90, 60))
paint(20, 0, 20, 20, lambda u, v: u * u + v * v < 0.95, (220, 230, 240))
paint(20, 0, 20, 20, lambda u, v: (u * u) / 0.45 + ((v + 0.1) ** 2) / 0.12 < 1, (40, 50, 90))
paint(40, 0, 18, 8, lambda u, v: abs(v) < 0.8, (230, 90, 60))

atlas = """
hero.png
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 20, 28
  orig: 20, 28
  offset: 0, 0
  index: -1
head
  rotate: false
  xy: 20, 0
  size: 20, 20
  orig: 20, 20
  offset: 0, 0
  index: -1
arm
  rotate: false
  xy: 40, 0
  size: 18, 8
  orig: 18, 8
  offset: 0, 0
  index: -1
"""

skeleton = {
    "skeleton": {"hash": "star-catcher-hero", "spine": "2.1.27", "width": 40, "height": 64},
    "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 14},
        {"name": "head", "parent": "body", "y": 22},
        {"name": "arm", "parent": "body", "x": 8, "y": 6, "length": 16, "rotation": 30},
    ],
    "slots": [
        {"name": "arm", "bone": "arm", "attachment": "arm"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "head", "bone": "head", "attachment": "head"},
    ],
    "skins": {"default": {
        "body": {"body": {"width": 20, "height": 28}},
        "head": {"head": {"width": 20, "height": 20}},
        "arm": {"arm": {"x": 8, "width": 18, "height": 8}},
    }},
    "animations": {"wave": {
        "bones": {
            "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 70}, {"time": 0.8, "angle": 0}]},
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.4, "y": 3}, {"time": 0.8, "y": 0}]},
            "head": {"rotate": [{"time": 0, "angle": -8}, {"time": 0.4, "angle": 8}, {"time": 0.8, "angle": -8}]},
        },
        "events": [{"time": 0.4, "name": "wave"}],
    }},
    "events": {"wave": {}},
}

with open(os.path.join(res, "hero.png"), "wb") as f:
    f.write(png(page))
with open(os.path.join(res, "hero.atlas"), "w") as f:
    f.write(atlas)
with open(os.path.join(res, "hero.json"), "w") as f:
    json.dump(skeleton, f, indent=1)
    f.write("\n")
