#!/usr/bin/env bash
# The system clipboard between two running editors on one desktop: a character copied in
# one pastes into the character under edit in the other, both ways, with the buttons and
# the keys; a text that another program put on the clipboard is refused with a message.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

robbo="$TESS_ROOT/eba_ROBBO.FNT"
cp "$TESS_SHARED/fonts/eba_ROBBO.FNT" "$robbo"
std="$TESS_SHARED/atari-os.fnt"
map=(2 208 512 256)
cell() { echo "$((2 + 16 * ($1 % 32) + 8)) $((208 + 16 * ($1 / 32) + 8))"; }  # INDEX: its middle
frame() { echo "frame:20,20,FF0000@$((16 * ($1 % 32))),$((206 + 16 * ($1 / 32)))"; }
one_block() { printf '{"width":"1","height":"1","chars":"%s","data":"%s"}' "$1" "$2"; }

# Editor A holds a font of its own over the standard set; editor B the standard set twice.
tess_start "$robbo"
tess_place 10 30
a=("$TESS_PID" "$TESS_WIN")
tess_start_another
tess_place 10 530
b=("$TESS_PID" "$TESS_WIN")
# use PID WINDOW: the editor that the steps below act on.
use() { TESS_PID=$1 TESS_WIN=$2; tess_activate; }

# A: character 33 of font 1 selected, copied with CPY.
use "${a[@]}"
read -r x y < <(cell 33)
tess_click "$x" "$y"
tess_wait_text "Char: Font 1 \$21 #33" || tess_fail "A did not select character 33"
tess_click 145 164  # CPY
tess_wait_clipboard "$(one_block 21 "$(tess_hex "$robbo" 264 8)")" ||
  tess_fail "CPY put \"$(tess_clipboard_text || true)\" on the clipboard"

# B: character 65 of font 1 selected, pasted into with Ctrl+V: its two cells in the map
# and the enlarged grid show A's glyph.
use "${b[@]}"
read -r x y < <(cell 65)
tess_click "$x" "$y"
tess_wait_text "Char: Font 1 \$41 #65" || tess_fail "B did not select character 65"
tess_key ctrl+v
cp "$std" "$TESS_ROOT/b1.fnt"
dd if="$robbo" of="$TESS_ROOT/b1.fnt" bs=1 skip=264 seek=520 count=8 conv=notrunc status=none
cat "$TESS_ROOT/b1.fnt" "$std" >"$TESS_ROOT/b.fn2"
tess_move 300 100
tess_wait_expected "${map[@]}" "map:$TESS_ROOT/b.fn2@2,208" "$(frame 65)" ||
  tess_fail "B's font map after the paste"
tess_wait_expected 177 8 160 160 "grid:$TESS_ROOT/b.fn2:65@177,8" || tess_fail "B's enlarged character after the paste"

# The other way: B copies an inverse cell of font 2 with Ctrl+C, A pastes with PST.
read -r x y < <(cell 418)
tess_click "$x" "$y"
tess_wait_text "Char: Font 2 \$A2 #162" || tess_fail "B did not select cell 418"
tess_key ctrl+c
tess_wait_clipboard "$(one_block A2 "$(tess_hex "$std" 272 8)")" ||
  tess_fail "Ctrl+C put \"$(tess_clipboard_text || true)\" on the clipboard"
use "${a[@]}"
read -r x y < <(cell 40)
tess_click "$x" "$y"
tess_wait_text "Char: Font 1 \$28 #40" || tess_fail "A did not select character 40"
tess_click 369 164  # PST
cp "$robbo" "$TESS_ROOT/a1.fnt"
dd if="$std" of="$TESS_ROOT/a1.fnt" bs=1 skip=272 seek=320 count=8 conv=notrunc status=none
cat "$TESS_ROOT/a1.fnt" "$std" >"$TESS_ROOT/a.fn2"
tess_move 300 100
tess_wait_expected "${map[@]}" "map:$TESS_ROOT/a.fn2@2,208" "$(frame 40)" || tess_fail "A's font map after the paste"

# Plain text from another program is no block: B says so and changes nothing.
tess_set_clipboard "hello from another program"
use "${b[@]}"
tess_key ctrl+v
tess_wait_text "Clipboard data parsing error" || tess_fail "no parse error for a text that is no block"
tess_click_text "OK"
tess_wait_no_text "Clipboard data parsing error" || tess_fail "the message stayed after OK"
tess_move 300 100
tess_wait_expected "${map[@]}" "map:$TESS_ROOT/b.fn2@2,208" "$(frame 418)" || tess_fail "B's font map after the refused paste"
tess_log "blocks went both ways between two editors; a foreign text was refused"
