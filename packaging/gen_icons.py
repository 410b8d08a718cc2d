#!/usr/bin/env python3
"""Generates the application icon: a scalable SVG and PNGs for the hicolor theme.

The picture is the letter "A" of the standard Atari character set as the editor shows it
enlarged: its 8 x 8 pixels in the text colour of the machine's start-up screen on its
background blue, on a tile with rounded corners, with the editing grid between the clear
pixels where the size leaves room for it. Every size is drawn on whole device pixels: a
character pixel is size // 8 pixels wide (the 22-pixel icon centres a 16-pixel character),
and the corners are cut by pixel centres, so nothing is smoothed and each size stays sharp.

The glyph comes from data/atari-os.fnt and the colours from data/default.act, so the icon
shows exactly what the editor draws. Only the standard library is used.

Run it from anywhere: it rewrites packaging/icons/ next to itself, or the folder given as
its argument.
"""
import os
import struct
import sys
import zlib

APP_ID = "io.github.ataritessarin.Tessarin"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SVG_SIZE = 256
SCREEN_CODE_A = 33
BACKGROUND = 0x94   # the start-up screen's background register
TEXT = 0x9A         # its text: the background's hue at luminance 10
GRID = 0x96         # the grid lines, one step lighter than the ground

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")


def read(name):
    with open(os.path.join(DATA, name), "rb") as f:
        return f.read()


FONT = read("atari-os.fnt")
PALETTE = read("default.act")


def colour(register_value):
    return tuple(PALETTE[3 * register_value:3 * register_value + 3])


def glyph():
    """The character as 8 rows of 8 booleans, leftmost pixel first."""
    rows = FONT[8 * SCREEN_CODE_A:8 * SCREEN_CODE_A + 8]
    return [[bool(row & (0x80 >> x)) for x in range(8)] for row in rows]


class Layout:
    """Where everything lies at one size, in whole pixels."""

    def __init__(self, size):
        self.size = size
        self.cell = size // 8
        self.origin = (size - 8 * self.cell) // 2
        self.radius = max(2, size // 8)
        # Below 48 pixels a line would eat a third of a character pixel or more.
        self.line = 0 if size < 48 else max(1, size // 128)


def in_tile(layout, x, y):
    """Whether pixel (x, y) belongs to the rounded tile, judged at its centre."""
    r = layout.radius
    cx, cy = x + 0.5, y + 0.5
    nx = min(max(cx, r), layout.size - r)
    ny = min(max(cy, r), layout.size - r)
    return (cx - nx) ** 2 + (cy - ny) ** 2 <= r * r


def on_grid_line(layout, x, y):
    """Whether (x, y) lies on a line between two cells inside the character."""
    extent = 8 * layout.cell
    qx, qy = x - layout.origin, y - layout.origin
    if layout.line == 0 or not (0 <= qx < extent and 0 <= qy < extent):
        return False
    # A line straddles the boundary between cells k - 1 and k, as in the SVG.
    starts = [k * layout.cell - layout.line // 2 for k in range(1, 8)]
    return any(s <= q < s + layout.line for s in starts for q in (qx, qy))


def set_cell(layout, pixels, x, y):
    cx, cy = (x - layout.origin), (y - layout.origin)
    if not (0 <= cx < 8 * layout.cell and 0 <= cy < 8 * layout.cell):
        return False
    return pixels[cy // layout.cell][cx // layout.cell]


def render(size):
    """RGBA rows of the icon at one size."""
    layout = Layout(size)
    pixels = glyph()
    ground, text, grid = colour(BACKGROUND), colour(TEXT), colour(GRID)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            if not in_tile(layout, x, y):
                row += bytes(4)
            elif set_cell(layout, pixels, x, y):
                row += bytes(text) + b"\xff"
            elif on_grid_line(layout, x, y):
                row += bytes(grid) + b"\xff"
            else:
                row += bytes(ground) + b"\xff"
        rows.append(bytes(row))
    return rows


def png(rows):
    width, height = len(rows[0]) // 4, len(rows)
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg():
    """The largest size as vector shapes: the tile, the grid lines, then the set pixels as
    one rectangle per run of a row."""
    layout = Layout(SVG_SIZE)
    pixels = glyph()
    c, o, line = layout.cell, layout.origin, layout.line
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SVG_SIZE}" height="{SVG_SIZE}" '
        f'viewBox="0 0 {SVG_SIZE} {SVG_SIZE}" shape-rendering="crispEdges">',
        '  <title>Atari Tessarin</title>',
        f'  <rect width="{SVG_SIZE}" height="{SVG_SIZE}" rx="{layout.radius}" '
        f'fill="{hex_colour(colour(BACKGROUND))}"/>',
        f'  <g fill="{hex_colour(colour(GRID))}">',
    ]
    for k in range(1, 8):
        p = o + k * c - line // 2
        out.append(f'    <rect x="{p}" y="{o}" width="{line}" height="{8 * c}"/>')
        out.append(f'    <rect x="{o}" y="{p}" width="{8 * c}" height="{line}"/>')
    out.append('  </g>')
    out.append(f'  <g fill="{hex_colour(colour(TEXT))}">')
    for y, row in enumerate(pixels):
        x = 0
        while x < 8:
            if not row[x]:
                x += 1
                continue
            start = x
            while x < 8 and row[x]:
                x += 1
            out.append(f'    <rect x="{o + start * c}" y="{o + y * c}" width="{(x - start) * c}" height="{c}"/>')
    out.append('  </g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "w" if isinstance(data, str) else "wb"
    with open(path, mode) as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "icons")
    root = os.path.join(out, "hicolor")
    write(os.path.join(root, "scalable", "apps", APP_ID + ".svg"), svg())
    for size in SIZES:
        write(os.path.join(root, f"{size}x{size}", "apps", APP_ID + ".png"), png(render(size)))


if __name__ == "__main__":
    main()
