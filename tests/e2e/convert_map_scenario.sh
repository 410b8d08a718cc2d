#!/usr/bin/env bash
# A picture larger than a screen converted in the editor: Ctrl+I, the file dialog, the
# "Convert picture" dialog saying the picture becomes a map and showing the picture's
# top-left screen beside the map's, pixel for pixel; Cancel leaves the view as it was; OK
# opens the map window on the map, and Ctrl+Z takes the conversion back.
# TESS_KEEP=1 keeps the screenshots in the scenario's folder.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

# The export's font sheet (256 x 64, the palette's own colours) repeated to 96 x 40
# characters: a picture no screen reads, enlarged or not, that a map shows exactly.
cli="$(dirname "$TESS_BIN")/tessarin-cli"
sheet="$TESS_ROOT/gothic.bmp"
"$cli" export --format bmp "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$sheet" || tess_fail "the font sheet was not made"
picture="$TESS_ROOT/level.png"
convert "$sheet" -write mpr:sheet +delete -size 768x320 tile:mpr:sheet "PNG24:$picture" || tess_fail "no picture"

view_before="$TESS_ROOT/view-before.png"
view_now="$TESS_ROOT/view.png"

tess_start
tess_move 60 190  # on the status line, away from the view and its hover frame
tess_poll "$TESS_TIMEOUT" tess_view_settled "$view_before" "$view_now" || tess_fail "the view did not settle after the start"
tess_key ctrl+i
tess_answer_file_dialog "Open" "$picture"
dialog=$(tess_wait_window '^Convert picture$') || tess_fail "no \"Convert picture\" dialog"
says="Result in Graphics 0: a 96 x 40 map for the map window, its top-left screen shown"
tess_wait_text "$says" || tess_fail "the dialog does not say \"$says\""
tess_has_text "Picture: level.png, 768 x 320 pixels" || tess_fail "the dialog does not name the picture"
report="exact: the map shows the picture pixel for pixel (Graphics 0, a map of 96 x 40 cells, 1 font of 102 characters; no tiles)"
tess_has_text "$report" || tess_fail "the dialog does not report \"$report\""
dialog_shot="$TESS_ROOT/convert-dialog.png"
tess_shot "$dialog_shot" "$dialog"
# Its top-left 320 x 208 pixels at twice their size, in the picture and in the map's result.
convert "$picture" -crop 320x208+0+0 +repage -scale 200% "$TESS_ROOT/screen.png"
convert "$dialog_shot" -crop 640x416+8+26 +repage "$TESS_ROOT/shown.png"
n=$(compare -metric AE "$TESS_ROOT/screen.png" "$TESS_ROOT/shown.png" null: 2>&1 || true)
[[ "$n" == 0 ]] || tess_fail "the dialog's picture differs from the file's top-left screen in $n pixels"
n=$(tess_differing "$dialog_shot" 8 26 "$dialog_shot" 656 26 640 416)
[[ "$n" == 0 ]] || tess_fail "the map's top-left screen differs from the picture in $n pixels"

tess_click_text "Cancel"
tess_wait_no_window '^Convert picture$' || tess_fail "Cancel did not close the dialog"
tess_activate
tess_shot "$view_now"
[[ "$(tess_differing "$view_before" 536 0 "$view_now" 536 0 640 416)" == 0 ]] || tess_fail "Cancel changed the view"
tess_log "a large picture shown as a map, and Cancel changed nothing"

tess_key ctrl+i
tess_answer_file_dialog "Open" "$picture"
tess_wait_window '^Convert picture$' >/dev/null || tess_fail "no \"Convert picture\" dialog the second time"
tess_wait_text "$says" || tess_fail "the dialog does not say \"$says\" the second time"
tess_click_text "OK"
tess_wait_no_window '^Convert picture$' || tess_fail "OK did not close the dialog"
map_win=$(tess_wait_window '^Map - untitled \(96 x 40, tiles 2 x 2\)$') || tess_fail "OK opened no map window on the map"
tess_wait_title_end " - (not saved)/(not saved)" || tess_fail "the converted fonts are not named as not saved"
tess_activate
tess_key ctrl+z
tess_wait_title_end " - Default.fnt/Default.fnt" || tess_fail "Ctrl+Z did not take the converted fonts back"
tess_log "OK opened the map in the map window, and Ctrl+Z took the conversion back"
