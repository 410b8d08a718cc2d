#!/usr/bin/env python3
"""Generates pal.act, the 256 colours of a PAL machine, from a plain PAL colour model.

A PAL Atari makes its colours as an NTSC one does, sixteen luminances and fifteen hues
beside the grey of hue 0, but its television signal is PAL's: the colour is carried as the
two colour-difference signals U and V of the PAL standard (ITU-R BT.470 / BT.601), and the
fifteen hues of the PAL colour generator are taken here to divide the colour circle evenly.
The model, and where each part comes from:

- Luma: the same as the NTSC palette's (gen_palette.py), since the luminance comes from
  the same chip whatever the television standard: Y = 1.04 * ramp[l] - 0.04, with the XL
  luminance ramp.
- Chroma: hue 0 has none. Hue h = 1 .. 15 has the phase
      phi(h) = 180 - (h - 1) * 24 degrees
  in the U-V plane, measured from +U towards +V: hue 1 lies on -U, the yellow that hue 1
  has in the NTSC model too (its I-Q angle of -57 degrees is exactly -U, the I-Q axes being
  the U-V axes turned by 33 degrees and mirrored), and the later hues turn the same way as
  the NTSC model's do, in 15 equal steps of 360 / 15 = 24 degrees round the circle, where
  the NTSC model's 27.1-degree steps bring hue 15 back near hue 1.
      U = s * cos(phi), V = s * sin(phi), with s = 0.20
  The saturation is the NTSC model's: the I-Q plane is the U-V plane turned, at the same
  scale, so the same s puts the colours as far from grey.
- Colour: the PAL standard's inverse matrix,
      R = Y + 1.140 V,   G = Y - 0.395 U - 0.581 V,   B = Y + 2.032 U,
  clamped to 0 .. 1 and quantised to 8 bits as they are: the signal is gamma-encoded
  already, as the NTSC generator explains, and a PC display expects encoded values.

Run it from anywhere: it writes pal.act next to itself, or to the path it is given.
"""
import math

from gen_palette import RAMP, SATURATION, encode, write_palette

STEP = 360 / 15
FIRST_PHASE = 180.0


def colour(hue, lum):
    y = 1.04 * RAMP[lum] - 0.04
    if hue == 0:
        u = v = 0.0
    else:
        phase = math.radians(FIRST_PHASE - (hue - 1) * STEP)
        u = SATURATION * math.cos(phase)
        v = SATURATION * math.sin(phase)
    r = y + 1.140 * v
    g = y - 0.395 * u - 0.581 * v
    b = y + 2.032 * u
    return encode(r), encode(g), encode(b)


if __name__ == "__main__":
    write_palette(colour, "pal.act")
