#!/usr/bin/env bash
# Files dragged from another program and dropped on the editor at a scale of 2: the drop
# is placed by the pointer's device pixel as a click is (the last device pixel row of font
# 1's rows of the font map loads font 1, the next one font 2), and a file address naming
# this machine ("file://localhost/...") opens its file.
source "$(dirname "$0")/lib.sh"
: "${TESS_DRAG:?path of the drag source}"
tess_setup
tess_report_errors

fonts="$TESS_ROOT/fonts"
mkdir -p "$fonts"
head -c 1024 /dev/urandom >"$fonts/one.fnt"
head -c 1024 /dev/urandom >"$fonts/two.fnt"

# drop URL X Y DY: drags URL from a drag source to a point of the editor's client area (in
# device pixels), the last steps from DY pixels below it (above where negative), and lets
# go there once the editor has taken the drag. A source reports the pointer's place only
# while the target keeps up, so the drop's own point may be one of those last steps: they
# lie on the side that a drop not placed by the pointer would take.
drop() {
  local log="$TESS_ROOT/drag.log" source_pid source
  : >"$log"
  "$TESS_DRAG" "$1" >"$log" 2>&1 &
  source_pid=$!
  _tess_pids+=("$source_pid")
  source=$(tess_wait_window_of "$source_pid" '^drag source$') || tess_fail "no drag source"
  tess_place 1450 930 "$source"
  xdotool mousemove --window "$source" 30 30 mousedown 1
  # A hand's way over: a few steps out of the source, then over the editor to the point.
  local step
  for step in 40 60 90; do xdotool mousemove --window "$source" "$step" "$step"; done
  for step in 4 3 2 1; do xdotool mousemove --window "$TESS_WIN" "$2" $(($3 + $4 * step)); done
  xdotool mousemove --window "$TESS_WIN" "$2" "$3"
  tess_poll 10 grep -q '^accepted$' "$log" || tess_fail "the editor did not take the drag of $1"
  xdotool mouseup 1
  tess_poll 10 grep -q '^copy$' "$log" || tess_fail "the drop of $1 did not end as a copy: $(cat "$log")"
  # The editor reads the file's address from the source after the drop ended there: the
  # source goes once the editor has shown what it did.
  DRAG_PID=$source_pid
}

QT_SCALE_FACTOR=2 tess_start_another
tess_place 0 0
# The font map starts at y 208, font 2's rows at 336: device rows 671 and 672 at a scale of 2.
drop "file://$fonts/one.fnt" 200 671 4
_font_one_loaded() { [[ "$(tess_title)" == *" - one.fnt/"* ]]; }
tess_poll "$TESS_TIMEOUT" _font_one_loaded ||
  tess_fail "the last device pixel row of font 1's rows did not load font 1: \"$(tess_title)\""
kill "$DRAG_PID"
drop "file://localhost$fonts/two.fnt" 200 672 -4
tess_wait_title_end " - one.fnt/two.fnt" || tess_fail "file://localhost did not load font 2: \"$(tess_title)\""
kill "$DRAG_PID"
tess_has_text "Cannot open file" && tess_fail "a message: $(tess_dump | grep -m1 'Cannot')"
tess_log "drops at a scale of 2 placed by the device pixel; file://localhost taken"
