# shellcheck shell=bash
# End-to-end scenarios: the real editor in a private X server, driven with real clicks
# and keys, checked on screenshots and through the accessibility interface.
#
# A scenario sources this file, calls tess_setup, then tess_start, acts and checks.
# Every wait polls with a time-out; nothing sleeps a fixed time. Everything started here
# is ended, and the scenario's folder removed, when the scenario exits.
#
# Needs: Xvfb, openbox, xdotool, xwininfo, xprop, ImageMagick, xclip, dbus-daemon, at-spi2-core
# and python3-pyatspi (scripts/install-deps --test installs them).

set -euo pipefail

: "${TESS_BIN:?path of the tessarin program}"
TESS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TESS_TIMEOUT=${TESS_TIMEOUT:-30}   # seconds for each wait
TESS_APP="Atari Tessarin"          # the application's name on the accessibility bus
TESS_ROOT=""                       # the scenario's own folder
TESS_WORK=""                       # the editor's current folder, fresh for each start
TESS_PID=""                        # the editor's process
TESS_WIN=""                        # the editor's main window
_tess_pids=()

tess_log() { echo "[e2e $(date +%T)] $*" >&2; }

tess_fail() {
  echo "FAIL: $*" >&2
  if [[ -n "${DISPLAY:-}" && -n "$TESS_ROOT" ]]; then
    import -window root "$TESS_ROOT/failure.png" 2>/dev/null && cp "$TESS_ROOT/failure.png" \
      "${TMPDIR:-/tmp}/tessarin-e2e-failure-$$.png" 2>/dev/null &&
      echo "screen at the failure: ${TMPDIR:-/tmp}/tessarin-e2e-failure-$$.png" >&2
  fi
  [[ -n "$TESS_WORK" && -f "$TESS_WORK/tessarin.log" ]] && sed 's/^/  editor: /' "$TESS_WORK/tessarin.log" >&2
  exit 1
}

tess_cleanup() {
  local i
  for ((i = ${#_tess_pids[@]} - 1; i >= 0; i--)); do
    kill "${_tess_pids[i]}" 2>/dev/null || true
  done
  for ((i = ${#_tess_pids[@]} - 1; i >= 0; i--)); do
    wait "${_tess_pids[i]}" 2>/dev/null || true
  done
  # TESS_KEEP=1 keeps the scenario's folder (logs, screenshots, files) for a look afterwards.
  [[ -n "$TESS_ROOT" && -z "${TESS_KEEP:-}" ]] && rm -rf "$TESS_ROOT"
}

# tess_poll SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
tess_poll() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

_tess_file_filled() { [[ -s "$1" ]]; }

# tess_setup [--no-wm]: a private X server, session bus, accessibility bus and, unless
# told otherwise, a window manager, so windows have a real title bar and close box.
tess_setup() {
  TESS_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-e2e.XXXXXX")
  trap tess_cleanup EXIT
  trap 'exit 1' INT TERM

  # Without -noreset the server starts over when its last client leaves, as the
  # accessibility bus launcher does at once, and drops whoever connects meanwhile.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$TESS_ROOT/display" 2>"$TESS_ROOT/xvfb.log" &
  _tess_pids+=($!)
  tess_poll "$TESS_TIMEOUT" _tess_file_filled "$TESS_ROOT/display" || tess_fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$TESS_ROOT/display")"
  # The first key that xdotool sends switches the server's keyboard device; a window
  # manager already running then drops and takes again its key grabs, and a close key
  # arriving meanwhile goes to the window instead. One key before anyone is connected.
  xdotool key shift

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$TESS_ROOT/bus" 2>"$TESS_ROOT/dbus.log" &
  _tess_pids+=($!)
  tess_poll "$TESS_TIMEOUT" _tess_file_filled "$TESS_ROOT/bus" || tess_fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$TESS_ROOT/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$TESS_ROOT/atspi.log" 2>&1 &
  _tess_pids+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset QT_QPA_PLATFORM
  # A configuration folder of the scenario's own: nothing of the user's is read, and a
  # scenario can see what the editor writes there.
  export XDG_CONFIG_HOME="$TESS_ROOT/config"
  mkdir -p "$XDG_CONFIG_HOME"

  if [[ "${1:-}" != "--no-wm" ]]; then
    openbox --sm-disable >"$TESS_ROOT/openbox.log" 2>&1 &
    _tess_pids+=($!)
    tess_poll "$TESS_TIMEOUT" _tess_wm_ready || tess_fail "the window manager did not start"
  fi
}

_tess_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# A fresh folder for the editor to start in; empty, or a copy of the folder TESS_SEED names.
_tess_new_work() {
  TESS_WORK=$(mktemp -d "$TESS_ROOT/work.XXXXXX")
  if [[ -n "${TESS_SEED:-}" ]]; then cp -R "$TESS_SEED"/. "$TESS_WORK"/; fi
}

# tess_start [ARGUMENT...]: starts the editor in a fresh folder (see _tess_new_work) and
# waits for its main window; sets TESS_PID, TESS_WORK and TESS_WIN.
tess_start() {
  _tess_new_work
  (cd "$TESS_WORK" && exec "$TESS_BIN" "$@" >"$TESS_WORK/tessarin.log" 2>&1) &
  TESS_PID=$!
  _tess_pids+=("$TESS_PID")
  TESS_WIN=$(tess_wait_window '^Atari Tessarin v') || tess_fail "the main window did not appear"
  if _tess_wm_ready; then
    tess_poll "$TESS_TIMEOUT" _tess_framed "$TESS_WIN" || tess_fail "the main window got no frame"
  fi
  tess_poll "$TESS_TIMEOUT" tess_has_text "$(tess_title)" || tess_fail "the editor is not on the accessibility bus"
  tess_focus
}

_tess_framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; }

# tess_wait_window REGEX [SECONDS]: prints the id of the first mapped window whose title
# matches REGEX, once there is one.
tess_wait_window() {
  local regex=$1 limit=${2:-$TESS_TIMEOUT} id=""
  local deadline=$((SECONDS + limit))
  while :; do
    id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

_tess_no_window() { [[ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ]]; }
# tess_wait_no_window REGEX [SECONDS]: waits until no mapped window's title matches.
tess_wait_no_window() { tess_poll "${2:-$TESS_TIMEOUT}" _tess_no_window "$1"; }

tess_alive() { kill -0 "$TESS_PID" 2>/dev/null; }
_tess_gone() { ! tess_alive; }
# tess_wait_exit [SECONDS]: waits for the editor to end; sets TESS_STATUS to its exit status
# (and prints it). Call it in the scenario's own shell, not in $(...): a subshell cannot
# wait for the scenario's child.
TESS_STATUS=""
tess_wait_exit() {
  tess_poll "${1:-$TESS_TIMEOUT}" _tess_gone || return 1
  TESS_STATUS=0
  wait "$TESS_PID" || TESS_STATUS=$?
  echo "$TESS_STATUS"
}

tess_title() { xdotool getwindowname "${1:-$TESS_WIN}"; }

_tess_title_ends() { [[ "$(tess_title)" == *"$1" ]]; }
# tess_wait_title_end TEXT [SECONDS]: waits until the main window's caption ends with TEXT.
tess_wait_title_end() { tess_poll "${2:-$TESS_TIMEOUT}" _tess_title_ends "$1"; }

# tess_client_size [WINDOW]: "WIDTHxHEIGHT" of the window's client area.
tess_client_size() {
  xwininfo -id "${1:-$TESS_WIN}" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# tess_origin [WINDOW]: "X Y", the screen position of the client area's top-left pixel.
tess_origin() {
  xwininfo -id "${1:-$TESS_WIN}" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

tess_focus() {
  if _tess_wm_ready; then
    xdotool windowactivate --sync "${1:-$TESS_WIN}" >/dev/null 2>&1 || true
  else
    xdotool windowfocus --sync "${1:-$TESS_WIN}" >/dev/null 2>&1 || true
  fi
}

# tess_click X Y [BUTTON] [WINDOW]: clicks at a point of the window's client area
# (BUTTON 1 left, 2 middle, 3 right).
tess_click() {
  xdotool mousemove --window "${4:-$TESS_WIN}" "$1" "$2" click "${3:-1}"
}

# tess_press X Y [BUTTON] / tess_release [BUTTON]: presses a button at a point of the
# client area, and releases it wherever the pointer is then; moves in between (tess_move)
# make a drag that the scenario can check step by step.
tess_press() { xdotool mousemove --window "$TESS_WIN" "$1" "$2" mousedown "${3:-1}"; }
tess_release() { xdotool mouseup "${1:-1}"; }

# tess_click_screen X Y [BUTTON]: clicks at a point of the screen.
tess_click_screen() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

# tess_move X Y [WINDOW]: moves the pointer to a point of the client area.
tess_move() { xdotool mousemove --window "${3:-$TESS_WIN}" "$1" "$2"; }

# tess_drag X1 Y1 X2 Y2 [BUTTON]: presses at the first point, moves in steps to the
# second and releases there, as a hand would.
tess_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 button=${5:-1} i steps=8
  xdotool mousemove --window "$TESS_WIN" "$x1" "$y1" mousedown "$button"
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$TESS_WIN" $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
  done
  xdotool mouseup "$button"
}

# tess_key KEY...: key presses, in xdotool's names ("period", "shift+r", "ctrl+z").
tess_key() { xdotool key --clearmodifiers "$@"; }

# tess_type TEXT: types text into the focused control.
tess_type() { xdotool type --clearmodifiers --delay 20 "$1"; }

# tess_click_close_box [WINDOW]: clicks the close box in the window manager's title bar.
tess_click_close_box() {
  local win=${1:-$TESS_WIN} x y w top
  read -r x y < <(tess_origin "$win")
  w=$(tess_client_size "$win")
  w=${w%x*}
  top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
  # The theme puts the close box last in the title bar.
  tess_click_screen $((x + w - 9)) $((y - top / 2))
}

# tess_shot FILE [WINDOW]: a screenshot of the window's client area.
tess_shot() { import -window "${2:-$TESS_WIN}" "$1"; }

# tess_pixel X Y [FILE]: the colour at a point of the client area as RRGGBB, from FILE
# or from a fresh screenshot.
tess_pixel() {
  local file=${3:-}
  if [[ -z "$file" ]]; then
    file="$TESS_ROOT/pixel.png"
    tess_shot "$file"
  fi
  convert "$file" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 | tr 'a-f' 'A-F'
}

_tess_pixel_is() { [[ "$(tess_pixel "$1" "$2")" == "$3" ]]; }
_tess_pixel_is_not() { [[ "$(tess_pixel "$1" "$2")" != "$3" ]]; }
# tess_wait_pixel X Y RRGGBB [SECONDS] / tess_wait_pixel_not: waits for a colour at a
# point of the client area, or for any other colour there.
tess_wait_pixel() { tess_poll "${4:-$TESS_TIMEOUT}" _tess_pixel_is "$1" "$2" "$3"; }
tess_wait_pixel_not() { tess_poll "${4:-$TESS_TIMEOUT}" _tess_pixel_is_not "$1" "$2" "$3"; }

# tess_region_max X Y W H: the brightest channel value (0..255) within a rectangle of
# the client area; 0 when all of it is black.
tess_region_max() {
  local file="$TESS_ROOT/region.png"
  tess_shot "$file"
  convert "$file" -crop "${3}x${4}+${1}+${2}" +repage -colorspace RGB -separate -evaluate-sequence max \
    -format "%[fx:round(maxima*255)]" info:
}

_tess_a11y() { timeout 20 /usr/bin/python3 "$TESS_HERE/a11y.py" "$@"; }
# tess_has_text TEXT: whether a window of the editor shows a control or text named TEXT.
tess_has_text() { _tess_a11y has "$TESS_APP" "$1"; }
tess_wait_text() { tess_poll "${2:-$TESS_TIMEOUT}" tess_has_text "$1"; }
_tess_no_text() { ! tess_has_text "$1"; }
tess_wait_no_text() { tess_poll "${2:-$TESS_TIMEOUT}" _tess_no_text "$1"; }
# tess_click_text TEXT [BUTTON]: clicks the middle of the control named TEXT (a button's
# caption, say), found as assistive technology finds it.
tess_click_text() {
  local x y w h
  read -r x y w h < <(_tess_a11y extents "$TESS_APP" "$1") || tess_fail "no control named \"$1\""
  tess_click_screen $((x + w / 2)) $((y + h / 2)) "${2:-1}"
}
# tess_focused: the name of the editor's control that has the keyboard focus.
tess_focused() { _tess_a11y focused "$TESS_APP"; }
# tess_description NAME: the description of the control named NAME (for an image, the
# cell under its keyboard cursor).
tess_description() { _tess_a11y description "$TESS_APP" "$1"; }
_tess_description_is() { [[ "$(tess_description "$1" || true)" == "$2" ]]; }
# tess_wait_description NAME TEXT [SECONDS]: waits until the control describes itself so.
tess_wait_description() { tess_poll "${3:-$TESS_TIMEOUT}" _tess_description_is "$1" "$2"; }
# tess_dump: every accessible object of the editor, for writing and debugging scenarios.
tess_dump() { _tess_a11y dump "$TESS_APP"; }

# ---- pictures, files, more editors and the system clipboard ----

TESS_SOURCE=$(cd "$TESS_HERE/../.." && pwd)
TESS_PALETTE="$TESS_SOURCE/data/default.act"       # the palette the editor carries
TESS_SHARED=${TESS_SHARED:-$TESS_SOURCE/../shared/data}  # the reference data

# tess_differing FILE1 X1 Y1 FILE2 X2 Y2 W H: how many pixels of the two areas differ.
tess_differing() {
  convert "$1" -crop "${7}x${8}+$2+$3" +repage "$TESS_ROOT/a.png"
  convert "$4" -crop "${7}x${8}+$5+$6" +repage "$TESS_ROOT/b.png"
  compare -metric AE "$TESS_ROOT/a.png" "$TESS_ROOT/b.png" null: 2>&1 || true
}

# tess_view_settled BEFORE NOW: shoots the main window into NOW; true when its view agrees
# with the shot before (BEFORE), which NOW then replaces: a poll of it waits for a view
# that stays as it is.
tess_view_settled() {
  tess_shot "$2"
  [[ -f "$1" && "$(tess_differing "$1" 536 0 "$2" 536 0 640 416)" == 0 ]] && return 0
  cp "$2" "$1"
  return 1
}

# tess_expect_picture SHOT X Y W H PART...: whether an area of a screenshot shows the
# picture that the parts describe (see expect_picture.py); prints what differs.
tess_expect_picture() {
  /usr/bin/python3 "$TESS_HERE/expect_picture.py" "${@:1:5}" --palette "$TESS_PALETTE" "${@:6}"
}

_tess_expected_now() {
  tess_shot "$TESS_ROOT/picture.png" && tess_expect_picture "$TESS_ROOT/picture.png" "$@" 2>"$TESS_ROOT/picture.diff"
}
# tess_wait_expected X Y W H PART... : waits until an area of the window shows the picture
# that the parts describe; on a time-out prints what still differs and fails.
tess_wait_expected() {
  tess_poll "$TESS_TIMEOUT" _tess_expected_now "$@" && return 0
  sed 's/^/  /' "$TESS_ROOT/picture.diff" >&2
  return 1
}

# tess_start_another [ARGUMENT...]: starts one more editor, in a fresh folder of its own,
# beside those already running on the same X server; waits for its main window and sets
# TESS_PID, TESS_WORK and TESS_WIN to the new editor's (save the old ones first).
tess_start_another() {
  _tess_new_work
  (cd "$TESS_WORK" && exec "$TESS_BIN" "$@" >"$TESS_WORK/tessarin.log" 2>&1) &
  TESS_PID=$!
  _tess_pids+=("$TESS_PID")
  TESS_WIN=$(tess_wait_window_of "$TESS_PID" '^Atari Tessarin v') || tess_fail "the main window did not appear"
  if _tess_wm_ready; then
    tess_poll "$TESS_TIMEOUT" _tess_framed "$TESS_WIN" || tess_fail "the main window got no frame"
  fi
  tess_poll "$TESS_TIMEOUT" tess_has_text "$(tess_title)" || tess_fail "the editor is not on the accessibility bus"
  tess_focus
}

# tess_wait_window_of PID REGEX [SECONDS]: prints the id of the first mapped window of the
# process PID whose title matches REGEX, once there is one.
tess_wait_window_of() {
  local pid=$1 regex=$2 limit=${3:-$TESS_TIMEOUT} id=""
  local deadline=$((SECONDS + limit))
  while :; do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$regex" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# tess_stop: ends the current editor (the process this library started) and waits for it.
tess_stop() {
  kill "$TESS_PID" 2>/dev/null || true
  tess_wait_exit >/dev/null || tess_fail "the editor did not end"
}

_tess_place_now() {
  [[ "$(tess_origin "$1")" == "$2 $3" ]] && return 0
  # Asked again until it holds: the window manager may still be placing a new window.
  xdotool windowmove "$1" "$2" "$3" >/dev/null 2>&1 || true
  return 1
}
# tess_place X Y [WINDOW]: moves a window so that its client area starts at a point of the
# screen, and waits until it is there.
tess_place() {
  tess_poll "$TESS_TIMEOUT" _tess_place_now "${3:-$TESS_WIN}" "$1" "$2" ||
    tess_fail "the window did not move to $1, $2 (it is at $(tess_origin "${3:-$TESS_WIN}"))"
}

# tess_hex FILE OFFSET COUNT: COUNT bytes of a file from OFFSET, as upper-case hex digits.
tess_hex() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n' | tr 'a-f' 'A-F'; }

# tess_clipboard_text: what the system clipboard holds as text; fails when it holds none.
tess_clipboard_text() { timeout 10 xclip -selection clipboard -out 2>/dev/null; }

_tess_clipboard_is() { [[ "$(tess_clipboard_text || true)" == "$1" ]]; }
# tess_wait_clipboard TEXT [SECONDS]: waits until the system clipboard holds TEXT.
tess_wait_clipboard() { tess_poll "${2:-$TESS_TIMEOUT}" _tess_clipboard_is "$1"; }

# tess_set_clipboard TEXT: puts TEXT on the system clipboard from another program, which
# keeps serving it until someone else takes the clipboard (or the scenario ends).
tess_set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -quiet -in >/dev/null 2>&1 &
  _tess_pids+=($!)
  tess_wait_clipboard "$1" || tess_fail "the clipboard did not take the text"
}

# tess_answer_file_dialog TITLE PATH: in the file dialog titled TITLE that is opening,
# types PATH into the file name box once the dialog has the keyboard, accepts, and waits
# for the dialog to close.
tess_answer_file_dialog() {
  local dialog
  dialog=$(tess_wait_window "^$1\$") || tess_fail "no \"$1\" dialog"
  tess_activate "$dialog"
  tess_type "$2"
  tess_key Return
  tess_wait_no_window "^$1\$" || tess_fail "the \"$1\" dialog stayed open"
}

# tess_report_errors: from here on, a command that fails outside a test (which would end
# the scenario silently under set -e) fails it with the command and where it stood.
tess_report_errors() {
  set -E
  trap 'trap - ERR; tess_fail "\"$BASH_COMMAND\" failed (line $LINENO of ${BASH_SOURCE[0]##*/})"' ERR
}

_tess_has_focus() { [[ "$(xdotool getactivewindow 2>/dev/null || true)" == "$1" ]]; }
_tess_activate_now() {
  _tess_has_focus "$1" && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  return 1
}
# tess_activate [WINDOW]: gives a window the focus and waits until it has it, so that the
# keys that follow reach it.
tess_activate() {
  tess_poll "$TESS_TIMEOUT" _tess_activate_now "${1:-$TESS_WIN}" ||
    tess_fail "the window ${1:-$TESS_WIN} did not take the focus"
}

# ---- pictures as text, built and compared in the shell ----
# Beside expect_picture.py, for what it does not draw: grid marks left LUM by a one-cell
# repaint, the view's cells from screen codes, areas with pixels left unchecked.
# A picture is text, one pixel a line as RRGGBB, row by row, as tess_rect prints it; "*"
# marks a pixel left unchecked (a cursor frame, say). The makers below draw Graphics 0
# characters the way the editor does, from font bytes and palette colours.

# tess_rect X Y W H [FILE]: the colours of a rectangle of the client area, from FILE or a
# fresh screenshot, in one run of ImageMagick.
tess_rect() {
  local file=${5:-}
  if [[ -z "$file" ]]; then
    file="$TESS_ROOT/rect.png"
    tess_shot "$file"
  fi
  convert "$file" -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- |
    awk 'NR > 1 { for (i = 2; i <= NF; i++) if ($i ~ /^#/) { print toupper(substr($i, 2, 6)); break } }'
}

# tess_palette_color INDEX [FILE]: the RRGGBB of a hardware colour (0..255) in a palette
# file, by default the palette the editor carries.
tess_palette_color() { tess_hex "${2:-$TESS_PALETTE}" $((3 * $1)) 3; }

# tess_font_cells FILE [INVERSE]: the 128 characters of a font file (its first 1024 bytes)
# as the lines tess_glyph_picture reads, all normal (INVERSE 0, the default) or all inverse.
tess_font_cells() {
  head -c 1024 "$1" | od -An -v -tx1 -w8 | awk -v inv="${2:-0}" '{ print toupper($1 $2 $3 $4 $5 $6 $7 $8), inv }'
}

# tess_glyph_picture COLUMNS SCALE ON OFF: the picture of a block of characters read from
# stdin, one a line as "HEX16 INVERSE" (16 hexadecimal digits, top row first; INVERSE 0 or
# 1), row by row, COLUMNS characters a row. Each pixel is a SCALE × SCALE square, set
# pixels ON and clear ones OFF, the two swapped in an inverse character.
tess_glyph_picture() {
  awk -v cols="$1" -v s="$2" -v on="$3" -v off="$4" '
    function nibble(c) { return index("0123456789ABCDEF", toupper(c)) - 1 }
    { for (r = 0; r < 8; r++) bytes[NR - 1, r] = 16 * nibble(substr($1, 2 * r + 1, 1)) + nibble(substr($1, 2 * r + 2, 1))
      inv[NR - 1] = $2 + 0 }
    END {
      rows = int((NR + cols - 1) / cols)
      for (cr = 0; cr < rows; cr++)
        for (r = 0; r < 8; r++) {
          line = ""
          for (c = 0; c < cols; c++) {
            n = cr * cols + c
            for (p = 0; p < 8; p++) {
              bit = int(bytes[n, r] / 2 ^ (7 - p)) % 2
              color = (bit != inv[n]) ? on : off
              for (k = 0; k < s; k++) line = line (line == "" ? "" : "\n") color
            }
          }
          for (k = 0; k < s; k++) print line
        }
    }'
}

# tess_codes_picture FONT COLUMNS ON OFF: screen codes (0..255 in decimal, one a line, row
# by row, COLUMNS a row) read from stdin, as the view shows them on lines of that font
# (its first 1024 bytes): each pixel 2 × 2, codes 128..255 in inverse video.
tess_codes_picture() {
  awk 'NR == FNR { hex[NR - 1] = $1; next } { print hex[$1 % 128], ($1 >= 128 ? 1 : 0) }' \
    <(tess_font_cells "$1") - | tess_glyph_picture "$2" 2 "$3" "$4"
}

# tess_grid_picture HEX16 LUM BAK [X,Y...]: the editing grid showing a character in
# Graphics 0: 20 × 20 squares with a white mark in each top-left pixel, except the cells
# X,Y given, whose mark is LUM (a cell drawn on its own since the last whole redraw).
tess_grid_picture() {
  local hex=$1 lum=$2 bak=$3
  shift 3
  echo "$hex 0" | tess_glyph_picture 1 20 "$lum" "$bak" |
    awk -v lum="$lum" -v marked=" $* " '{
      i = NR - 1; x = i % 160; y = int(i / 160)
      if (x % 20 == 0 && y % 20 == 0) print (index(marked, " " x / 20 "," y / 20 " ") ? lum : "FFFFFF")
      else print
    }'
}

# tess_map_picture FONT1 FONT2 LUM BAK: the whole font map in Graphics 0 for two font files
# (their first 1024 bytes each): font 1, its inverse forms, font 2, its inverse forms.
tess_map_picture() {
  { tess_font_cells "$1" 0; tess_font_cells "$1" 1; tess_font_cells "$2" 0; tess_font_cells "$2" 1; } |
    tess_glyph_picture 32 2 "$3" "$4"
}

# tess_mask_frame WIDTH X Y: copies a picture WIDTH pixels wide from stdin to stdout with
# the pixels of a cursor frame (a 20 × 20 ring, 2 pixels thick, its top-left corner at X, Y
# of the picture) left unchecked.
tess_mask_frame() {
  awk -v w="$1" -v fx="$2" -v fy="$3" '{
    i = NR - 1; x = i % w - fx; y = int(i / w) - fy
    if (x >= 0 && x < 20 && y >= 0 && y < 20 && (x < 2 || x >= 18 || y < 2 || y >= 18)) print "*"
    else print
  }'
}

# tess_picture_diff X Y W H PICTURE [FILE]: silent when a rectangle of the client area (in
# FILE or a fresh screenshot) shows the picture in the file PICTURE; otherwise prints how
# many pixels differ and the first of them, and returns 1.
tess_picture_diff() {
  tess_rect "$1" "$2" "$3" "$4" "${6:-}" | awk -v x0="$1" -v y0="$2" -v w="$3" -v n=$(($3 * $4)) '
    NR == FNR { want[FNR] = $0; next }
    { got = FNR
      if (want[FNR] != "*" && want[FNR] != $0) {
        if (!bad++) first = sprintf("(%d, %d) is %s, not %s", x0 + (FNR - 1) % w, y0 + int((FNR - 1) / w), $0, want[FNR])
      } }
    END {
      if (got != n) { printf "%d pixels read of %d\n", got, n; exit 1 }
      if (bad) { printf "%d pixels differ; the first at %s\n", bad, first; exit 1 }
    }' "$5" -
}

# tess_wait_picture X Y W H PICTURE [SECONDS]: waits until a rectangle of the client area
# shows the picture; on time-out prints how it differs and returns 1.
tess_wait_picture() {
  local deadline=$((SECONDS + ${6:-$TESS_TIMEOUT})) diff="$TESS_ROOT/picture.diff"
  until tess_picture_diff "$1" "$2" "$3" "$4" "$5" >"$diff"; do
    if ((SECONDS >= deadline)); then
      sed 's/^/  /' "$diff" >&2
      return 1
    fi
    sleep 0.1
  done
}

# tess_wait_file_equal FILE EXPECTED [SECONDS]: waits until FILE exists with exactly the
# bytes of the file EXPECTED; on time-out prints the first difference and returns 1.
tess_wait_file_equal() {
  if ! tess_poll "${3:-$TESS_TIMEOUT}" cmp -s "$1" "$2"; then
    cmp "$1" "$2" >&2 || true
    return 1
  fi
}
