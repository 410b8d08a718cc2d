#!/usr/bin/python3
"""Compares an area of a screenshot with the picture the editor must show there.

  expect_picture.py SHOT X Y W H [--palette FILE] [--lum HH] [--bak HH] PART...

SHOT is a screenshot of the main window's client area; X Y W H the area compared, in the
client area's pixels. The expected picture is built from these PARTs, in order, each
placed at a point (PX, PY) of the client area, in Graphics 0 with the LUM and BAK
registers (hexadecimal hardware colours, $0E and $00 unless told) through the palette:

  map:FONTS@PX,PY         the font map of a 2048-byte file (font 1, then font 2): 32 x 16
                          cells of 16 x 16 pixels, rows 4-7 and 12-15 inverse
  block:FILE@PX,PY        a clipboard block (its JSON text in FILE), cells in row-major
                          order, codes of 128 and above inverse, as the paste preview shows
  grid:FONTS:INDEX@PX,PY  the enlarged editing grid of font-map cell INDEX: 8 x 8 squares
                          of 20 pixels, each with a white top-left pixel
  frame:W,H,RRGGBB@PX,PY  a cursor frame: the outer pixel line in its pen colour, the line
                          inside it black or white, whichever stands out from the picture
                          below

Pixels of the area that no part covers are not compared. Prints what differs and exits 1
when anything does.
"""
import json
import subprocess
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def read_shot(path):
    """The screenshot as rows of (r, g, b) tuples."""
    out = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    # A binary PPM: "P6\n<w> <h>\n255\n" then the pixels.
    fields, pos = [], 0
    while len(fields) < 4:
        while out[pos:pos + 1].isspace():
            pos += 1
        if out[pos:pos + 1] == b"#":
            pos = out.index(b"\n", pos)
            continue
        end = pos
        while not out[end:end + 1].isspace():
            end += 1
        fields.append(out[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = out[pos:pos + 3 * width * height]
    return width, height, pixels


def parse_point(text):
    x, y = text.split(",")
    return int(x), int(y)


class Picture:
    def __init__(self, palette, lum, bak):
        self.images = {}  # what the images show, for the frames' contrast
        self.pixels = {}  # images with the frames over them
        self.set_colour = palette[lum]
        self.clear_colour = palette[bak]

    def put_image(self, x, y, colour):
        self.images[(x, y)] = colour
        self.pixels[(x, y)] = colour

    def char(self, x, y, rows, inverse):
        for k, byte in enumerate(rows):
            for p in range(8):
                lit = bool((byte >> (7 - p)) & 1) != inverse
                colour = self.set_colour if lit else self.clear_colour
                for dy in range(2):
                    for dx in range(2):
                        self.put_image(x + 2 * p + dx, y + 2 * k + dy, colour)

    def font_map(self, fonts, x, y):
        if len(fonts) != 2048:
            raise SystemExit(f"the fonts are {len(fonts)} bytes, not 2048")
        for row in range(16):
            for col in range(32):
                font = 1024 if row >= 8 else 0
                code = (row % 4) * 32 + col
                rows = fonts[font + 8 * code:font + 8 * code + 8]
                self.char(x + 16 * col, y + 16 * row, rows, (row % 8) >= 4)

    def block(self, text, x, y):
        block = json.loads(text)
        width, height = int(block["width"]), int(block["height"])
        chars, data = block["chars"], block["data"]
        for r in range(height):
            for c in range(width):
                m = r * width + c
                code = int(chars[2 * m:2 * m + 2], 16)
                rows = bytes.fromhex(data[16 * m:16 * m + 16])
                self.char(x + 16 * c, y + 16 * r, rows, code >= 128)

    def grid(self, fonts, index, x, y):
        font = 1024 if (index & 511) >= 256 else 0
        code = index % 128
        inverse = (index % 256) >= 128
        rows = fonts[font + 8 * code:font + 8 * code + 8]
        for k, byte in enumerate(rows):
            for p in range(8):
                lit = bool((byte >> (7 - p)) & 1) != inverse
                colour = self.set_colour if lit else self.clear_colour
                for dy in range(20):
                    for dx in range(20):
                        self.put_image(x + 20 * p + dx, y + 20 * k + dy, colour)
                self.put_image(x + 20 * p, y + 20 * k, WHITE)

    def frame(self, x, y, width, height, pen):
        for ring, colour_of in ((0, lambda p: pen), (1, self.contrast)):
            left, top, right, bottom = x + ring, y + ring, x + width - 1 - ring, y + height - 1 - ring
            if left > right or top > bottom:
                continue
            for px in range(left, right + 1):
                for py in (top, bottom):
                    self.pixels[(px, py)] = colour_of((px, py))
            for py in range(top, bottom + 1):
                for px in (left, right):
                    self.pixels[(px, py)] = colour_of((px, py))

    def contrast(self, point):
        r, g, b = self.images.get(point, (0, 0, 0))
        return BLACK if (299 * r + 587 * g + 114 * b) // 1000 >= 128 else WHITE


def main(argv):
    if len(argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    shot = argv[1]
    ax, ay, aw, ah = (int(v) for v in argv[2:6])
    rest = argv[6:]
    palette_file, lum, bak = None, 0x0E, 0x00
    parts = []
    i = 0
    while i < len(rest):
        if rest[i] == "--palette":
            palette_file, i = rest[i + 1], i + 2
        elif rest[i] == "--lum":
            lum, i = int(rest[i + 1], 16), i + 2
        elif rest[i] == "--bak":
            bak, i = int(rest[i + 1], 16), i + 2
        else:
            parts.append(rest[i])
            i += 1
    if palette_file is None:
        raise SystemExit("no --palette given")
    raw = open(palette_file, "rb").read()
    palette = [tuple(raw[3 * n:3 * n + 3]) for n in range(256)]
    # The LUM register shows with the hue of BAK.
    lum = (bak & 0xF0) | (lum & 0x0F)

    picture = Picture(palette, lum, bak)
    for part in parts:
        what, _, where = part.rpartition("@")
        x, y = parse_point(where)
        kind, _, args = what.partition(":")
        if kind == "map":
            picture.font_map(open(args, "rb").read(), x, y)
        elif kind == "block":
            picture.block(open(args).read(), x, y)
        elif kind == "grid":
            fonts, index = args.rsplit(":", 1)
            picture.grid(open(fonts, "rb").read(), int(index), x, y)
        elif kind == "frame":
            w, h, pen = args.split(",")
            picture.frame(x, y, int(w), int(h), tuple(bytes.fromhex(pen)))
        else:
            raise SystemExit(f"unknown part {part!r}")

    width, height, shot_pixels = read_shot(shot)
    differ = []
    compared = 0
    for py in range(ay, ay + ah):
        for px in range(ax, ax + aw):
            want = picture.pixels.get((px, py))
            if want is None:
                continue
            if not (0 <= px < width and 0 <= py < height):
                differ.append((px, py, want, None))
                continue
            o = 3 * (py * width + px)
            got = tuple(shot_pixels[o:o + 3])
            compared += 1
            if got != want:
                differ.append((px, py, want, got))
    if compared == 0:
        print("no pixel of the area was compared", file=sys.stderr)
        return 1
    if differ:
        print(f"{len(differ)} of {compared} pixels differ; the first ones (x, y, expected, shown):",
              file=sys.stderr)
        for px, py, want, got in differ[:12]:
            shown = "outside the shot" if got is None else "%02X%02X%02X" % got
            print("  %d,%d %02X%02X%02X %s" % (px, py, *want, shown), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
