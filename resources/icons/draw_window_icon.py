#!/usr/bin/env python3
"""Draws the main window's icon: a small golden sun on deep navy, 15 x 15,
true colour. Standard library only, so the picture is the same wherever it
is drawn again:  python3 resources/icons/draw_window_icon.py"""

import math
import pathlib
import struct
import zlib

SIZE = 15
SAMPLES = 5  # per pixel side, for smooth edges
NAVY = (16, 24, 72)
GOLD = (255, 196, 40)
GOLD_CORE = (255, 236, 140)
CENTRE = (SIZE - 1) / 2
DISC = 3.4          # radius of the sun's disc
RAY_INNER = 4.4     # rays start here...
RAY_OUTER = 6.9     # ...and end here
RAY_HALF_WIDTH = 1.0
RAYS = 8


def coverage(x, y):
    """How much of gold (0..1) and of the bright core lies at (x, y)."""
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r <= DISC:
        return 1.0, max(0.0, 1.0 - r / DISC) ** 0.8
    if RAY_INNER <= r <= RAY_OUTER:
        angle = math.atan2(dy, dx)
        step = 2 * math.pi / RAYS
        nearest = round(angle / step) * step
        # distance from the ray's centre line, narrowing towards the tip
        off = abs(r * math.sin(angle - nearest))
        width = RAY_HALF_WIDTH * (1 - 0.35 * (r - RAY_INNER) / (RAY_OUTER - RAY_INNER))
        if off <= width and math.cos(angle - nearest) > 0:
            return 1.0, 0.0
    return 0.0, 0.0


def pixel(px, py):
    gold = core = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            g, c = coverage(px + (sx + 0.5) / SAMPLES - 0.5, py + (sy + 0.5) / SAMPLES - 0.5)
            gold += g
            core += c
    n = SAMPLES * SAMPLES
    gold /= n
    core /= n
    sun = [GOLD[i] + (GOLD_CORE[i] - GOLD[i]) * (core / gold if gold else 0) for i in range(3)]
    return tuple(round(NAVY[i] + (sun[i] - NAVY[i]) * gold) for i in range(3))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = pathlib.Path(__file__).with_name("window_icon.png")
    out.write_bytes(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
