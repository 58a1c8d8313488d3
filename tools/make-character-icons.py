#!/usr/bin/env python3
"""Draws the character store's portraits (assets/Resources/Sprites/Characters/<Name>.png): each
look's head and shoulders seen from the front, in the colours and parts that tools/make-characters.py
gives it, so the icon always matches the model. Standard library only; run it after changing a look."""
import math
import os
import sys
import types
from pathlib import Path

HERE = Path(__file__).resolve().parent
SIZE = 192
OUT = HERE.parent / "assets" / "Resources" / "Sprites" / "Characters"
# The view, in the head bone's frame (metres): its centre and half its side.
VIEW_CENTRE = (0.0, 0.18)
VIEW_HALF = 0.4


def load(name, file):
    path = HERE / file
    module = types.ModuleType(name)
    module.__file__ = str(path)
    sys.modules[name] = module
    exec(compile(path.read_text(), module.__file__, "exec"), module.__dict__)
    return module


characters = load("make_characters", "make-characters.py")
icons = load("make_pole_icons", "make-pole-icons.py")


def colour_of(look, slot):
    value = look["colours"].get(slot, characters.SHARED.get(slot, "#FF00FF"))
    return icons.rgb(value["color"] if isinstance(value, dict) else value)


def shapes(look):
    """Every part of the head and the torso as a flat shape: (z, kind, colour, centre, half size, turn)."""
    head = characters.HEAD
    eyes = look.get("eyes", "Eyes")
    out = [
        (0.0, "round", colour_of(look, "Shirt"), (0, 0.13 - head[1]), (0.155, 0.165), 0),
        (0.0, "ellipse", colour_of(look, "Shirt"), (-characters.SHOULDER_X, -0.06), (0.07, 0.085), 0),
        (0.0, "ellipse", colour_of(look, "Shirt"), (characters.SHOULDER_X, -0.06), (0.07, 0.085), 0),
        (0.0, "ellipse", colour_of(look, "Skin"), characters.HEAD_CENTRE[:2],
         (characters.HEAD_SIZE[0] / 2, characters.HEAD_SIZE[1] / 2), 0),
        (0.185, "ellipse", colour_of(look, eyes), (-0.075, 0.23), (0.03, 0.0425), 0),
        (0.185, "ellipse", colour_of(look, eyes), (0.075, 0.23), (0.03, 0.0425), 0),
    ]
    for bone_name, (_, primitive, slot, position, size, rotation) in look["parts"]:
        x, y, z = position
        if bone_name == "Spine":
            y -= head[1]
        elif bone_name != "Head":
            continue
        turn = (rotation or (0, 0, 0))[2]
        half = {"Sphere": (size[0] / 2, size[1] / 2), "Capsule": (size[0] / 2, size[1]),
                "Cylinder": (size[0] / 2, size[1]), "Cube": (size[0] / 2, size[1] / 2)}[primitive]
        kind = {"Sphere": "ellipse", "Capsule": "round", "Cylinder": "box", "Cube": "box"}[primitive]
        out.append((z, kind, colour_of(look, slot), (x, y), half, turn))
    out.sort(key=lambda shape: shape[0])
    return out


def distance(kind, u, v, hx, hy):
    """Signed distance of a point from the shape's edge, in metres (negative inside)."""
    if kind == "ellipse":
        k = math.hypot(u / hx, v / hy)
        return (k - 1) * min(hx, hy)
    if kind == "box":
        return max(abs(u) - hx, abs(v) - hy)
    radius = min(hx, hy)  # a stadium along its longer side
    if hy >= hx:
        return math.hypot(u, max(abs(v) - (hy - radius), 0)) - radius
    return math.hypot(max(abs(u) - (hx - radius), 0), v) - radius


def draw(look):
    pixel = 2 * VIEW_HALF / SIZE
    rows = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for _, kind, colour, (cx, cy), (hx, hy), turn in shapes(look):
        c, s = math.cos(math.radians(-turn)), math.sin(math.radians(-turn))
        reach = math.hypot(hx, hy) + pixel
        x0 = max(0, int((cx - reach - VIEW_CENTRE[0] + VIEW_HALF) / pixel))
        x1 = min(SIZE, int((cx + reach - VIEW_CENTRE[0] + VIEW_HALF) / pixel) + 1)
        y0 = max(0, int((VIEW_CENTRE[1] + VIEW_HALF - cy - reach) / pixel))
        y1 = min(SIZE, int((VIEW_CENTRE[1] + VIEW_HALF - cy + reach) / pixel) + 1)
        for row in range(y0, y1):
            py = VIEW_CENTRE[1] + VIEW_HALF - (row + 0.5) * pixel - cy
            for column in range(x0, x1):
                px = VIEW_CENTRE[0] - VIEW_HALF + (column + 0.5) * pixel - cx
                u, v = px * c - py * s, px * s + py * c
                alpha = min(1.0, max(0.0, 0.5 - distance(kind, u, v, hx, hy) / pixel))
                if alpha <= 0:
                    continue
                # Lit from the upper left, as the store's preview is.
                light = max(0.0, 1 - math.hypot(u / hx + 0.4, v / hy - 0.45) / 1.1)
                shade = tuple(min(255, round(value + (255 - value) * 0.3 * light)) for value in colour)
                rows[row][column] = icons.blend(rows[row][column], shade, alpha)
    return [[channel for pixel_colour in row for channel in pixel_colour] for row in rows]


def main():
    os.makedirs(OUT, exist_ok=True)
    for look in characters.LOOKS:
        icons.png(str(OUT / (look["name"] + ".png")), draw(look))


if __name__ == "__main__":
    main()
