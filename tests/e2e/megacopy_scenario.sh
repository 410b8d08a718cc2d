#!/usr/bin/env bash
# MegaCopy by hand: a 2 x 2 block of font 1 dragged, copied with Ctrl+C, armed with
# Ctrl+V, its preview following the pointer over the map and the view, pasted into font 2
# (saved with "as..." and undone with Ctrl+Z) and into the view; then a typed text pasted
# into the view. Every state is checked on a screenshot against the picture the fonts
# must give.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

# Font 1 differs from the standard set of font 2 in all four characters of the block.
font1="$TESS_ROOT/mp_3row.fnt"
cp "$TESS_SHARED/fonts/mp_3row.fnt" "$font1"
std="$TESS_SHARED/atari-os.fnt"
tess_start "$font1"

map=(2 208 512 256)  # the font map in the client area
view=(536 0 512 416) # the part of the view the window shows
cell() { echo "$((2 + 16 * $1 + $3)) $((208 + 16 * $2 + $3))"; }       # COLUMN ROW INSET
vcell() { echo "$((536 + 16 * $1 + $3)) $((16 * $2 + $3))"; }           # COLUMN LINE INSET
at() { local x y; read -r x y < <("$@"); echo "$x,$y"; }                # "X,Y" of a cell point
red=FF0000
blue=0000FF
# font1_block FILE WIDTH HEIGHT CODE...: a block of cells showing screen codes below 128 in
# font 1, as the view shows them on a line of font 1.
font1_block() {
  local file=$1 width=$2 height=$3 chars="" data="" code
  shift 3
  for code in "$@"; do
    chars+=$(printf '%02X' "$code")
    data+=$(tess_hex "$font1" $((8 * code)) 8)
  done
  printf '{"width":"%s","height":"%s","chars":"%s","data":"%s"}' "$width" "$height" "$chars" "$data" >"$file"
}

cat "$font1" "$std" >"$TESS_ROOT/before.fn2"
before="map:$TESS_ROOT/before.fn2@2,208"
selection="frame:36,36,$red@$(at cell 0 0 -2)"

tess_click_text "Mega Copy"
tess_activate
# Dragged from inside cell (0, 0) to inside cell (1, 1): the red frame spans the block.
read -r x1 y1 < <(cell 0 0 8)
read -r x2 y2 < <(cell 1 1 8)
tess_drag "$x1" "$y1" "$x2" "$y2"
tess_wait_expected "${map[@]}" "$before" "$selection" || tess_fail "the selection frame"

# The block on the system clipboard: codes 00 01 20 21, glyphs of font 1's 0, 1, 32, 33.
data="$(tess_hex "$font1" 0 16)$(tess_hex "$font1" 256 16)"
block="{\"width\":\"2\",\"height\":\"2\",\"chars\":\"00012021\",\"data\":\"$data\"}"
printf '%s' "$block" >"$TESS_ROOT/block.json"
tess_key ctrl+c
tess_wait_clipboard "$block" || tess_fail "Ctrl+C put \"$(tess_clipboard_text || true)\" on the clipboard"

# Armed: the preview and its blue frame follow the pointer over the map ...
tess_key ctrl+v
read -r x y < <(cell 10 2 8)
tess_move "$x" "$y"
tess_wait_expected "${map[@]}" "$before" "block:$TESS_ROOT/block.json@$(at cell 10 2 0)" "$selection" \
  "frame:36,36,$blue@$(at cell 10 2 -2)" || tess_fail "the preview over the map"
read -r x y < <(cell 20 5 8)
tess_move "$x" "$y"
tess_wait_expected "${map[@]}" "$before" "block:$TESS_ROOT/block.json@$(at cell 20 5 0)" "$selection" \
  "frame:36,36,$blue@$(at cell 20 5 -2)" || tess_fail "the preview following the pointer"
# Where the block would not fit, no preview shows.
read -r x y < <(cell 31 5 8)
tess_move "$x" "$y"
tess_wait_expected "${map[@]}" "$before" "$selection" || tess_fail "a preview where the block does not fit"
# ... and over the view, leaving the map as it was.
read -r x y < <(vcell 5 12 8)
tess_move "$x" "$y"
font1_block "$TESS_ROOT/empty.json" 4 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  # the empty cells beneath
tess_wait_expected "${view[@]}" "block:$TESS_ROOT/empty.json@$(at vcell 4 11 0)" \
  "block:$TESS_ROOT/block.json@$(at vcell 5 12 0)" "frame:36,36,$blue@$(at vcell 5 12 -2)" ||
  tess_fail "the preview over the view"
tess_wait_expected "${map[@]}" "$before" "$selection" || tess_fail "the map under a preview in the view"

# Pasted at row 8, column 0: font 2's characters 0, 1, 32 and 33, and nothing else.
cp "$std" "$TESS_ROOT/font2.fnt"
dd if="$font1" of="$TESS_ROOT/font2.fnt" bs=1 skip=0 seek=0 count=16 conv=notrunc status=none
dd if="$font1" of="$TESS_ROOT/font2.fnt" bs=1 skip=256 seek=256 count=16 conv=notrunc status=none
cat "$font1" "$TESS_ROOT/font2.fnt" >"$TESS_ROOT/after.fn2"
read -r x y < <(cell 0 8 8)
tess_click "$x" "$y"
tess_wait_expected "${map[@]}" "map:$TESS_ROOT/after.fn2@2,208" "$selection" || tess_fail "the paste into font 2"

# Font 2 saved under a new name holds exactly those bytes.
tess_click 82 113  # "as..." beside "Save 2"
tess_answer_file_dialog "Save As" "$TESS_ROOT/saved2.fnt"
tess_poll "$TESS_TIMEOUT" test -s "$TESS_ROOT/saved2.fnt" || tess_fail "font 2 was not saved"
cmp "$TESS_ROOT/saved2.fnt" "$TESS_ROOT/font2.fnt" || tess_fail "the saved font 2 differs"
# The file is in place a moment before the caption names it.
tess_wait_title_end " - mp_3row.fnt/saved2.fnt" || tess_fail "caption \"$(tess_title)\" after the save"

# One undo brings the four characters back.
tess_activate
tess_key ctrl+z
tess_wait_expected "${map[@]}" "$before" "$selection" || tess_fail "Ctrl+Z after the paste"

# Pasted into the view at column 10, line 5: the four cells show the block's codes in
# font 1, the cells around them stay empty, and the fonts do not change.
font1_block "$TESS_ROOT/view.json" 4 4 0 0 0 0 0 0 1 0 0 32 33 0 0 0 0 0
tess_key ctrl+v
read -r x y < <(vcell 10 5 8)
tess_click "$x" "$y"
tess_wait_expected "${view[@]}" "block:$TESS_ROOT/view.json@$(at vcell 9 4 0)" || tess_fail "the paste into the view"
tess_wait_expected "${map[@]}" "$before" "$selection" || tess_fail "the map after the paste into the view"

# Typed text becomes a one-row block of font 1's characters, pasted like any other.
tess_click_text "Enter text"
dialog=$(tess_wait_window '^Enter text$') || tess_fail "Enter text asked nothing"
tess_activate "$dialog"
tess_type "HI"
tess_key Return
tess_wait_no_window '^Enter text$' || tess_fail "the text dialog stayed open"
tess_wait_clipboard "$(printf '{"width":"2","height":"1","chars":"2829","data":"%s"}' "$(tess_hex "$font1" 320 16)")" ||
  tess_fail "Enter text put \"$(tess_clipboard_text || true)\" on the clipboard"
tess_activate
tess_key ctrl+v
read -r x y < <(vcell 3 10 8)
tess_click "$x" "$y"
font1_block "$TESS_ROOT/typed.json" 4 3 0 0 0 0 0 40 41 0 0 0 0 0
tess_wait_expected "${view[@]}" "block:$TESS_ROOT/typed.json@$(at vcell 2 9 0)" || tess_fail "the typed text in the view"
tess_log "MegaCopy: copied, previewed, pasted into the map and the view, saved, undone; text typed and pasted"
