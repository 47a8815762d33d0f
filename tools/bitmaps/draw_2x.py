#!/usr/bin/env python3
"""Draws the double-resolution bitmaps (`<ID>@2x.png`) of both language modules.

Every bitmap is described here as shapes in the coordinates of its 1x file and drawn
at twice the resolution, one colour per pixel as the 1x files are: diagonals and curves
get finer steps instead of the blur of a scaled-up 1x pixel. Only the standard library.

    tools/bitmaps/draw_2x.py            # writes into resources/ and suite/TavAtlExt80/
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SCALE = 2
ROOT = Path(__file__).resolve().parents[2]
PROGRAM = ROOT / "resources"
FRAMEWORK = ROOT / "suite" / "TavAtlExt80" / "resources"

CLEAR = (0, 0, 0, 0)
FRAMEWORK_BACKGROUND = (0xC0, 0xC0, 0xC0, 255)  # the framework's transparent colour
ACCOUNT_BACKGROUND = (254, 255, 255, 255)  # the account images' transparent colour


def rgb(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255)


BLACK = rgb(0x000000)
WHITE = rgb(0xFFFFFF)
BLUE = rgb(0x2060C0)
YELLOW = rgb(0xF0C020)
GREEN = rgb(0x208020)
RED = rgb(0xC02020)
ORANGE = rgb(0xC08020)
GREY = rgb(0x808080)
DARK = rgb(0x404040)
CREAM = rgb(0xF0E0C0)
SKY = rgb(0xA0C8F0)


# ---- geometry -------------------------------------------------------------------------

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside(px, py, points):
    result = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            result = not result
    return result


def edge_distance(px, py, points):
    return min(segment_distance(px, py, *a, *b) for a, b in zip(points, points[1:] + points[:1]))


def rect(left, top, right, bottom):
    return [(left, top), (right, top), (right, bottom), (left, bottom)]


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def ellipse(cx, cy, rx, ry, steps=48):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def along(start, end, width_points):
    """Points given as (distance along the axis start->end, offset across it)."""
    (sx, sy), (ex, ey) = start, end
    length = math.hypot(ex - sx, ey - sy)
    ux, uy = (ex - sx) / length, (ey - sy) / length
    return [(sx + u * ux - v * uy, sy + u * uy + v * ux) for u, v in width_points]


# ---- shapes: each answers the colour it gives a point, or None ------------------------

def shape(points, fill, outline=None, width=1.0):
    def colour(x, y):
        if not inside(x, y, points):
            return None
        if outline and edge_distance(x, y, points) < width:
            return outline
        return fill
    return colour


def stroke(path, colour_value, width):
    def colour(x, y):
        near = min(segment_distance(x, y, *a, *b) for a, b in zip(path, path[1:]))
        return colour_value if near <= width / 2 else None
    return colour


def clipped(inner, points):
    def colour(x, y):
        return inner(x, y) if inside(x, y, points) else None
    return colour


def draw(size, background, shapes):
    width, height = size
    pixels = []
    for row in range(height * SCALE):
        line = []
        for column in range(width * SCALE):
            x, y = (column + 0.5) / SCALE, (row + 0.5) / SCALE
            value = background
            for layer in shapes:
                found = layer(x, y)
                if found is not None:
                    value = found
            line.append(value)
        pixels.append(line)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for pixel in line for v in pixel) for line in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- the framework's bitmaps (transparent colour 0xC0C0C0) ----------------------------

def plus(cx, cy, arm, colour, width=1.0):
    return [stroke([(cx - arm, cy), (cx + arm, cy)], colour, width),
            stroke([(cx, cy - arm), (cx, cy + arm)], colour, width)]


def pencil(tip, end, half, lead, wood, body, cap, outline):
    length = math.hypot(end[0] - tip[0], end[1] - tip[1])
    layers = [shape(along(tip, end, [(0, 0), (4, -half), (length, -half), (length, half), (4, half)]),
                    body, outline),
              shape(along(tip, end, [(0, 0), (4, -half), (4, half)]), wood, outline),
              shape(along(tip, end, [(0, 0), (1.8, -half * 0.45), (1.8, half * 0.45)]), lead)]
    if cap:
        layers.append(shape(along(tip, end, [(length - 3, -half), (length, -half), (length, half),
                                             (length - 3, half)]), cap, outline))
    return layers


FRAMEWORK_BITMAPS = {
    # back
    20501: ((16, 16), [shape([(1.2, 7.5), (7.8, 1.2), (8.8, 1.2), (8.8, 5), (15, 5), (15, 10),
                              (8.8, 10), (8.8, 13.8), (7.8, 13.8)], BLUE, BLACK)]),
    # up
    20502: ((16, 16), [shape([(8, 0.8), (14.4, 7), (10, 7), (10, 14), (6, 14), (6, 7), (1.6, 7)],
                             BLUE, BLACK)]),
    # new folder
    20503: ((16, 16), [shape([(0, 3), (1, 2), (5, 2), (6.5, 4), (14, 4), (14, 13), (0, 13)],
                             YELLOW, BLACK),
                       shape(rect(10, 7.5, 16, 13.5), FRAMEWORK_BACKGROUND)] +
     plus(13, 10.5, 2.5, GREEN)),
    # view menu
    20504: ((16, 16), [shape(rect(1, top, 3, top + 2), BLACK) for top in (2, 5, 8, 11)] +
     [shape(rect(4, top, 14, top + 2), BLACK) for top in (2, 5, 8, 11)]),
    # home
    20508: ((16, 16), [shape(rect(10.5, 1.5, 13, 6), BLACK),
                       shape(rect(3, 6.5, 13, 14), WHITE, BLACK),
                       shape([(8, 0.8), (15.2, 8), (0.8, 8)], ORANGE, BLACK),
                       shape(rect(3, 7, 13, 8), WHITE),
                       stroke([(3.5, 7.5), (3.5, 13.5), (12.5, 13.5), (12.5, 7.5)], BLACK, 1),
                       shape(rect(6, 9, 9, 14), BLUE, BLACK),
                       shape(ellipse(10.5, 10.5, 0.9, 0.9), BLACK)]),
    # add a favourite
    20511: ((16, 16), [shape(star(8, 8.4, 7.9, 3.4), YELLOW, BLACK),
                       shape(rect(9.5, 9.5, 16, 16), FRAMEWORK_BACKGROUND)] +
     plus(12.8, 12.8, 2.5, GREEN, 1.4)),
    # edit a favourite
    20512: ((16, 16), pencil((1.5, 14.5), (14, 2), 2.2, DARK, CREAM, YELLOW, RED, BLACK)),
    # delete a favourite
    20513: ((16, 16), [stroke([(2.8, 2.8), (13.2, 13.2)], RED, 2.2),
                       stroke([(13.2, 2.8), (2.8, 13.2)], RED, 2.2)]),
    # places: folder
    20531: ((32, 32), [shape([(0, 6), (2, 4), (10, 4), (14, 8), (28, 8), (28, 26), (0, 26)],
                             YELLOW, BLACK, 2)]),
    # places: network disk
    20532: ((32, 32), [shape(rect(4, 4, 28, 14), GREY, BLACK, 2),
                       shape(rect(8, 8, 24, 10), WHITE),
                       shape(ellipse(21, 11, 1.1, 1.1), GREEN),
                       shape(rect(14, 14, 16, 20), BLACK),
                       stroke([(5, 24), (5, 21), (25, 21), (25, 24)], BLACK, 2),
                       shape(rect(14, 20, 16, 22), BLUE),
                       shape(rect(2, 24, 8, 30), BLUE, BLACK, 2),
                       shape(rect(22, 24, 28, 30), BLUE, BLACK, 2)]),
    # places: favourite
    20533: ((32, 32), [shape(star(16, 17.4, 16.4, 7.2), YELLOW, BLACK, 2)]),
    # places: desktop
    20534: ((32, 32), [shape(rect(2, 2, 30, 20), SKY, BLACK, 2),
                       shape(rect(14, 20, 18, 24), BLACK),
                       shape([(9, 24), (23, 24), (26, 28), (6, 28)], BLACK)]),
    # places: documents
    20535: ((32, 32), [shape([(6, 2), (24, 2), (30, 8), (30, 30), (6, 30)], WHITE, BLACK, 2),
                       shape([(22, 2), (24, 2), (30, 8), (30, 10), (22, 10)], WHITE, BLACK, 2)] +
     [shape(rect(10, top, right, top + 2), BLACK)
      for top, right in ((8, 18), (12, 26), (16, 26), (20, 26), (24, 20))]),
}


# ---- the program's bitmaps (transparent by alpha; the account images by 0xFFFFFE) -----

PROGRAM_GREEN = rgb(0x009628)
PROGRAM_BLUE = rgb(0x1E5AC8)
PERSON_GREY = rgb(0x82828C)
FOLDER_EDGE = rgb(0x9C7418)
FOLDER_FILL = rgb(0xE8B64C)
FOLDER_SHADE = rgb(0xE3B249)


def person(cx, colour):
    return [shape(ellipse(cx, 5, 3.1, 3.1), colour),
            clipped(shape(ellipse(cx, 15.2, 6.2, 6.4), colour), rect(cx - 8, 0, cx + 8, 15))]


PROGRAM_BITMAPS = {
    # account images: the current account, another account
    10005: ((32, 16), ACCOUNT_BACKGROUND,
            person(8, PROGRAM_BLUE) + [stroke([(14.2, 9.2), (9.6, 13.6)], PROGRAM_GREEN, 1.5)] +
            person(24, PERSON_GREY)),
    # add
    10006: ((16, 16), CLEAR, [shape(rect(6, 2, 10, 14), rgb(0x008C28)),
                              shape(rect(2, 6, 14, 10), rgb(0x008C28))]),
    # edit
    10007: ((16, 16), CLEAR, [shape(along((2.3, 15.2), (14.6, 1.2),
                                           [(0, 0), (3.2, -1.7), (18.2, -1.7), (18.2, 1.7), (3.2, 1.7)]),
                                     rgb(0xC88C14)),
                              shape(along((2.3, 15.2), (14.6, 1.2), [(0, 0), (3.2, -1.7), (3.2, 1.7)]),
                                    rgb(0x3C3C3C))]),
    # delete
    10008: ((16, 16), CLEAR, [stroke([(2.6, 1.6), (13.4, 14.4)], rgb(0xC81E1E), 2.3),
                              stroke([(13.4, 1.6), (2.6, 14.4)], rgb(0xC81E1E), 2.3)]),
    # make current
    10035: ((16, 16), CLEAR, [stroke([(2.6, 7.6), (6.6, 12.2), (13.6, 4.6)], PROGRAM_GREEN, 2.4)]),
    # up
    10036: ((16, 16), CLEAR, [shape([(8, 1.8), (15.4, 9), (10, 9), (10, 14), (6, 14), (6, 9), (0.6, 9)],
                                    PROGRAM_BLUE)]),
    # down
    10037: ((16, 16), CLEAR, [shape([(8, 14.2), (15.4, 7), (10, 7), (10, 2), (6, 2), (6, 7), (0.6, 7)],
                                    PROGRAM_BLUE)]),
    # browse
    9999: ((16, 16), CLEAR, [shape([(1, 2), (7, 2), (7, 4), (15, 4), (15, 14), (1, 14)],
                                   FOLDER_SHADE, FOLDER_EDGE),
                             shape(rect(2, 5, 14, 13), FOLDER_FILL, FOLDER_SHADE),
                             shape(rect(1, 4, 15, 5), FOLDER_EDGE)]),
}


def main():
    written = []
    for bitmap_id, (size, shapes) in FRAMEWORK_BITMAPS.items():
        data = png(draw(size, FRAMEWORK_BACKGROUND, shapes))
        for language in ("ENU", "KOR"):
            written.append(FRAMEWORK / language / "bitmaps" / f"{bitmap_id}@{SCALE}x.png")
            written[-1].write_bytes(data)
    for bitmap_id, (size, background, shapes) in PROGRAM_BITMAPS.items():
        data = png(draw(size, background, shapes))
        for language in ("ENU", "KOR"):
            written.append(PROGRAM / language / "bitmaps" / f"{bitmap_id}@{SCALE}x.png")
            written[-1].write_bytes(data)
    print(f"{len(written)} bitmaps written", file=sys.stderr)


if __name__ == "__main__":
    main()
