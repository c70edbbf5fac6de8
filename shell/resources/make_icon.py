#!/usr/bin/env python3
"""Draws the application icon and writes it as a .ico file.

The picture: a rounded tile shading from teal to indigo with a white ring and
tail (a "Q"). Three images, 16, 32 and 48 pixels, each a 32-bit uncompressed
device-independent bitmap with its mask, which is what the icon group of the
executable expects. Drawn by supersampling, so the output depends on nothing
but this script.

    make_icon.py OUTPUT.ico
"""
import math
import struct
import sys

SIZES = (16, 32, 48)
SAMPLES = 4  # per pixel and axis


def tile_coverage(x, y):
    """1 inside the rounded tile spanning the unit square, else 0."""
    inset, radius = 0.04, 0.22
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return 1.0 if dx * dx + dy * dy <= radius * radius else 0.0


def glyph_coverage(x, y):
    """1 on the white "Q": a ring and a tail to the lower right."""
    cx, cy = 0.47, 0.47
    r = math.hypot(x - cx, y - cy)
    if 0.19 <= r <= 0.30:
        return 1.0
    # The tail: a thick segment from inside the ring to the lower right.
    ax, ay, bx, by = 0.56, 0.56, 0.80, 0.80
    t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)
    t = min(max(t, 0.0), 1.0)
    px, py = ax + t * (bx - ax), ay + t * (by - ay)
    return 1.0 if math.hypot(x - px, y - py) <= 0.065 else 0.0


def tile_colour(x, y):
    """Teal at the top left to indigo at the bottom right, as (r, g, b)."""
    t = (x + y) / 2
    top, bottom = (0x1f, 0xb5, 0xa8), (0x3a, 0x2c, 0x9c)
    return tuple(a + (b - a) * t for a, b in zip(top, bottom))


def render(size):
    """Rows of (b, g, r, a) pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            alpha = red = green = blue = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    a = tile_coverage(x, y)
                    if not a:
                        continue
                    r, g, b = tile_colour(x, y)
                    w = glyph_coverage(x, y)
                    r, g, b = (c + (255 - c) * w for c in (r, g, b))
                    alpha += a
                    red += r
                    green += g
                    blue += b
            n = SAMPLES * SAMPLES
            if alpha:
                pixel = (blue / alpha, green / alpha, red / alpha, 255 * alpha / n)
            else:
                pixel = (0, 0, 0, 0)
            row.append(tuple(int(round(c)) for c in pixel))
        rows.append(row)
    return rows


def bitmap(size):
    """One icon image: header, colour bits and mask, both bottom-up."""
    rows = render(size)
    colour = b"".join(bytes(c for pixel in row for c in pixel) for row in reversed(rows))
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:  # fully transparent: the mask lets the screen through
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def icon_file():
    images = [bitmap(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as f:
        f.write(icon_file())


if __name__ == "__main__":
    main()
