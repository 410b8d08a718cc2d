#!/usr/bin/env python3
"""Generates default.atrview, the view the editor starts with and New reloads.

An old-generation view file (version 1911: 32 cells a line, no column-count key) in
Graphics 0 with the default colour registers, every line on font 1, the standard Atari
character set (atari-os.fnt beside this script) as both fonts, and the sample sentence
on lines 2 and 3. Written compact, on one line, every value a string.
Run it from anywhere: it writes next to itself.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COLUMNS, LINES = 32, 26
DEFAULT_REGISTERS = [0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46]
SAMPLE = [(2, 3, "The quick brown fox jumps"), (3, 7, "over the lazy dog")]


def screen_code(ch):
    if ch == " ":
        return 0x00
    if "A" <= ch <= "Z":
        return ord(ch) - 32
    return ord(ch)  # small letters keep their ASCII value in screen code order


def main():
    cells = [[0] * COLUMNS for _ in range(LINES)]
    for line, column, text in SAMPLE:
        for i, ch in enumerate(text):
            cells[line][column + i] = screen_code(ch)
    with open(os.path.join(HERE, "atari-os.fnt"), "rb") as f:
        font = f.read()
    assert len(font) == 1024
    view = {
        "version": "1911",
        "coloredGfx": "0",
        "chars": "".join("%02X" % c for row in cells for c in row),
        "lines": "00" * LINES,
        "colors": "".join("%02X" % c for c in DEFAULT_REGISTERS),
        "fontname1": "Default.fnt",
        "fontname2": "Default.fnt",
        "data": (font + font).hex().upper(),
    }
    with open(os.path.join(HERE, "default.atrview"), "w", newline="") as f:
        f.write(json.dumps(view, separators=(",", ":")))


if __name__ == "__main__":
    main()
