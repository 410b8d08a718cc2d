#!/usr/bin/env bash
# A font file through the real dialogs: "Load 1" of a 2048-byte file named .fnt takes its
# first 1024 bytes as font 1 and leaves font 2 alone; the map and the view show it;
# characters painted into the view by clicks and a drag show their glyphs, each from the
# font of its line; "as..." saves font 1 under a new name, the extension added, byte for
# byte, and the caption names it.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
tess_start

std="$TESS_SHARED/atari-os.fnt"
src="$TESS_SHARED/fonts/eba_flcreditsa8.fnt"
[[ -f "$std" && $(stat -c %s "$src") -eq 2048 ]] || tess_fail "the reference fonts are missing"
fonts_dir=$(cd "$(dirname "$src")" && pwd)  # as the dialog cleans it
lum=$(tess_palette_color 0x0E)  # the default registers: LUM $0E, BAK $00
bak=$(tess_palette_color 0x00)
pics="$TESS_ROOT/pictures"
mkdir -p "$pics"
head -c 1024 "$src" >"$pics/font1"
cmp -s "$pics/font1" "$std" && tess_fail "the chosen font equals the standard set"

map_x=2 map_y=208 view_x=536
view_point() { echo $((view_x + 16 * $1 + 8)) $((16 * $2 + 8)); }
click_view() { tess_click $((view_x + 16 * $1 + 8)) $((16 * $2 + 8)); }
rest() { tess_move 60 190; }  # on the status line, away from every image and its frames

# The first eight lines of the view, all on font 1, as codes[32 * line + column]: the
# sample sentence of the default view and what this scenario paints. (The about banner
# covers the lines below them for the first seconds.)
codes=()
for ((i = 0; i < 256; i++)); do codes[i]=0; done
put_run() {  # LINE COLUMN HEX...
  local line=$1 column=$2 code
  shift 2
  for code in "$@"; do codes[32 * line + column++]=$((16#$code)); done
}
put_run 2 3 34 68 65 00 71 75 69 63 6B 00 62 72 6F 77 6E 00 66 6F 78 00 6A 75 6D 70 73
put_run 3 7 6F 76 65 72 00 74 68 65 00 6C 61 7A 79 00 64 6F 67
expect_view() {
  printf '%s\n' "${codes[@]}" | tess_codes_picture "$pics/font1" 32 "$lum" "$bak" >"$pics/view"
  tess_wait_picture $view_x 0 512 128 "$pics/view" || tess_fail "view lines 0 to 7 after $1"
}
select_cell() {  # CELL LABEL
  tess_click $((map_x + 16 * ($1 % 32) + 8)) $((map_y + 16 * ($1 / 32) + 8))
  tess_wait_text "$2" || tess_fail "a click on cell $1 did not show \"$2\""
}

rest
tess_click_text "Load 1"
tess_answer_file_dialog "Open" "$src"
tess_wait_title_end " - eba_flcreditsa8.fnt/Default.fnt" ||
  tess_fail "caption \"$(tess_title)\" after the load"
# Font 1 from the file's first half; font 2 still the standard set. The frame around the
# selected cell 0 is not checked.
tess_map_picture "$pics/font1" "$std" "$lum" "$bak" | tess_mask_frame 512 -2 -2 >"$pics/map"
tess_wait_picture $map_x $map_y 512 256 "$pics/map" || tess_fail "the font map after the load"
tess_has_text "Not enough data in provided file!" && tess_fail "a full file was reported short"
expect_view "the load"

# Left clicks place the selected character's code; the line's font decides the glyph, so
# cell 289 (font 2's character 33) shows font 1's character 33 here.
select_cell 33 "Char: Font 1 \$21 #33"
click_view 2 5
codes[32 * 5 + 2]=33
select_cell 161 "Char: Font 1 \$A1 #161"
click_view 3 5
codes[32 * 5 + 3]=161
select_cell 289 "Char: Font 2 \$21 #33"
click_view 4 5
codes[32 * 5 + 4]=33
rest
expect_view "three clicks"

# A left drag paints each cell it enters; each step waits for the cell before it.
select_cell 65 "Char: Font 1 \$41 #65"
echo 65 | tess_codes_picture "$pics/font1" 1 "$lum" "$bak" >"$pics/glyph"
for column in 1 2 3 4; do
  read -r x y < <(view_point "$column" 6)
  if ((column == 1)); then tess_press "$x" "$y"; else tess_move "$x" "$y"; fi
  tess_move $((x + 3)) $((y - 2))  # within the cell: nothing more
  tess_wait_picture $((view_x + 16 * column)) 96 16 16 "$pics/glyph" ||
    tess_fail "the drag did not paint view cell ($column, 6)"
  codes[32 * 6 + column]=65
done
tess_release
rest
expect_view "the drag"

# Save 1's "as..." (b_save1as in panel p_hh): the dialog opens in the folder of the load;
# the name typed without an extension gets ".fnt".
mkdir -p "$TESS_ROOT/saved"
tess_click 82 89
tess_wait_window '^Save As$' >/dev/null || tess_fail "as... showed no save dialog"
tess_wait_text "$fonts_dir" || tess_fail "the save dialog did not open in $fonts_dir"
tess_answer_file_dialog "Save As" "$TESS_ROOT/saved/credits-copy"
tess_wait_file_equal "$TESS_ROOT/saved/credits-copy.fnt" "$pics/font1" ||
  tess_fail "the saved font is not the first 1024 bytes of $src"
[[ ! -e "$TESS_ROOT/saved/credits-copy" ]] || tess_fail "the name without extension was written too"
tess_wait_title_end " - credits-copy.fnt/Default.fnt" ||
  tess_fail "caption \"$(tess_title)\" after saving"
# The editor keeps no settings: the file dialogs leave nothing behind.
leftover=$(find "$XDG_CONFIG_HOME" -type f -print -quit)
[[ -z "$leftover" ]] || tess_fail "the file dialogs wrote $leftover"
tess_log "loaded $(basename "$src"), painted the view, saved $(stat -c %s "$TESS_ROOT/saved/credits-copy.fnt") bytes"
