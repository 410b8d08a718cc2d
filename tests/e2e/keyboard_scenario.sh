#!/usr/bin/env bash
# Every edit without the mouse: Tab reaches the editing grid and its swatches, the colour
# panel, the font map, the line-font strip and the view; the arrows move the keyboard's
# cursor, Space is the left button and Shift+Space the right, held while the key is;
# assistive technology reads the cell under the cursor. The colour picker takes the
# arrows, Return and Esc.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_start
tess_report_errors

lum=$(tess_palette_color 0x0E)  # the default registers: LUM $0E, BAK $00
bak=$(tess_palette_color 0x00)

_focus_left() { [[ "$(tess_focused || true)" != "$1" ]]; }
# Tab until the control named $1 has the focus, each Tab waited for.
tab_to() {
  local i now
  for ((i = 0; i < 40; i++)); do
    now=$(tess_focused || true)
    [[ "$now" == "$1" ]] && return 0
    tess_key Tab
    tess_poll 10 _focus_left "$now" || tess_fail "Tab did not move the focus from \"$now\""
  done
  tess_fail "Tab never reached $1"
}
expect_cell() { tess_wait_description "$1" "$2" || tess_fail "$1 describes \"$(tess_description "$1")\", not \"$2\""; }

# The editing grid (i_ch) at (177, 8), pixels of 20; character 0 (blank) is selected.
tab_to "Editing grid"
expect_cell "Editing grid" "pixel 0, 0 clear"
tess_key space
expect_cell "Editing grid" "pixel 0, 0 set"
tess_wait_pixel 187 18 "$lum" || tess_fail "Space did not set the grid's pixel (0, 0)"
# A drag: Space held while the cursor goes right sets the pixels it enters.
tess_key Down
xdotool keydown space
tess_key Right Right
xdotool keyup space
expect_cell "Editing grid" "pixel 2, 1 set"
tess_wait_pixel 207 38 "$lum" || tess_fail "the drag did not set pixel (1, 1)"
tess_key Right
expect_cell "Editing grid" "pixel 3, 1 clear"
[[ "$(tess_pixel 247 38)" == "$bak" ]] || tess_fail "a move without Space drew"
tess_key shift+Left
expect_cell "Editing grid" "pixel 2, 1 set"
tess_key shift+space
expect_cell "Editing grid" "pixel 2, 1 clear"

# The font map: the cursor stands on the selected character; Space selects another.
tab_to "Font map"
expect_cell "Font map" "Font 1 \$00 #0"
tess_key Right Down
expect_cell "Font map" "Font 1 \$21 #33"
tess_key space
tess_wait_text "Char: Font 1 \$21 #33" || tess_fail "Space in the font map did not select"
# The keys of the actions keep their meaning there.
tess_key period
tess_wait_text "Char: Font 1 \$22 #34" || tess_fail "\".\" did not step with the focus on the map"
expect_cell "Font map" "Font 1 \$22 #34"

# The view: Shift+Space picks the character of the cell, Space places the selected one.
tab_to View
tess_key Right Right Right Down Down
expect_cell View "column 3, line 2, Font 1 \$34 #52"
tess_key shift+space
tess_wait_text "Char: Font 1 \$34 #52" || tess_fail "Shift+Space in the view did not pick"
tess_key Down space
expect_cell View "column 3, line 3, Font 1 \$34 #52"

# The swatches beside the grid: Space makes the swatch's register the drawing colour.
tab_to "Drawing colour 1"
expect_cell "Drawing colour 1" "PF1, \$CA - 202"
tess_key space
expect_cell "Drawing colour 1" "PF0, \$28 - 40"

# The colour panel: Space on PF1 opens the picker on its colour; there the arrows walk the
# colours and Return picks, and Esc closes keeping the register.
tab_to "Colour registers"
tess_key Right Down
expect_cell "Colour registers" "PF1, \$CA - 202"
pick() {
  tess_key space
  local picker
  picker=$(tess_wait_window_of "$TESS_PID" '^AtariColorSelector$') || tess_fail "Space on the panel opened no picker"
  tess_activate "$picker"
  tess_key "$@"
  tess_wait_no_window '^AtariColorSelector$' || tess_fail "the picker stayed open after $*"
  tess_activate
  tess_poll 10 _focus_is "Colour registers" || tess_fail "the focus did not come back to the panel"
}
_focus_is() { [[ "$(tess_focused || true)" == "$1" ]]; }
pick Right Down Return
expect_cell "Colour registers" "PF1, \$DC - 220"
pick Right Escape
expect_cell "Colour registers" "PF1, \$DC - 220"

# The line-font strip: Space switches line 2 to font 2.
tab_to "Line fonts"
tess_key Down Down
expect_cell "Line fonts" "line 2, Font 1"
tess_key space
expect_cell "Line fonts" "line 2, Font 2"
tess_log "grid, swatches, colour panel and picker, font map, strip and view edited with the keyboard alone"
