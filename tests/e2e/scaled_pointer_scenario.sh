#!/usr/bin/env bash
# The pointer on a scaled screen (QT_SCALE_FACTOR 2, 3 and 1.5): each image acts on the
# logical pixel whose device pixels hold the pointer. The last device pixel of a font-map
# cell selects that cell, not the next; the same holds at the edge of a pixel of the
# editing grid, of a view cell and of a colour of the picker (a window of its own).
source "$(dirname "$0")/lib.sh"
tess_setup

lum=$(tess_palette_color 0x0E)  # the default registers: LUM $0E, BAK $00
bak=$(tess_palette_color 0x00)
scale=1

# Device pixels at the current scale: the last one of logical pixel N (the one whose
# middle still lies in N), and the middle one of N.
last() { awk -v s="$scale" -v n="$1" 'BEGIN { d = (n + 1) * s - 0.5; c = int(d); if (c < d) c++; print c - 1 }'; }
mid() { awk -v s="$scale" -v n="$1" 'BEGIN { print int((n + 0.5) * s) }'; }

click_at() { xdotool mousemove --window "${3:-$TESS_WIN}" "$1" "$2" click 1; }
expect_text() { tess_wait_text "$1" 10 || tess_fail "at scale $scale: $2 (no \"$1\")"; }
expect_pixel() { tess_wait_pixel "$(mid "$1")" "$(mid "$2")" "$3" 10 || tess_fail "at scale $scale: $4"; }
pixel_stays() {
  [[ "$(tess_pixel "$(mid "$1")" "$(mid "$2")")" == "$3" ]] || tess_fail "at scale $scale: $4"
}

# Font map I_fn at (2, 208), cells of 16: cell 37 (row 1, column 5) ends at x 97.
font_map() {
  click_at "$(last 97)" "$(mid 232)"
  expect_text "Char: Font 1 \$25 #37" "the last device pixel of cell 37 selects it"
  click_at $(($(last 97) + 1)) "$(mid 232)"
  expect_text "Char: Font 1 \$26 #38" "the next device pixel selects cell 38"
}

# Editing grid i_ch at (177, 8), pixels of 20: pixel (0, 0) ends at (196, 27). Character 0
# (blank) is selected at the start; a click sets the pixel.
editing_grid() {
  click_at "$(last 196)" "$(last 27)"
  expect_pixel 186 17 "$lum" "the last device pixel of grid pixel (0, 0) sets it"
  pixel_stays 206 37 "$bak" "grid pixel (1, 1) stays clear"
}

# View i_view at (536, 0), cells of 16: cell (0, 0) ends at x 551. Character 128 (the
# inverse blank, all set) is painted there.
view() {
  click_at "$(mid 10)" "$(mid 280)"
  expect_text "Char: Font 1 \$80 #128" "selecting character 128"
  click_at "$(last 551)" "$(mid 8)"
  expect_pixel 544 8 "$lum" "the last device pixel of view cell (0, 0) paints it"
  pixel_stays 560 8 "$bak" "view cell (1, 0) stays blank"
}

# The colour picker: a colour register in the panel i_col (417, 40) opens it; its
# palette image at (8, 0) has colours of 16, and $04 ends at x 55 in the window.
picker() {
  click_at "$(mid 440)" "$(mid 68)"
  local win
  win=$(tess_wait_window_of "$TESS_PID" '^AtariColorSelector$') || tess_fail "at scale $scale: no colour picker"
  tess_move "$(last 55)" "$(mid 8)" "$win"
  expect_text "\$04 - 4" "the last device pixel of colour \$04 shows it"
  tess_move $(($(last 55) + 1)) "$(mid 8)" "$win"
  expect_text "\$06 - 6" "the next device pixel shows colour \$06"
  click_at $(($(last 55) + 1)) "$(mid 8)" "$win"  # takes the colour and closes
  tess_wait_no_window '^AtariColorSelector$' || tess_fail "at scale $scale: the picker did not close"
}

# A window three times its size is wider than the screen: the view and the picker lie
# beyond its edge there.
for run in "2 editing_grid font_map view picker" "3 editing_grid font_map" "1.5 editing_grid font_map view"; do
  read -r scale checks <<<"$run"
  QT_SCALE_FACTOR=$scale tess_start_another
  tess_place 0 0
  for check in $checks; do
    $check
  done
  tess_log "scale $scale: $checks"
  tess_stop
done
