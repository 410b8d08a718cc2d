#!/usr/bin/env bash
# A level built in the map window with real clicks and keys: Ctrl+M opens it, New map makes
# 256 x 64 cells of 2 x 2 tiles, the pen draws two tiles of characters chosen in the font
# map and "make tile" takes them into the set, the fill (driven by the keyboard's cell
# cursor) covers the map with one and the tile pen places the other; Save Map writes it.
# The editor started again with the file opens it in the map window and saves it again
# byte for byte; the level's tile map and set, exported as export-map exports them, are
# the bytes the map was built of, and the level builds with cl65 into an Atari program.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
tess_start

cli="$(dirname "$TESS_BIN")/tessarin-cli"
saved="$TESS_ROOT/saved"
mkdir -p "$saved"
map_x=2 map_y=208  # the main window's font map

# The map window, and where its map lies on the screen.
tess_key ctrl+m
map_win=$(tess_wait_window '^Map - ') || tess_fail "Ctrl+M opened no map window"
tess_activate "$map_win"
area() { _tess_a11y extents "$TESS_APP" "Map area"; }
read -r ax ay aw ah < <(area) || tess_fail "the map window's map is not on the accessibility bus"
cell=16  # zoom 2: 16 screen pixels a cell
click_cell() { tess_click_screen $((ax + cell * $1 + cell / 2)) $((ay + cell * $2 + cell / 2)); }
select_char() {  # INDEX: a click on its cell of the main window's font map
  tess_activate "$TESS_WIN"
  tess_click $((map_x + 16 * ($1 % 32) + 8)) $((map_y + 16 * ($1 / 32) + 8))
  tess_activate "$map_win"
}

tess_key ctrl+n
dialog=$(tess_wait_window '^New map$') || tess_fail "no New map dialog"
tess_activate "$dialog"
tess_key ctrl+a
tess_type "256 x 64, 2 x 2"
tess_key Return
tess_wait_no_window '^New map$' || tess_fail "the New map dialog stayed open"
_map_title_is() { [[ "$(tess_title "$map_win")" == "Map - untitled (256 x 64, tiles 2 x 2)" ]]; }
tess_poll "$TESS_TIMEOUT" _map_title_is || tess_fail "map window title \"$(tess_title "$map_win")\""

# Tile 0: "!" and '"' crosswise; tile 1: four "A". The pen (P) places the character under
# edit; make tile (T) takes the block at the click.
tess_key p
select_char 33
click_cell 0 0
click_cell 1 1
select_char 34
click_cell 1 0
click_cell 0 1
select_char 65
for c in "2 0" "3 0" "2 1" "3 1"; do click_cell $c; done
tess_key t
click_cell 0 0
click_cell 2 0  # and the block of "A" tile 1, which the fill then places
# The fill (F) by the keyboard: Space held at the first cell, the arrows to the last.
tess_key f
tess_click_screen $((ax + 8)) $((ay + 8))  # the map takes the keys (a fill of one tile)
xdotool keydown space
xdotool key --delay 2 --repeat 255 Right
xdotool key --delay 2 --repeat 63 Down
xdotool keyup space
# Tile 0 chosen in the strip, placed with the pen at three blocks.
read -r sx sy sw sh < <(_tess_a11y extents "$TESS_APP" "Tile strip") || tess_fail "no tile strip"
tess_click_screen $((sx + 30)) $((sy + 30))
tess_key p
# The view is scrolled to the map's far corner: back to the top left by the scroll bars'
# range, with the keyboard cursor walked home.
xdotool key --delay 2 --repeat 255 Left
xdotool key --delay 2 --repeat 63 Up
click_cell 0 0
click_cell 10 4
click_cell 31 9

tess_key ctrl+s
tess_answer_file_dialog "Save As" "$saved/level.atrmap"
_saved() { [[ -s "$saved/level.atrmap" ]]; }
tess_poll "$TESS_TIMEOUT" _saved || tess_fail "Save Map wrote no file"

# What the map was built of: 128 x 32 tile numbers, all tile 1 but three, then the set.
python3 - "$saved/expected.bin" <<'EOF'
import sys
numbers = bytearray([1] * (128 * 32))
for column, row in ((0, 0), (5, 2), (15, 4)):
    numbers[row * 128 + column] = 0
tiles = bytes([33, 34, 34, 33, 65, 65, 65, 65, 0, 0, 0, 0])
open(sys.argv[1], "wb").write(bytes(numbers) + tiles)
EOF
"$cli" export-map --format bin --as tiles "$saved/level.atrmap" "$saved/level.bin" ||
  tess_fail "export-map refused the saved map"
cmp "$saved/level.bin" "$saved/expected.bin" || tess_fail "the saved map's tiles are not the ones drawn"

# Started again with the map: the map window opens on it; saved again, the same bytes.
kill "$TESS_PID"
tess_wait_exit || tess_fail "the editor did not end"
TESS_SEED="$TESS_ROOT/seed"
mkdir -p "$TESS_SEED"
cp "$saved/level.atrmap" "$TESS_SEED/"
tess_start level.atrmap
map_win=$(tess_wait_window '^Map - level\.atrmap \(256 x 64, tiles 2 x 2\)$') ||
  tess_fail "the start with level.atrmap opened no map window"
tess_activate "$map_win"
tess_key ctrl+shift+s
tess_answer_file_dialog "Save As" "$saved/again.atrmap"
_again() { [[ -s "$saved/again.atrmap" ]]; }
tess_poll "$TESS_TIMEOUT" _again || tess_fail "Save Map as wrote no file"
cmp "$saved/level.atrmap" "$saved/again.atrmap" || tess_fail "the map read back is not the map saved"

# The level in ca65 form, built with cl65 beside the README's real build.
build="$TESS_ROOT/build"
cp -R "$TESS_SOURCE/tests/fixtures/ca65-map-build" "$build"
cp "$saved/level.atrmap" "$build/"
make -s -C "$build" CLI="$cli" level.xex >"$build/make.log" 2>&1 || { cat "$build/make.log" >&2; tess_fail "cl65 did not build the level"; }
[[ "$(head -c 2 "$build/level.xex" | od -An -tx1 | tr -d ' ')" == "ffff" ]] || tess_fail "level.xex is no Atari program"
"$cli" export-map --format ca65 --as tiles --label level "$saved/level.atrmap" "$saved/map.s"
cmp "$saved/map.s" "$build/map.s" || tess_fail "the build's map.s differs from export-map's"
tess_log "built a 256 x 64 level of tiles: $(stat -c %s "$build/level.xex") bytes"
