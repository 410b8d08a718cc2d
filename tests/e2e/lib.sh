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
  [[ -n "$TESS_ROOT" ]] && rm -rf "$TESS_ROOT"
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

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$TESS_ROOT/bus" 2>"$TESS_ROOT/dbus.log" &
  _tess_pids+=($!)
  tess_poll "$TESS_TIMEOUT" _tess_file_filled "$TESS_ROOT/bus" || tess_fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$TESS_ROOT/bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$TESS_ROOT/atspi.log" 2>&1 &
  _tess_pids+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset QT_QPA_PLATFORM

  if [[ "${1:-}" != "--no-wm" ]]; then
    openbox --sm-disable >"$TESS_ROOT/openbox.log" 2>&1 &
    _tess_pids+=($!)
    tess_poll "$TESS_TIMEOUT" _tess_wm_ready || tess_fail "the window manager did not start"
  fi
}

_tess_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# tess_start [ARGUMENT...]: starts the editor in a fresh empty folder and waits for its
# main window; sets TESS_PID, TESS_WORK and TESS_WIN.
tess_start() {
  TESS_WORK=$(mktemp -d "$TESS_ROOT/work.XXXXXX")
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
# tess_dump: every accessible object of the editor, for writing and debugging scenarios.
tess_dump() { _tess_a11y dump "$TESS_APP"; }

# ---- pictures, files, more editors and the system clipboard ----

TESS_SOURCE=$(cd "$TESS_HERE/../.." && pwd)
TESS_PALETTE="$TESS_SOURCE/data/default.act"       # the palette the editor carries
TESS_SHARED=${TESS_SHARED:-$TESS_SOURCE/../shared/data}  # the reference data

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

# tess_start_another [ARGUMENT...]: starts one more editor, in a fresh empty folder of its
# own, beside those already running on the same X server; waits for its main window and
# sets TESS_PID, TESS_WORK and TESS_WIN to the new editor's (save the old ones first).
tess_start_another() {
  TESS_WORK=$(mktemp -d "$TESS_ROOT/work.XXXXXX")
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
