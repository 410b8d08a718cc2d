#!/usr/bin/env bash
# The palette of the session: "tessarin --palette pal" draws the font map and the colour
# panel in the PAL machine's colours (tovi.act, written as ever, is not what it draws
# with); the colour picker's Palette box switches to NTSC and to a file chosen in the real
# file dialog, and the main window follows when the picker closes.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
pal="$TESS_SOURCE/data/pal.act"
ntsc="$TESS_SOURCE/data/default.act"
# Registers with a hue, where the two machines' colours differ: BAK $94, LUM $9A.
sed 's/"colors":"0E0028CA9446"/"colors":"9A9428CA9446"/' "$TESS_SOURCE/data/default.atrview" >"$TESS_ROOT/scene.atrview"
grep -q '"colors":"9A9428CA9446"' "$TESS_ROOT/scene.atrview" || tess_fail "the scene's registers were not set"
cat "$TESS_SHARED/atari-os.fnt" "$TESS_SHARED/atari-os.fnt" >"$TESS_ROOT/both.fn2"
python3 -c 'import sys; sys.stdout.buffer.write(bytes(c for n in range(256) for c in (255 - n, n, n // 2)))' \
  >"$TESS_ROOT/mine.act"
map=(2 208 512 256 --lum 9A --bak 94 "map:$TESS_ROOT/both.fn2@2,208" "frame:20,20,FF0000@0,206")
pf0=(457 72)  # inside the colour panel's PF0 swatch, clear of its label
pf1=(497 72)

# The map and the panel in the palette shown, whose file is TESS_PALETTE.
shows() {
  tess_move 300 100
  tess_wait_expected "${map[@]}" || tess_fail "$1: the font map is not drawn in its colours"
  tess_wait_pixel "${pf0[@]}" "$(tess_palette_color 0x28)" ||
    tess_fail "$1: PF0 shows $(tess_pixel "${pf0[@]}"), not $(tess_palette_color 0x28)"
  tess_wait_pixel "${pf1[@]}" "$(tess_palette_color 0xCA)" || tess_fail "$1: PF1 shows $(tess_pixel "${pf1[@]}")"
}
# Opens the picker from the PF1 swatch and chooses ITEM in its Palette box; leaves it open.
choose() {
  tess_click "${pf1[@]}"
  picker=$(tess_wait_window '^AtariColorSelector$') || tess_fail "the colour picker did not open"
  tess_activate "$picker"
  tess_click $((159 + 50)) $((20 + 12)) 1 "$picker"
  tess_wait_text "$1" || tess_fail "the Palette box did not open"
  tess_click_text "$1"
}
# Whether the picker's cell of colour $28 (row 2, column 4) has that colour of the palette
# file PALETTE.
grid_shows() {
  import -window "$picker" "$TESS_ROOT/picker.png"
  [[ "$(tess_pixel $((8 + 16 * 4 + 8)) $((16 * 2 + 8)) "$TESS_ROOT/picker.png")" == "$(tess_palette_color 0x28 "$1")" ]]
}
close_picker() {
  tess_click_close_box "$picker"
  tess_wait_no_window '^AtariColorSelector$' || tess_fail "the picker stayed open"
}

# A palette that cannot be had is the command line's fault: told on standard error, before
# any window or file, with exit status 1 (2 for no palette at all).
head -c 700 "$pal" >"$TESS_ROOT/short.act"
refused() {  # STATUS TEXT ARGUMENT...
  local status=$1 text=$2 got=0
  shift 2
  mkdir -p "$TESS_ROOT/refused"
  (cd "$TESS_ROOT/refused" && "$TESS_BIN" "$@" >"$TESS_ROOT/refused.out" 2>"$TESS_ROOT/refused.err") || got=$?
  [[ $got == "$status" ]] || tess_fail "tessarin $*: exit status $got ($(cat "$TESS_ROOT/refused.err"))"
  grep -qF -- "$text" "$TESS_ROOT/refused.err" || tess_fail "tessarin $*: said \"$(cat "$TESS_ROOT/refused.err")\""
  [[ -z "$(ls -A "$TESS_ROOT/refused")" ]] || tess_fail "tessarin $*: wrote $(ls -A "$TESS_ROOT/refused")"
}
refused 1 "tessarin: Cannot open file" --palette "$TESS_ROOT/missing.act"
refused 1 "tessarin: Palette load error: short.act holds 700 of the 768 bytes of a palette." --palette "$TESS_ROOT/short.act"
refused 2 "--palette needs ntsc, pal or a palette file" --palette
tess_wait_no_window '^Atari Tessarin v' 1 || tess_fail "a refused start showed a window"

tess_start --palette pal "$TESS_ROOT/scene.atrview"
[[ "$(tess_hex "$TESS_WORK/tovi.act" 0 768)" == "$(tess_hex "$ntsc" 0 768)" ]] || tess_fail "tovi.act is not the NTSC palette"
TESS_PALETTE=$pal shows "--palette pal"
tess_log "--palette pal: the map and the panel in the PAL colours"

choose NTSC
tess_poll "$TESS_TIMEOUT" grid_shows "$ntsc" || tess_fail "the picker's grid is not in the NTSC colours"
close_picker
TESS_PALETTE=$ntsc shows "the picker's NTSC"

choose "File..."
tess_answer_file_dialog "Open" "$TESS_ROOT/mine.act"
tess_poll "$TESS_TIMEOUT" grid_shows "$TESS_ROOT/mine.act" || tess_fail "the picker's grid is not in the file's colours"
tess_wait_text "mine.act" || tess_fail "the Palette box does not name the file"
close_picker
TESS_PALETTE="$TESS_ROOT/mine.act" shows "the picker's file"
tess_log "the colour picker's Palette box took NTSC and a file; the main window followed"
