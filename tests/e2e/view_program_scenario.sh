#!/usr/bin/env bash
# The view as an Atari program, from the keyboard: Ctrl+R starts the user's emulator (a
# stand-in that writes down what it was given) with a private file that goes when the editor
# is quit, Ctrl+E saves the same program where the user says, and an emulator that is
# missing, fails or was never named is reported.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

# The stand-ins are found in PATH, as an installed emulator is.
mkdir -p "$TESS_ROOT/bin" "$TESS_ROOT/saved" "$TESS_ROOT/tmp"
cat >"$TESS_ROOT/bin/stand-in" <<'SCRIPT'
#!/bin/sh
# Writes down its arguments, one a line, a copy of the file it was given last, and the
# modes of that file and of its folder; the arguments last, once the rest is there.
out="$STAND_IN_OUT"
for last; do :; done
cp "$last" "$out/emulator.xex"
stat -c '%a' "$last" "$(dirname "$last")" >"$out/emulator.modes"
printf '%s\n' "$@" >"$out/emulator.args.tmp"
mv "$out/emulator.args.tmp" "$out/emulator.args"
SCRIPT
printf '#!/bin/sh\nexit 3\n' >"$TESS_ROOT/bin/failing-emulator"
chmod +x "$TESS_ROOT/bin/stand-in" "$TESS_ROOT/bin/failing-emulator"
export PATH="$TESS_ROOT/bin:$PATH" STAND_IN_OUT="$TESS_ROOT" TMPDIR="$TESS_ROOT/tmp"
unset TESSARIN_EMULATOR

_started() { [[ -s "$TESS_ROOT/emulator.args" ]]; }

tess_start --emulator "stand-in -run"
tess_key ctrl+r
tess_poll "$TESS_TIMEOUT" _started || tess_fail "Ctrl+R started no emulator"
mapfile -t args <"$TESS_ROOT/emulator.args"
program=${args[1]:-}
[[ ${#args[@]} == 2 && ${args[0]} == "-run" && $program == "$TMPDIR"/tessarin-*/view-1.xex ]] ||
  tess_fail "the emulator was given: ${args[*]}"
[[ "$(tr '\n' ' ' <"$TESS_ROOT/emulator.modes")" == "600 700 " ]] ||
  tess_fail "the program's file and folder have the modes $(cat "$TESS_ROOT/emulator.modes")"
[[ "$(tess_hex "$TESS_ROOT/emulator.xex" 0 2)" == "FFFF" ]] || tess_fail "the emulator got no binary load file"
tess_log "Ctrl+R: stand-in -run $program"

# Ctrl+E saves the same program; the save dialog adds the extension.
tess_key ctrl+e
tess_answer_file_dialog "Save As" "$TESS_ROOT/saved/view"
tess_wait_file_equal "$TESS_ROOT/saved/view.xex" "$TESS_ROOT/emulator.xex" ||
  tess_fail "Ctrl+E did not save the program the emulator was given"
tess_log "Ctrl+E: saved/view.xex"

tess_click_text "Quit"
tess_wait_text "Are you sure you wanna quit?" || tess_fail "Quit did not ask"
tess_click_text "Yes"
tess_wait_exit >/dev/null || tess_fail "Yes did not end the editor"
# (Qt keeps a runtime folder of its own there too.)
leftovers=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'tessarin-*')
[[ ! -e "$(dirname "$program")" && -z "$leftovers" ]] || tess_fail "the program's folder outlived the editor: $leftovers"
tess_log "the private folder went with the editor"

# Ended from outside (a kill, a logout, Ctrl+C in its terminal), the editor still takes its
# folder with it, and ends as the signal ends a program. A job a script starts in the
# background ignores Ctrl+C, and so does the editor then: for SIGINT it is started as a
# terminal starts it.
cat >"$TESS_ROOT/bin/as-from-a-terminal" <<SCRIPT
#!/bin/sh
exec env --default-signal=INT "$TESS_BIN" "\$@"
SCRIPT
chmod +x "$TESS_ROOT/bin/as-from-a-terminal"
editor=$TESS_BIN
for signal in TERM HUP INT; do
  [[ $signal == INT ]] && TESS_BIN="$TESS_ROOT/bin/as-from-a-terminal"
  rm -f "$TESS_ROOT/emulator.args"
  tess_start --emulator "stand-in -run"
  tess_key ctrl+r
  tess_poll "$TESS_TIMEOUT" _started || tess_fail "Ctrl+R started no emulator"
  program=$(sed -n 2p "$TESS_ROOT/emulator.args")
  [[ -e $program ]] || tess_fail "no program file before SIG$signal"
  kill -s "$signal" "$TESS_PID"
  tess_wait_exit >/dev/null || tess_fail "SIG$signal did not end the editor"
  [[ $TESS_STATUS == $((128 + $(kill -l "$signal"))) ]] || tess_fail "SIG$signal: exit status $TESS_STATUS"
  leftovers=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'tessarin-*')
  [[ ! -e "$(dirname "$program")" && -z "$leftovers" ]] || tess_fail "SIG$signal left the folder: $leftovers"
done
TESS_BIN=$editor
tess_log "SIGTERM, SIGHUP and SIGINT end the editor with its folder removed"

# TESSARIN_EMULATOR names the emulator when the option does not; what goes wrong is said.
_reported() {
  tess_wait_text "$1" || tess_fail "no message \"$1\""
  tess_click_text "OK"
  tess_wait_no_text "$1" || tess_fail "the message stayed after OK"
}
export TESSARIN_EMULATOR="tessarin-no-such-emulator -run"
tess_start
tess_key ctrl+r
_reported "The emulator \"tessarin-no-such-emulator -run\" could not be started: No such file or directory."
tess_stop
export TESSARIN_EMULATOR="failing-emulator"
tess_start
tess_key ctrl+r
_reported "The emulator \"failing-emulator\" ended with exit status 3."
tess_stop
unset TESSARIN_EMULATOR
tess_start
tess_key ctrl+r
_reported "No emulator is named. Start the editor with --emulator COMMAND or set TESSARIN_EMULATOR, for example to \"atari800 -run\"."
tess_log "missing, failing and unnamed emulators are reported"
