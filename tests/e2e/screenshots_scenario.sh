#!/usr/bin/env bash
# The README's screenshots show the editor as it is: scripts/screenshots makes them again
# in a fresh folder, and the editor's own pictures in them (the rectangles assistive
# technology gives for them) must be, pixel for pixel, those of the screenshots committed
# in docs/screenshots. The window's text, frame and fonts around them may differ by machine.
set -euo pipefail
: "${TESS_BIN:?path of the tessarin program}"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
committed="$source_dir/docs/screenshots"
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-screenshots.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$source_dir/scripts/screenshots" --build "$(dirname "$TESS_BIN")" --geometry "$work/pictures.txt" "$work/shots" \
  2>"$work/log" || { cat "$work/log" >&2; echo "FAIL: the screenshots could not be made" >&2; exit 1; }


failed=0
compared=0
while IFS=$'\t' read -r file name rect; do
  read -r x y w h <<<"$rect"
  if [[ ! -f "$committed/$file" ]]; then
    echo "FAIL: docs/screenshots/$file is missing" >&2
    failed=1
    continue
  fi
  convert "$work/shots/$file" -crop "${w}x${h}+$x+$y" +repage "$work/new.png"
  convert "$committed/$file" -crop "${w}x${h}+$x+$y" +repage "$work/old.png"
  sizes="$(identify -format '%wx%h ' "$work/new.png" "$work/old.png")"
  if [[ "$sizes" != "${w}x${h} ${w}x${h} " ]]; then
    echo "FAIL: $file: \"$name\" at $x,$y ${w}x${h} lies outside a screenshot ($sizes)" >&2
    failed=1
    continue
  fi
  differing=$(compare -metric AE "$work/new.png" "$work/old.png" null: 2>&1 || true)
  if [[ "$differing" != 0 ]]; then
    echo "FAIL: $file: \"$name\" (at $x,$y, ${w}x${h}) differs from the committed screenshot in $differing pixels" >&2
    failed=1
  fi
  compared=$((compared + 1))
done <"$work/pictures.txt"
((compared > 0)) || { echo "FAIL: the screenshots named no picture to compare" >&2; exit 1; }
if ((failed)); then
  echo "If the editor is meant to look so now, make the screenshots again: scripts/screenshots" >&2
  exit 1
fi
echo "the editor's pictures in docs/screenshots are as the editor draws them ($compared compared)"
