#!/usr/bin/env bash
# The README's screenshots show the editor as it is: scripts/screenshots makes them again
# in a temporary folder, and the editor's own pictures in them (where the accessibility bus
# says they lie) must be, pixel for pixel, those of the screenshots committed in
# docs/screenshots. The window's text, frame and fonts around them may differ by machine.
set -euo pipefail
: "${TESS_BIN:?path of the tessarin program}"
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-screenshots.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! "$source_dir/scripts/screenshots" --build "$(dirname "$TESS_BIN")" "$work" 2>"$work/log"; then
  cat "$work/log" >&2
  echo "FAIL: the screenshots could not be made" >&2
  exit 1
fi
/usr/bin/python3 "$here/compare_screenshots.py" "$work" "$source_dir/docs/screenshots"
