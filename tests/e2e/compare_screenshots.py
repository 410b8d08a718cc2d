#!/usr/bin/python3
"""Compares the editor's own pictures in two sets of screenshots.

  compare_screenshots.py NEW-FOLDER COMMITTED-FOLDER

Each folder holds the PNGs scripts/screenshots makes and its pictures.tsv, which tells
where each picture lies in them (FILE<tab>NAME<tab>X Y WIDTH HEIGHT). Both must name the
same pictures at the same sizes, and each picture must be the same pixel for pixel in both,
wherever its window put it. Prints what differs and exits 1 when anything does.
"""
import pathlib
import subprocess
import sys


def pictures(folder):
    table = {}
    for line in (folder / "pictures.tsv").read_text(encoding="utf-8").splitlines():
        file, name, rect = line.split("\t")
        table[(file, name)] = tuple(int(v) for v in rect.split())
    return table


def pixels(path, x, y, w, h):
    """The rectangle's pixels as RGB bytes, or None when it does not lie within the picture."""
    size = subprocess.run(["identify", "-format", "%w %h", str(path)], check=True,
                          capture_output=True, text=True).stdout.split()
    if x < 0 or y < 0 or x + w > int(size[0]) or y + h > int(size[1]):
        return None
    return subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def differences(new_folder, committed_folder):
    new, old = pictures(new_folder), pictures(committed_folder)
    problems = [f"{f}: \"{n}\" is not in the committed screenshots" for f, n in sorted(new.keys() - old.keys())]
    problems += [f"{f}: \"{n}\" is no longer shown" for f, n in sorted(old.keys() - new.keys())]
    for key in sorted(new.keys() & old.keys()):
        file, name = key
        (nx, ny, nw, nh), (ox, oy, ow, oh) = new[key], old[key]
        if (nw, nh) != (ow, oh):
            problems.append(f"{file}: \"{name}\" is {nw}x{nh}, {ow}x{oh} in the committed screenshot")
            continue
        a = pixels(new_folder / file, nx, ny, nw, nh)
        b = pixels(committed_folder / file, ox, oy, ow, oh) if (committed_folder / file).is_file() else None
        if a is None or b is None:
            problems.append(f"{file}: \"{name}\" does not lie within the screenshot")
            continue
        differing = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
        if differing:
            first = differing[0]
            problems.append(f"{file}: \"{name}\" differs in {len(differing)} of {nw * nh} pixels, the first at "
                            f"{first % nw}, {first // nw} of the picture: #{a[3 * first:3 * first + 3].hex()} "
                            f"where the committed one has #{b[3 * first:3 * first + 3].hex()}")
    if not new:
        problems.append("the screenshots name no picture")
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    problems = differences(pathlib.Path(argv[1]), pathlib.Path(argv[2]))
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    if problems:
        print("If the editor is meant to look so now, make the screenshots again: scripts/screenshots", file=sys.stderr)
    else:
        print(f"{len(pictures(pathlib.Path(argv[1])))} pictures as the committed screenshots show them")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
