#!/usr/bin/env python3
"""Draws the pole store's icons (assets/Resources/Sprites/Poles/<Name>.png): each pole lying
diagonally with its two tips, in the pole's own colours. Standard library only."""
import math
import os
import struct
import zlib

SIZE = 192
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Sprites", "Poles")


def rgb(hex_colour):
    hex_colour = hex_colour.lstrip("#")
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


# name: (body, stripe or None, tip, glow or None)
POLES = {
    "Classic": (rgb("#22223B"), None, rgb("#F2B705"), None),
    "Candy": (rgb("#E0218A"), rgb("#FF9ACB"), rgb("#A0105E"), None),
    "Carbon": (rgb("#141418"), rgb("#3A3A46"), rgb("#7A7A88"), None),
    "Gold": (rgb("#C8900A"), rgb("#F6D36B"), rgb("#3A2A0A"), None),
    "Neon": (rgb("#4FE01A"), rgb("#C8FF9E"), rgb("#1B5E08"), rgb("#7CFF3A")),
}


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def blend(under, over, alpha):
    if alpha <= 0:
        return under
    r, g, b, a = under
    out_a = alpha + a / 255 * (1 - alpha)
    if out_a <= 0:
        return (0, 0, 0, 0)
    mix = [(over[i] * alpha + under[i] * (a / 255) * (1 - alpha)) / out_a for i in range(3)]
    return (round(mix[0]), round(mix[1]), round(mix[2]), round(out_a * 255))


def draw(body, stripe, tip, glow):
    c = SIZE / 2
    # The pole runs from bottom left to top right.
    ux, uy = math.cos(math.radians(-40)), math.sin(math.radians(-40))
    half_length, radius, tip_radius = 70, 11, 17
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5 - c, y + 0.5 - c
            along = px * ux + py * uy
            across = -px * uy + py * ux
            colour = (0, 0, 0, 0)
            if glow:
                d = max(abs(across) - radius, 0) + max(abs(along) - half_length, 0)
                colour = blend(colour, glow, max(0.0, 0.45 * (1 - d / 22)))
            # body: a capsule with soft edges and a light band along its top
            d_body = abs(across) - radius
            if abs(along) <= half_length:
                a = min(1.0, max(0.0, 0.5 - d_body))
                if a > 0:
                    shade = body
                    if stripe and int((along + 200) / 14) % 2 == 0:
                        shade = stripe
                    light = max(0.0, 1 - abs(across + radius * 0.45) / (radius * 0.5))
                    shade = tuple(min(255, round(v + (255 - v) * 0.35 * light)) for v in shade)
                    colour = blend(colour, shade, a)
            for end in (-1, 1):
                ex, ey = ux * half_length * end, uy * half_length * end
                d_tip = math.hypot(px - ex, py - ey) - tip_radius
                a = min(1.0, max(0.0, 0.5 - d_tip))
                if a > 0:
                    light = max(0.0, 1 - math.hypot(px - ex + 5, py - ey + 5) / 10)
                    shade = tuple(min(255, round(v + (255 - v) * 0.5 * light)) for v in tip)
                    colour = blend(colour, shade, a)
            row.extend(colour)
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, colours in POLES.items():
        png(os.path.join(OUT, name + ".png"), draw(*colours))


if __name__ == "__main__":
    main()
