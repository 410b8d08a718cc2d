#!/usr/bin/env bash
# Without a display the editor says what to do, on standard error, and exits with 1,
# before it writes anything; with the offscreen platform it starts all the same; and an X
# server that starts over when its last client leaves takes the editor's window.
source "$(dirname "$0")/lib.sh"

quiet=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-nodisplay.XXXXXX")
trap 'rm -rf "$quiet"' EXIT
said="tessarin: cannot open the display; set DISPLAY, or use tessarin-cli for work without a window"
# bare VARIABLE=VALUE...: the editor in an empty folder with no display of any kind but
# what the arguments give; prints its exit status.
bare() {
  local status=0
  (cd "$quiet" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$TESS_BIN" a.fnt \
    >"$quiet/.out" 2>"$quiet/.err") || status=$?
  echo "$status"
}
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(1); time.sleep(600)' "$quiet/.compositor" &
compositor=$!
trap 'kill $compositor 2>/dev/null; rm -rf "$quiet"' EXIT
tess_poll 10 test -S "$quiet/.compositor" || tess_fail "the stand-in compositor's socket did not appear"
for environment in "" "DISPLAY=:59999" "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=$quiet/.compositor"; do
  # shellcheck disable=SC2086  # the words are the variables
  status=$(bare $environment)
  [[ "$status" == 1 ]] || tess_fail "[$environment]: exit status $status, standard error: $(cat "$quiet/.err")"
  [[ "$(cat "$quiet/.err")" == "$said" && ! -s "$quiet/.out" ]] ||
    tess_fail "[$environment]: said \"$(cat "$quiet/.err")\" and \"$(cat "$quiet/.out")\""
  [[ -z "$(ls -A "$quiet" | grep -v '^\.')" ]] || tess_fail "[$environment]: wrote $(ls -A "$quiet")"
done
tess_log "no display: \"$said\", status 1, nothing written"

# The offscreen platform needs no display: the start runs and reports the missing font.
(cd "$quiet" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$TESS_BIN" >"$quiet/.log" 2>&1) &
offscreen=$!
tess_poll "$TESS_TIMEOUT" test -s "$quiet/Default.fnt" || tess_fail "offscreen: no start ($(cat "$quiet/.log"))"
kill -0 "$offscreen" || tess_fail "offscreen: the editor ended"
kill "$offscreen"
wait "$offscreen" 2>/dev/null || true
tess_log "QT_QPA_PLATFORM=offscreen starts without a display"

# An X server without -noreset starts over when its last client leaves: the look for the
# display must not be that client, or the toolkit's connection is dropped (an abort).
TESS_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-e2e.XXXXXX")
trap 'kill $compositor 2>/dev/null; rm -rf "$quiet"; tess_cleanup' EXIT
for run in 1 2 3 4 5; do
  rm -f "$TESS_ROOT/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$TESS_ROOT/display" 2>"$TESS_ROOT/xvfb.log" &
  server=$!
  _tess_pids+=("$server")
  tess_poll "$TESS_TIMEOUT" _tess_file_filled "$TESS_ROOT/display" || tess_fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$TESS_ROOT/display")"
  _tess_new_work
  (cd "$TESS_WORK" && exec "$TESS_BIN" >"$TESS_WORK/tessarin.log" 2>&1) &
  TESS_PID=$!
  _tess_pids+=("$TESS_PID")
  # Looked for only once the editor holds its connection (its start has written the stock
  # font): each look is a client of its own, and one that left before the editor came
  # would have the server start over under the editor's feet, the very thing tried here.
  tess_poll "$TESS_TIMEOUT" test -s "$TESS_WORK/Default.fnt" || tess_fail "run $run: no start ($(cat "$TESS_WORK/tessarin.log"))"
  tess_wait_window '^Atari Tessarin v' >/dev/null || tess_fail "run $run: no main window ($(cat "$TESS_WORK/tessarin.log"))"
  tess_alive || tess_fail "run $run: the editor ended"
  tess_stop
  kill "$server"
  wait "$server" 2>/dev/null || true
done
tess_log "a bare X server that resets took the editor's window five times"
