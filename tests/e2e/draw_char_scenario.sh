#!/usr/bin/env bash
# Drawing characters by hand, in Graphics 0: 'A' picked in the font map, a pixel set in
# the editing grid, "r" rotating it, Ctrl+Z taking back both edits as one step and Ctrl+Y
# bringing them again; then a drag across 'T' that toggles each cell it enters, once, and
# the font saved through "as..." with exactly those changes.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
tess_start

std="$TESS_SHARED/atari-os.fnt"
[[ -f "$std" ]] || tess_fail "no standard character set at $std"
lum=$(tess_palette_color 0x0E)  # the default registers: LUM $0E, BAK $00
bak=$(tess_palette_color 0x00)
pics="$TESS_ROOT/pictures"
mkdir -p "$pics"

# The editing grid is i_ch in panel p_xx; the font map I_fn has 16 × 16 cells.
grid_x=177 grid_y=8
map_x=2 map_y=208
click_cell() { tess_click $((map_x + 16 * ($1 % 32) + 8)) $((map_y + 16 * ($1 / 32) + 8)); }
click_grid() { tess_click $((grid_x + 20 * $1 + 10)) $((grid_y + 20 * $2 + 10)); }
rest() { tess_move 60 190; }  # on the status line, away from every image and its frames

# Character transforms on 16 hexadecimal digits, computed here on their own terms: pixel
# (x, y) is bit 7 - x of byte y.
rotate_left() {  # new (x, y) = old (7 - y, x)
  awk -v h="$1" 'function nib(c) { return index("0123456789ABCDEF", c) - 1 }
    BEGIN { for (y = 0; y < 8; y++) b[y] = 16 * nib(substr(h, 2 * y + 1, 1)) + nib(substr(h, 2 * y + 2, 1))
            for (y = 0; y < 8; y++) { v = 0
              for (x = 0; x < 8; x++) v = 2 * v + int(b[x] / 2 ^ y) % 2
              printf "%02X", v } }'
}
toggle_cells() {  # HEX16 X,Y...: each cell given flipped once
  local hex=$1
  shift
  awk -v h="$hex" -v cells="$*" 'function nib(c) { return index("0123456789ABCDEF", c) - 1 }
    BEGIN { for (y = 0; y < 8; y++) b[y] = 16 * nib(substr(h, 2 * y + 1, 1)) + nib(substr(h, 2 * y + 2, 1))
            n = split(cells, list, " ")
            for (i = 1; i <= n; i++) { split(list[i], xy, ","); m = 2 ^ (7 - xy[1])
              b[xy[2]] += (int(b[xy[2]] / m) % 2) ? -m : m }
            for (y = 0; y < 8; y++) printf "%02X", b[y] }'
}
# font_with FILE N HEX16: the font file's bytes with character N replaced.
font_with() {
  head -c $((8 * $2)) "$1"
  printf '%b' "$(sed 's/../\\x&/g' <<<"$3")"
  tail -c +$((8 * $2 + 9)) "$1"
}

# expect_char N HEX16 WHAT [X,Y...]: the grid and both cells of character N of font 1 in
# the font map show the bytes; the cells X,Y were drawn one by one since the grid's last
# redraw.
expect_char() {
  local normal=$1 hex=$2 what=$3
  shift 3
  tess_grid_picture "$hex" "$lum" "$bak" "$@" >"$pics/grid"
  tess_wait_picture $grid_x $grid_y 160 160 "$pics/grid" || tess_fail "the editing grid after $what"
  for inverse in 0 1; do
    local n=$((normal + 128 * inverse))
    echo "$hex $inverse" | tess_glyph_picture 1 2 "$lum" "$bak" >"$pics/cell"
    tess_wait_picture $((map_x + 16 * (n % 32))) $((map_y + 16 * (n / 32))) 16 16 "$pics/cell" ||
      tess_fail "font map cell $n after $what"
  done
}

# The whole map: the standard set in both fonts, but for the characters given as N=HEX16;
# the red frame around the selected cell is not checked.
expect_map() {
  local selected=$1 font="$pics/font1"
  shift
  cp "$std" "$font"
  for change in "$@"; do
    font_with "$font" "${change%%=*}" "${change#*=}" >"$font.new" && mv "$font.new" "$font"
  done
  tess_map_picture "$font" "$std" "$lum" "$bak" |
    tess_mask_frame 512 $((16 * (selected % 32) - 2)) $((16 * (selected / 32) - 2)) >"$pics/map"
  tess_wait_picture $map_x $map_y 512 256 "$pics/map" || tess_fail "the font map: $*"
}

rest
a=$(tess_hex "$std" $((8 * 33)) 8)
[[ "$a" == 00183C66667E6600 ]] || tess_fail "'A' of the standard set is $a"

# 'A' is screen code 33: column 1, row 1 of the map.
click_cell 33
tess_wait_text "Char: Font 1 \$21 #33" || tess_fail "a click on 'A' did not select it"
rest
expect_char 33 "$a" "selecting 'A'"
expect_map 33

# A click on the clear pixel (1, 0) sets it: byte 0 becomes $40. The one cell is repainted
# on its own, so its mark is LUM rather than white.
click_grid 1 0
rest
drawn=$(toggle_cells "$a" 1,0)
expect_char 33 "$drawn" "setting pixel (1, 0)" 1,0
expect_map 33 "33=$drawn"

tess_key r
rotated=$(rotate_left "$drawn")
expect_char 33 "$rotated" "rotating left"
expect_map 33 "33=$rotated"

# The pixel and the rotation are edits of one character still under edit: one step.
tess_key ctrl+z
expect_char 33 "$a" "undo"
expect_map 33
tess_key ctrl+y
expect_char 33 "$rotated" "redo"
expect_map 33 "33=$rotated"

# 'T' (screen code 52), then a drag with the left button in "Rewrite" mode. Each step goes
# to a new cell only once the cell before shows its change, so no move is merged away;
# moves within a cell and outside the grid must change nothing.
t=$(tess_hex "$std" $((8 * 52)) 8)
click_cell 52
tess_wait_text "Char: Font 1 \$34 #52" || tess_fail "a click on 'T' did not select it"
rest
expect_char 52 "$t" "selecting 'T'"

path=(
  "5 45 0,2" "12 47 -" "25 45 1,2" "33 52 -" "45 45 2,2" "65 45 3,2" "85 45 4,2" "95 50 -"
  "105 45 5,2" "105 65 5,3" "108 72 -" "105 85 5,4" "170 85 -" "150 85 7,4" "150 105 7,5"
)
entered=()
now="$t"
for i in "${!path[@]}"; do
  read -r x y cell <<<"${path[i]}"
  if ((i == 0)); then tess_press $((grid_x + x)) $((grid_y + y)); else tess_move $((grid_x + x)) $((grid_y + y)); fi
  [[ "$cell" == - ]] && continue
  entered+=("$cell")
  now=$(toggle_cells "$now" "$cell")
  cx=${cell%,*} cy=${cell#*,}
  color=$bak
  (((16#${now:$((2 * cy)):2} >> (7 - cx)) & 1)) && color=$lum
  tess_wait_pixel $((grid_x + 20 * cx + 10)) $((grid_y + 20 * cy + 10)) "$color" ||
    tess_fail "the drag did not toggle cell $cell"
done
tess_release
# Moving over the grid after the release draws nothing; the saved file shows it.
for x in 15 35 55 75 95 115; do tess_move $((grid_x + x)) $((grid_y + 135)); done
rest
expect_char 52 "$now" "the drag" "${entered[@]}"
expect_map 52 "33=$rotated" "52=$now"

# Save 1's "as..." (b_save1as in panel p_hh) through the real save dialog.
mkdir -p "$TESS_ROOT/saved"
tess_click 82 89
tess_answer_file_dialog "Save As" "$TESS_ROOT/saved/drawn.fnt"
font_with "$std" 33 "$rotated" >"$pics/expected1"
font_with "$pics/expected1" 52 "$now" >"$pics/expected.fnt"
tess_wait_file_equal "$TESS_ROOT/saved/drawn.fnt" "$pics/expected.fnt" ||
  tess_fail "the saved font is not the standard set with the two edited characters"
tess_wait_title_end " - drawn.fnt/Default.fnt" ||
  tess_fail "caption \"$(tess_title)\" after saving"
tess_log "drew, rotated, undid, redid and dragged; saved $(stat -c %s "$TESS_ROOT/saved/drawn.fnt") bytes"
