#!/usr/bin/env bash
# A screen reader tells the pictures apart: each is found by a name a person understands,
# not by its object name; what is hidden (the MegaCopy previews, the frames, the recolour
# lists, the banner once it has gone) is not there to be read, and comes into the tree,
# with the reader told so, when it shows.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
tess_start
tess_move 300 100  # off the view, whose pointer frame would show

for name in "Font map" "Editing grid" "View" "Line fonts" "Colour registers" "Drawing colour 1" \
  "Drawing colour 2" "Active colour" "About Atari Tessarin" "Font map selection frame"; do
  tess_has_text "$name" || tess_fail "no object named \"$name\""
done
for name in I_fn i_ch i_view i_chset i_col Ic1 Ic2 i_actcol i_abo Shape1 ImageMegacopy \
  "Font map paste preview" "View paste preview" "Font map pointer frame" "View selection frame" \
  "View pointer frame" "Recolour lists" "Recolour colour 1" "Recolour swatch 1"; do
  tess_has_text "$name" && tess_fail "\"$name\" is there to be read"
done
tess_wait_no_text "About Atari Tessarin" 15 || tess_fail "the banner is read after it has gone"
tess_log "the pictures by their names; nothing hidden read"

# The recolour lists come and go with the button beside "Recolor" (in Graphics 12), and
# a reader that keeps the tree is told of each. It is told only once the bus has told the
# editor that someone listens, so the lists are shown until the first word arrives.
tess_click_text "Change GFX"
_tess_a11y_listen() { exec /usr/bin/python3 "$TESS_HERE/a11y.py" children "$TESS_APP"; }
_tess_a11y_listen >"$TESS_ROOT/children.log" 2>&1 &
_tess_pids+=($!)
tess_poll "$TESS_TIMEOUT" grep -q '^listening$' "$TESS_ROOT/children.log" || tess_fail "the listener did not start"
told() { grep -qx "$1" "$TESS_ROOT/children.log"; }
deadline=$((SECONDS + TESS_TIMEOUT))
until told "add Recolour lists"; do
  ((SECONDS < deadline)) || tess_fail "nobody was told of the recolour lists: $(cat "$TESS_ROOT/children.log")"
  tess_click_text "Show or hide the recolour lists"
  tess_wait_text "Recolour colour 1" || tess_fail "the recolour lists are not read when shown"
  tess_poll 2 told "add Recolour lists" && break
  tess_click_text "Show or hide the recolour lists"
  tess_wait_no_text "Recolour colour 1" || tess_fail "the recolour lists are read when hidden"
done
for name in "Recolour colour 1" "Recolour colour 2" "Recolour swatch 1" "Recolour swatch 2"; do
  tess_has_text "$name" || tess_fail "no object named \"$name\" in the recolour lists"
done
tess_click_text "Show or hide the recolour lists"
tess_wait_no_text "Recolour colour 1" || tess_fail "the recolour lists are read after they have gone"
tess_poll "$TESS_TIMEOUT" told "remove Recolour lists" || tess_fail "nobody was told the recolour lists went"
tess_log "the recolour lists came and went, and a listener was told"

# A MegaCopy paste: its preview and frame are read where they show, over the font map,
# then over the view.
tess_set_clipboard '{"width":"1","height":"1","chars":"21","data":"0000000000000000"}'
tess_click_text "Mega Copy"
tess_activate
tess_key ctrl+v
tess_move $((2 + 16 * 10 + 8)) $((208 + 16 * 2 + 8))
tess_wait_text "Font map paste preview" || tess_fail "the map's paste preview is not read while it shows"
tess_has_text "Font map pointer frame" || tess_fail "the map's paste frame is not read while it shows"
tess_has_text "View paste preview" && tess_fail "the view's paste preview is read while hidden"
tess_move $((536 + 16 * 5 + 8)) $((16 * 12 + 8))
tess_wait_text "View paste preview" || tess_fail "the view's paste preview is not read while it shows"
tess_has_text "View pointer frame" || tess_fail "the view's paste frame is not read while it shows"
tess_has_text "Font map paste preview" && tess_fail "the map's paste preview is read after it has gone"

# The colour picker's pictures.
tess_click_text "Mega Copy"
tess_click 497 72  # PF1 on the colour panel
picker=$(tess_wait_window_of "$TESS_PID" '^AtariColorSelector$') || tess_fail "the colour picker did not open"
tess_wait_text "Palette colours" || tess_fail "the picker's grid is not read by its name"
tess_has_text "Chosen colour" || tess_fail "the picker's chosen colour is not read by its name"
tess_click_close_box "$picker"
tess_wait_no_window '^AtariColorSelector$' || tess_fail "the picker stayed open"
tess_log "the paste preview and the picker's pictures are read by their names"
