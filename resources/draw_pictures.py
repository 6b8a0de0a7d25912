#!/usr/bin/env python3
"""Draws Velorith's program icon and the About dialog's picture.

Run it again after changing a shape or a colour here; it rewrites, in the
folder it lives in:

  velorith.ico                    the program file's icon: one 32 x 32 true-colour
                                  (32-bit, alpha) image, for the Windows resources
  velorith.svg                    the same icon, scalable, for the hicolor theme
  icons/velorith-<n>.png          the icon drawn at 16, 32, 48, 64, 128, 256 pixels
  about_picture.jpg               the About dialog's 125 x 105 picture, baseline JPEG (JFIF)

The icon is a golden sun with short rays on a deep navy rounded square; the
picture is a night sky with that sun, a few orbits with their planets and
stars. Everything is drawn here with the standard library (the PNG and ICO
writers included); only the JPEG is left to ImageMagick's convert, which the
build never needs: the results are committed.

Usage: draw_pictures.py [--convert PATH-TO-IMAGEMAGICK-CONVERT]
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

ICON_SIZES = (16, 32, 48, 64, 128, 256)
PICTURE_SIZE = (125, 105)


# --- drawing -------------------------------------------------------------
#
# Shapes are signed distance functions in pixels (negative inside). Each
# pixel is sampled on an n x n grid and every sample's coverage is taken from
# the distance (a soft edge one sample wide), which gives clean anti-aliased
# edges at 16 pixels as at 256.


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height, samples=4):
        self.width = width
        self.height = height
        self.samples = samples
        # Straight (not premultiplied) RGBA, each channel 0..1.
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, distance, colour, box=None, opacity=1.0):
        """Paints the shape given by distance(x, y) with colour(x, y) -> (r, g, b[, a])."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.width, int(math.ceil(x1)))
        y1 = min(self.height, int(math.ceil(y1)))
        n = self.samples
        offsets = [(i + 0.5) / n for i in range(n)]
        soft = 1.0 / n
        for py in range(y0, y1):
            for px in range(x0, x1):
                cover = 0.0
                for oy in offsets:
                    for ox in offsets:
                        d = distance(px + ox, py + oy)
                        cover += clamp(0.5 - d / soft)
                cover /= n * n
                if cover <= 0.0:
                    continue
                c = colour(px + 0.5, py + 0.5)
                alpha = cover * opacity * (c[3] if len(c) > 3 else 1.0)
                self._blend(px, py, c[:3], alpha)

    def _blend(self, px, py, rgb, alpha):
        dst = self.pixels[py * self.width + px]
        out_a = alpha + dst[3] * (1.0 - alpha)
        if out_a <= 0.0:
            return
        for i in range(3):
            dst[i] = (rgb[i] * alpha + dst[i] * dst[3] * (1.0 - alpha)) / out_a
        dst[3] = out_a

    def rgba_rows(self):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                row += bytes(int(round(clamp(v) * 255)) for v in p)
            rows.append(bytes(row))
        return rows


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_square(cx, cy, half, radius):
    def d(x, y):
        qx = abs(x - cx) - half + radius
        qy = abs(y - cy) - half + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def ellipse_ring(cx, cy, a, b, tilt, half_width):
    """A thin outline of an ellipse turned by tilt radians."""
    cos_t, sin_t = math.cos(tilt), math.sin(tilt)

    def d(x, y):
        dx, dy = x - cx, y - cy
        u = dx * cos_t + dy * sin_t
        v = -dx * sin_t + dy * cos_t
        k0 = math.hypot(u / a, v / b)
        k1 = math.hypot(u / (a * a), v / (b * b))
        if k1 == 0.0:
            return min(a, b)
        return abs(k0 * (k0 - 1.0) / k1) - half_width
    return d


def ellipse_point(cx, cy, a, b, tilt, angle):
    u, v = a * math.cos(angle), b * math.sin(angle)
    return (cx + u * math.cos(tilt) - v * math.sin(tilt),
            cy + u * math.sin(tilt) + v * math.cos(tilt))


def solid(rgb, a=1.0):
    return lambda x, y: (*rgb, a)


def rgb(r, g, b):
    return (r / 255.0, g / 255.0, b / 255.0)


def radial(cx, cy, r, inner, outer):
    return lambda x, y: mix(inner, outer, clamp(math.hypot(x - cx, y - cy) / r))


# --- the sun both pictures share -----------------------------------------

SUN_CORE = rgb(255, 246, 186)
SUN_EDGE = rgb(244, 170, 18)
SUN_RAY = rgb(255, 198, 42)
SUN_GLOW = rgb(255, 206, 90)
NAVY_TOP = rgb(34, 52, 116)
NAVY_BOTTOM = rgb(10, 18, 54)


def draw_sun(canvas, cx, cy, radius, rays, ray_from, ray_to, ray_half_width, glow_to):
    """A disc lit from the upper left, a soft glow, and short round-ended rays."""
    if glow_to > radius:
        canvas.fill(circle(cx, cy, glow_to),
                    lambda x, y: (*SUN_GLOW, 0.45 * (1.0 - clamp((math.hypot(x - cx, y - cy) - radius)
                                                              / (glow_to - radius))) ** 2),
                    box=(cx - glow_to, cy - glow_to, cx + glow_to, cy + glow_to))
    for k in range(rays):
        angle = 2.0 * math.pi * k / rays - math.pi / 2.0
        c, s = math.cos(angle), math.sin(angle)
        reach = ray_to + ray_half_width
        canvas.fill(capsule(cx + c * ray_from, cy + s * ray_from, cx + c * ray_to, cy + s * ray_to,
                            ray_half_width),
                    solid(SUN_RAY),
                    box=(cx - reach, cy - reach, cx + reach, cy + reach))
    hx, hy = cx - radius * 0.3, cy - radius * 0.3
    canvas.fill(circle(cx, cy, radius), radial(hx, hy, radius * 1.3, SUN_CORE, SUN_EDGE),
                box=(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1))


# Icon geometry in units of the icon's side, shared with the SVG.
ICON = {
    "margin": 0.04, "corner": 0.19,
    "sun": 0.19, "rays": 8, "ray_from": 0.275, "ray_to": 0.375, "ray_half_width": 0.04,
    "glow": 0.44,
}


def draw_icon(size):
    canvas = Canvas(size, size, samples=4 if size <= 64 else 2)
    s = float(size)
    half = s / 2.0
    side = s * (0.5 - ICON["margin"])
    canvas.fill(rounded_square(half, half, side, s * ICON["corner"]),
                lambda x, y: mix(NAVY_TOP, NAVY_BOTTOM, clamp(y / s)))
    if size <= 24:
        # At menu sizes the glow only muddies the rays, and rays must be whole
        # pixels wide to stay sharp: short stubs two pixels wide at 16.
        draw_sun(canvas, half, half, s * ICON["sun"], ICON["rays"], s * 0.36, s * 0.40,
                 s / 16.0, s * ICON["sun"])
    else:
        draw_sun(canvas, half, half, s * ICON["sun"], ICON["rays"], s * ICON["ray_from"],
                 s * ICON["ray_to"], s * ICON["ray_half_width"], s * ICON["glow"])
    return canvas


def icon_svg():
    n = 256
    i = ICON
    m = n * i["margin"]
    rays = []
    for k in range(i["rays"]):
        angle = 2.0 * math.pi * k / i["rays"] - math.pi / 2.0
        c, s = math.cos(angle), math.sin(angle)
        rays.append('    <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f"/>' % (
            n / 2 + c * n * i["ray_from"], n / 2 + s * n * i["ray_from"],
            n / 2 + c * n * i["ray_to"], n / 2 + s * n * i["ray_to"]))

    def hexc(c):
        return "#%02x%02x%02x" % tuple(int(round(v * 255)) for v in c)

    sun = n * i["sun"]
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n, n, n, n),
        '  <title>Velorith</title>',
        '  <defs>',
        '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/>' % hexc(NAVY_TOP),
        '      <stop offset="1" stop-color="%s"/>' % hexc(NAVY_BOTTOM),
        '    </linearGradient>',
        '    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">',
        '      <stop offset="%.3f" stop-color="%s" stop-opacity="0.45"/>' % (i["sun"] / i["glow"], hexc(SUN_GLOW)),
        '      <stop offset="%.3f" stop-color="%s" stop-opacity="0.11"/>' % ((1 + i["sun"] / i["glow"]) / 2, hexc(SUN_GLOW)),
        '      <stop offset="1" stop-color="%s" stop-opacity="0"/>' % hexc(SUN_GLOW),
        '    </radialGradient>',
        '    <radialGradient id="sun" cx="%.2f" cy="%.2f" r="%.2f" gradientUnits="userSpaceOnUse">' % (
            n / 2 - sun * 0.3, n / 2 - sun * 0.3, sun * 1.3),
        '      <stop offset="0" stop-color="%s"/>' % hexc(SUN_CORE),
        '      <stop offset="1" stop-color="%s"/>' % hexc(SUN_EDGE),
        '    </radialGradient>',
        '  </defs>',
        '  <rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="url(#sky)"/>' % (
            m, m, n - 2 * m, n - 2 * m, n * i["corner"]),
        '  <circle cx="%d" cy="%d" r="%.2f" fill="url(#glow)"/>' % (n / 2, n / 2, n * i["glow"]),
        '  <g stroke="%s" stroke-width="%.2f" stroke-linecap="round">' % (hexc(SUN_RAY), 2 * n * i["ray_half_width"]),
        *rays,
        '  </g>',
        '  <circle cx="%d" cy="%d" r="%.2f" fill="url(#sun)"/>' % (n / 2, n / 2, sun),
        '</svg>',
        '',
    ])


class Lcg:
    """A fixed pseudo-random sequence, so that the stars land in the same place every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF


def draw_picture():
    w, h = PICTURE_SIZE
    canvas = Canvas(w, h, samples=4)
    sky_top, sky_bottom = rgb(6, 10, 36), rgb(28, 38, 98)
    canvas.fill(lambda x, y: -1.0, lambda x, y: mix(sky_top, sky_bottom, clamp(y / h)))

    sun_x, sun_y = 44.0, 55.0
    tilt = math.radians(-14.0)

    # Stars first, kept clear of the sun.
    random = Lcg(20261215)
    placed = 0
    while placed < 46:
        x, y = random.next() * w, random.next() * h
        bright = 0.35 + 0.65 * random.next()
        r = 0.35 + 0.55 * random.next() ** 2
        if math.hypot(x - sun_x, y - sun_y) < 30.0:
            continue
        tint = mix(rgb(255, 255, 255), rgb(190, 210, 255), random.next())
        canvas.fill(circle(x, y, r), solid(tint, bright), box=(x - 2, y - 2, x + 2, y + 2))
        placed += 1
    for x, y, size in ((104.0, 14.0, 4.5), (16.0, 12.0, 3.0), (112.0, 86.0, 3.0)):
        for dx, dy in ((1.0, 0.0), (0.0, 1.0)):
            canvas.fill(capsule(x - dx * size, y - dy * size, x + dx * size, y + dy * size, 0.35),
                        solid(rgb(235, 240, 255), 0.9), box=(x - size - 1, y - size - 1, x + size + 1, y + size + 1))
        canvas.fill(circle(x, y, 0.9), solid(rgb(255, 255, 255)), box=(x - 2, y - 2, x + 2, y + 2))

    # Orbits round the sun, tilted a little, as seen from above the plane.
    orbits = ((27.0, 11.0), (47.0, 19.0), (70.0, 28.5))
    for a, b in orbits:
        canvas.fill(ellipse_ring(sun_x, sun_y, a, b, tilt, 0.45), solid(rgb(150, 172, 232), 0.55))

    draw_sun(canvas, sun_x, sun_y, 11.0, 12, 14.0, 17.5, 1.1, 25.0)

    # A blue planet on the middle orbit, a red one with a ring on the outer.
    px, py = ellipse_point(sun_x, sun_y, *orbits[1], tilt, math.radians(-35.0))
    canvas.fill(circle(px, py, 4.2), radial(px - 1.5, py - 1.5, 6.0, rgb(150, 205, 255), rgb(32, 78, 170)),
                box=(px - 6, py - 6, px + 6, py + 6))
    qx, qy = ellipse_point(sun_x, sun_y, *orbits[2], tilt, math.radians(150.0))
    canvas.fill(circle(qx, qy, 5.2), radial(qx - 2.0, qy - 2.0, 7.5, rgb(255, 190, 140), rgb(150, 62, 36)),
                box=(qx - 7, qy - 7, qx + 7, qy + 7))
    canvas.fill(ellipse_ring(qx, qy, 9.0, 2.6, math.radians(-20.0), 0.55), solid(rgb(236, 214, 170), 0.9),
                box=(qx - 11, qy - 6, qx + 11, qy + 6))
    px2, py2 = ellipse_point(sun_x, sun_y, *orbits[0], tilt, math.radians(70.0))
    canvas.fill(circle(px2, py2, 2.4), radial(px2 - 0.8, py2 - 0.8, 3.4, rgb(230, 230, 220), rgb(120, 120, 130)),
                box=(px2 - 4, py2 - 4, px2 + 4, py2 + 4))
    return canvas


# --- file formats --------------------------------------------------------


def png_bytes(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + row for row in canvas.rgba_rows())
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ico_bytes(canvas):
    """One true-colour image as a Windows icon: a 32-bit BGRA DIB and its AND mask."""
    w, h = canvas.width, canvas.height
    rows = canvas.rgba_rows()
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((w + 31) // 32) * 4
    for row in reversed(rows):  # bottom-up
        bits = bytearray(mask_stride)
        for x in range(w):
            r, g, b, a = row[4 * x:4 * x + 4]
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(path, HERE))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--convert", default="convert", help="ImageMagick's convert, for the JPEG")
    args = parser.parse_args()

    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        canvas = draw_icon(size)
        write(os.path.join(HERE, "icons", "velorith-%d.png" % size), png_bytes(canvas))
        if size == 32:
            write(os.path.join(HERE, "velorith.ico"), ico_bytes(canvas))
    write(os.path.join(HERE, "velorith.svg"), icon_svg().encode("utf-8"))

    with tempfile.TemporaryDirectory() as temp:
        png = os.path.join(temp, "about_picture.png")
        with open(png, "wb") as f:
            f.write(png_bytes(draw_picture()))
        jpeg = os.path.join(HERE, "about_picture.jpg")
        # Baseline (not progressive), no metadata so that runs are byte for
        # byte the same, full-resolution colour so the small stars keep theirs.
        subprocess.run([args.convert, png, "-strip", "-interlace", "none", "-sampling-factor", "1x1",
                        "-quality", "92", "JPEG:" + jpeg], check=True)
        print("wrote", os.path.relpath(jpeg, HERE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
