#!/usr/bin/env python3
"""Draws mentor.png, the 116 x 70 picture of the easter-egg panel: a bolt on
a dark sky, dark at the top left where the white nickname stands and light
along the bottom edge where the caption is written in black.

Run from this folder: python3 draw_mentor_picture.py (standard library only)."""
import math
import struct
import zlib

WIDTH, HEIGHT = 116, 70
SAMPLES = 4  # per axis, for smooth edges


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexagon_contains(x, y, cx, cy, r):
    dx, dy = abs(x - cx), abs(y - cy)
    return dy <= r * math.sqrt(3) / 2 and dx * math.sqrt(3) / 2 + dy / 2 <= r * math.sqrt(3) / 2


def colour_at(x, y):
    sky = mix((24, 30, 64), (70, 78, 120), y / HEIGHT)
    if y >= 54:  # the light strip under the caption
        return mix((70, 78, 120), (236, 232, 220), min(1.0, (y - 54) / 2))
    head_x, head_y, head_r = 94, 18, 13
    if hexagon_contains(x, y, head_x, head_y, head_r):
        if abs(y - head_y) < 1.6 and abs(x - head_x) < 9:
            return (60, 62, 70)  # the slot
        shade = 0.5 + 0.5 * (head_x + head_r - x) / (2 * head_r)
        return mix((110, 114, 126), (222, 226, 234), shade)
    if 88 <= x <= 100 and head_y + 10 <= y <= 53:
        if (y + (x - 88) * 0.35) % 4 < 1.3:
            return (96, 100, 112)  # thread
        return mix((150, 154, 166), (210, 214, 222), (100 - x) / 12)
    for sx, sy in ((20, 40), (48, 30), (64, 46), (72, 8), (30, 50), (56, 12)):
        if (x - sx) ** 2 + (y - sy) ** 2 < 0.8:
            return (255, 244, 200)  # stars
    return sky


def pixel(px, py):
    total = [0.0, 0.0, 0.0]
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            c = colour_at(px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES)
            for k in range(3):
                total[k] += c[k]
    return bytes(round(v / SAMPLES ** 2) for v in total)


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


rows = [b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT)]
with open("mentor.png", "wb") as out:
    out.write(png(rows))
