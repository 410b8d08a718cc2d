#!/usr/bin/env bash
# Started as the desktop menu starts it, by the entry's own Exec line, in the home folder:
# the editor keeps its default files in ~/.local/share/atari-tessarin, made open to the
# user alone, and leaves the rest of the home folder as it was; its file dialogs open in
# the home folder, and a file the desktop hands it is opened by its full name.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

entry="$TESS_SOURCE/packaging/io.github.ataritessarin.Tessarin.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n "$exec_line" ]] || tess_fail "$entry has no Exec line"
home="$TESS_ROOT/home"
mkdir "$home"
data="$home/.local/share/atari-tessarin"

# desktop_start [FILE]: runs the Exec line as a launcher does, "%f" the file or nothing,
# the program found on the PATH, in the home folder; waits for the main window.
desktop_start() {
  local words=() word
  read -ra exec_words <<<"$exec_line"
  for word in "${exec_words[@]}"; do
    case "$word" in
      %f) (($# == 0)) || words+=("$1") ;;
      %%) words+=("%") ;;
      %*) tess_fail "the Exec line has $word, which this scenario does not expand" ;;
      *) words+=("$word") ;;
    esac
  done
  # What the desktop sets: HOME, no XDG_DATA_HOME (the editor works out its default). The
  # toolkit's own caches go where the rest of the scenario's files are.
  (cd "$home" && exec env -u XDG_DATA_HOME HOME="$home" XDG_CACHE_HOME="$TESS_ROOT/cache" \
    PATH="$(dirname "$TESS_BIN"):$PATH" "${words[@]}" >"$TESS_ROOT/desktop.log" 2>&1) &
  TESS_PID=$!
  _tess_pids+=("$TESS_PID")
  TESS_WIN=$(tess_wait_window_of "$TESS_PID" '^Atari Tessarin v') ||
    tess_fail "the main window did not appear ($(cat "$TESS_ROOT/desktop.log"))"
  tess_poll "$TESS_TIMEOUT" _tess_framed "$TESS_WIN" || tess_fail "the main window got no frame"
  tess_poll "$TESS_TIMEOUT" tess_has_text "$(tess_title)" || tess_fail "the editor is not on the accessibility bus"
  tess_focus
}
# Everything in the home folder, with the modes of the folders.
home_listing() { find "$home" -mindepth 1 \( -type d -printf '%P/ %m\n' \) -o \( -printf '%P\n' \) | sort; }
expected_home=".local/ 700
.local/share/ 700
.local/share/atari-tessarin/ 700
.local/share/atari-tessarin/Default.fnt
.local/share/atari-tessarin/default.atrview
.local/share/atari-tessarin/tovi.act"

desktop_start
[[ "$(tess_title)" == *" - Default.fnt/Default.fnt" ]] || tess_fail "caption \"$(tess_title)\""
[[ "$(home_listing)" == "$expected_home" ]] || tess_fail "the home folder holds
$(home_listing)"
cmp "$data/Default.fnt" "$TESS_SHARED/atari-os.fnt" || tess_fail "the stock font is not the standard set"
cmp "$data/tovi.act" "$TESS_PALETTE" || tess_fail "tovi.act is not the editor's palette"
# The dialogs open where the editor was started, not in its data folder.
tess_click_text "Load 1"
tess_wait_window '^Open$' >/dev/null || tess_fail "Load 1 showed no dialog"
tess_wait_text "$home" || tess_fail "the dialog did not open in the home folder"
tess_key Escape
tess_wait_no_window '^Open$' || tess_fail "the dialog stayed open"
tess_stop
[[ "$(home_listing)" == "$expected_home" ]] || tess_fail "after the dialog the home folder holds
$(home_listing)"
tess_log "the menu's start keeps its files in $data"

# A file handed over by the desktop, from another folder.
mkdir "$TESS_ROOT/fonts"
cp "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$TESS_ROOT/fonts/gothic.fnt"
cat "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$TESS_SHARED/atari-os.fnt" >"$TESS_ROOT/expected.fn2"
desktop_start "$TESS_ROOT/fonts/gothic.fnt"
[[ "$(tess_title)" == *" - gothic.fnt/(not saved)" ]] || tess_fail "caption \"$(tess_title)\""
tess_move 300 100
tess_wait_expected 2 208 512 256 "map:$TESS_ROOT/expected.fn2@2,208" "frame:20,20,FF0000@0,206" ||
  tess_fail "the font map does not show the file handed over"
tess_stop
[[ "$(home_listing)" == "$expected_home" ]] || tess_fail "after a start with a file the home folder holds
$(home_listing)"
tess_log "the file handed over opened; the home folder holds only the data folder"
