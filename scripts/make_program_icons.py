#!/usr/bin/env python3
"""Draws the main program's icon resources (NOTRUN, RUN and the macro file's document icon)
as .ico files of 16 and 32 pixels, from the same shapes the window draws at run time.
Run it again after changing a shape: python3 scripts/make_program_icons.py"""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), '..', 'src', 'main_app', 'icons')
INK = (40, 40, 48)
WHITE = (255, 255, 255)
BLUE = (60, 110, 210)
GREEN = (40, 160, 60)


def inside(poly, x, y):
    c = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def rounded(x, y, r=2.0):
    # A rounded square over the 12-unit design square.
    cx = min(max(x, r), 12 - r)
    cy = min(max(y, r), 12 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x <= 12 and 0 <= y <= 12


def shapes(which):
    """Layers of (test, colour); a pixel takes the last layer that covers it."""
    if which == 'notrun':
        cursor = [(3, 2), (3, 10), (5, 8), (7, 11), (8, 10), (6, 7), (9, 7)]
        return [(lambda x, y: rounded(x, y), INK),
                (lambda x, y: rounded((x - 6) * 1.12 + 6, (y - 6) * 1.12 + 6), BLUE),
                (lambda x, y: inside(cursor, x, y), WHITE)]
    if which == 'run':
        tri = [(4, 2), (10, 6), (4, 10)]
        return [(lambda x, y: rounded(x, y), INK),
                (lambda x, y: rounded((x - 6) * 1.12 + 6, (y - 6) * 1.12 + 6), GREEN),
                (lambda x, y: inside(tri, x, y), WHITE)]
    page = [(1, 0), (8, 0), (11, 3), (11, 12), (1, 12)]
    inner = [(1.8, 0.8), (7.7, 0.8), (10.2, 3.3), (10.2, 11.2), (1.8, 11.2)]
    return [(lambda x, y: inside(page, x, y), INK),
            (lambda x, y: inside(inner, x, y), WHITE),
            (lambda x, y: 3 <= x <= 9 and 5 <= y <= 10, INK),
            (lambda x, y: 3.6 <= x <= 8.4 and 5.6 <= y <= 9.4, BLUE)]


def image(which, size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x, y = (px + 0.5) * 12 / size, (py + 0.5) * 12 / size
            colour = None
            for test, c in shapes(which):
                if test(x, y):
                    colour = c
            row.append(colour)
        rows.append(row)
    # 32-bit BGRA bottom-up, then the 1-bit AND mask (rows padded to 32 bits).
    pixels = b''
    for row in reversed(rows):
        for c in row:
            pixels += bytes((c[2], c[1], c[0], 255)) if c else bytes((0, 0, 0, 0))
    mask = b''
    stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(stride)
        for i, c in enumerate(row):
            if c is None:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(bits)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    return header + pixels + mask


def write(which, name):
    sizes = [16, 32]
    blobs = [image(which, s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, b in zip(sizes, blobs):
        out += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(b), offset)
        offset += len(b)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(out + b''.join(blobs))


os.makedirs(OUT, exist_ok=True)
write('notrun', 'notrun.ico')
write('run', 'run.ico')
write('document', 'document.ico')
