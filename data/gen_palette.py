#!/usr/bin/env python3
"""Generates default.act, the editor's embedded 256-colour palette.

The colours come from a plain NTSC model of the Atari's colour generator: hue 0 carries
no chroma, hues 1..15 sit 27.1 degrees apart starting at -57 degrees, luminance follows
the XL ramp, and YIQ is turned into R'G'B' with the usual FCC matrix and clamped.

An NTSC signal is already gamma-encoded (the broadcast standard pre-corrects for the
picture tube), and a PC display expects gamma-encoded values too, so the clamped R'G'B'
levels are quantised to 8 bits as they are. Re-encoding them with a further 1/2.2 power
would wash the dark end out and, with per-channel clamping, makes the brightest pink
and purple (hues 5 and 6) identical.

Run it from anywhere: it writes default.act next to itself, or to the path it is given.
"""
import math
import os
import sys

SATURATION = 0.20
RAMP = [0, .0658340, .1435022, .2093362, .2750246, .3408586, .4185267, .4843608,
        .5156392, .5814733, .6591414, .7249754, .7906638, .8564978, .9341660, 1]


def encode(v):
    v = min(1.0, max(0.0, v))
    return int(round(255 * v))


def colour(hue, lum):
    y = 1.04 * RAMP[lum] - 0.04
    if hue == 0:
        i = q = 0.0
    else:
        angle = math.radians(-57 + (hue - 1) * 27.1)
        i = SATURATION * math.cos(angle)
        q = SATURATION * math.sin(angle)
    r = y + 0.956 * i + 0.621 * q
    g = y - 0.272 * i - 0.647 * q
    b = y - 1.107 * i + 1.704 * q
    return encode(r), encode(g), encode(b)


def write_palette(colour_of, name):
    """The 256 colours colour_of(hue, luminance) gives, checked and written as an .act file:
    to the path on the command line, else to `name` next to this file."""
    entries = [colour_of(n >> 4, n & 15) for n in range(256)]
    assert len(set(entries)) == 256, "every hardware colour must look different"
    assert all(entries[l][0] == entries[l][1] == entries[l][2] for l in range(16))
    assert entries[0] == (0, 0, 0) and entries[1] != (0, 0, 0)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(out, "wb") as f:
        f.write(bytes(c for e in entries for c in e))


if __name__ == "__main__":
    write_palette(colour, "default.act")
