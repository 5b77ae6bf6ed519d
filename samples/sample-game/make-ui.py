#!/usr/bin/env python3
"""Makes the sample game's interface and scenery assets, beside this script:
- res/ui/*.png: the buttons, the check box, the volume slider and the score rows of the settings screen;
- res/planet.obj and res/planet.png: the striped planet that turns on the title screen;
- res/help.vxbi: the "How to play" screen, a scene-builder document written with the project's own
  writer (tests/fixtures/vxbi_writer.py).
Standard library only; the output is committed, so the game needs no build step."""
import math
import os
import sys

from pngwriter import png

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "fixtures"))
import vxbi_writer  # noqa: E402

res = os.path.join(here, "res")
os.makedirs(os.path.join(res, "ui"), exist_ok=True)


def image(w, h, paint):
    """Rows of paint(x, y) for pixel centres, (r, g, b, a)."""
    return [[paint(x + 0.5, y + 0.5) for x in range(w)] for y in range(h)]


def rounded(w, h, radius, fill, edge, edge_width=2):
    def paint(x, y):
        dx = max(radius - x, 0, x - (w - radius))
        dy = max(radius - y, 0, y - (h - radius))
        d = math.hypot(dx, dy)
        if d > radius:
            return (0, 0, 0, 0)
        coverage = min(1.0, radius - d + 0.5)
        colour = edge if d > radius - edge_width else fill
        return colour + (int(255 * coverage),)
    return image(w, h, paint)


def circle(size, colour):
    r = size / 2

    def paint(x, y):
        coverage = min(1.0, max(0.0, r - math.hypot(x - r, y - r) + 0.5))
        return colour + (int(255 * coverage),)
    return image(size, size, paint)


def tick(size):
    """A white tick in a box of `size`: two strokes, as the check box's cross image."""
    def near(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy)

    def paint(x, y):
        d = min(near(x, y, size * 0.2, size * 0.5, size * 0.42, size * 0.75),
                near(x, y, size * 0.42, size * 0.75, size * 0.82, size * 0.25))
        coverage = min(1.0, max(0.0, 2.2 - d))
        return (255, 255, 255, int(255 * coverage))
    return image(size, size, paint)


def write(name, rows):
    with open(os.path.join(res, name), "wb") as f:
        f.write(png(rows))


write("ui/button.png", rounded(120, 32, 8, (40, 90, 200), (150, 190, 255)))
write("ui/button-down.png", rounded(120, 32, 8, (25, 55, 140), (150, 190, 255)))
write("ui/box.png", rounded(28, 28, 5, (20, 30, 70), (150, 190, 255)))
write("ui/tick.png", tick(28))
write("ui/bar.png", rounded(200, 10, 5, (20, 30, 70), (150, 190, 255), 1))
write("ui/progress.png", rounded(200, 10, 5, (255, 200, 40), (255, 230, 120), 1))
write("ui/knob.png", circle(22, (250, 240, 120)))
write("ui/row.png", rounded(220, 26, 6, (30, 50, 110), (30, 50, 110)))


# The planet: a sphere of 16 x 8 quads with bands of colour running round it.
def planet_texture():
    bands = [(70, 120, 220), (120, 200, 255), (60, 170, 90), (240, 220, 150)]

    def paint(x, y):
        band = bands[int(y / 64 * 8) % len(bands)]
        shade = 0.85 + 0.15 * math.sin(x / 128 * math.pi * 6)
        return tuple(int(c * shade) for c in band) + (255,)
    return image(128, 64, paint)


def planet_obj(slices=16, stacks=8, radius=1.0):
    lines = ["# A striped planet for the sample game's title screen (make-ui.py).",
             "mtllib planet.mtl", "o planet"]
    for i in range(stacks + 1):
        phi = math.pi * i / stacks
        for j in range(slices + 1):
            theta = 2 * math.pi * j / slices
            x, y, z = math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta)
            lines.append("v %.5f %.5f %.5f" % (x * radius, y * radius, z * radius))
            lines.append("vn %.5f %.5f %.5f" % (x, y, z))
            lines.append("vt %.5f %.5f" % (j / slices, 1 - i / stacks))
    lines.append("usemtl planet")
    row = slices + 1
    for i in range(stacks):
        for j in range(slices):
            a, b = i * row + j + 1, i * row + j + 2
            c, d = a + row, b + row
            lines.append("f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, a, c, c, c, b, b, b))
            lines.append("f %d/%d/%d %d/%d/%d %d/%d/%d" % (b, b, b, c, c, c, d, d, d))
    return "\n".join(lines) + "\n"


write("planet.png", planet_texture())
with open(os.path.join(res, "planet.obj"), "w") as f:
    f.write(planet_obj())
with open(os.path.join(res, "planet.mtl"), "w") as f:
    f.write("newmtl planet\nKd 1 1 1\nmap_Kd planet.png\n")


# "How to play": a coloured layer with a heading and three lines of text, read by vx._Reader.
def help_document():
    w = vxbi_writer.Writer()
    w.uint(0)   # no sequences
    w.sint(-1)  # none plays by itself
    w.node("VXLayerColor")
    w.uint(0)
    w.uint(3); w.uint(0)
    w.prop(1, "contentSize"); w.real(480); w.real(320); w.uint(0)
    w.prop(13, "color"); w.byte(40); w.byte(20); w.byte(70)
    w.prop(12, "opacity"); w.byte(255)
    lines = [("How to play", 32, 250), ("Coins fall from the sky for ten seconds.", 18, 190),
             ("Touch the screen to steer the ship below them.", 18, 160),
             ("Every coin caught scores a point.", 18, 130), ("Touch to go back", 16, 60)]
    w.uint(len(lines))
    for text, size, y in lines:
        w.node("VXLabelTTF")
        w.uint(0)
        w.uint(4); w.uint(0)
        w.prop(0, "position"); w.real(240); w.real(y); w.uint(0)
        w.prop(18, "string"); w.str(text)
        w.prop(19, "fontName"); w.str("DejaVu Sans")
        w.prop(26, "fontSize"); w.real(size); w.uint(0)
        w.uint(0)
    return w.document()


with open(os.path.join(res, "help.vxbi"), "wb") as f:
    f.write(help_document())
