#!/usr/bin/env bash
# A picture converted in the editor: Ctrl+I, the file dialog, the "Convert picture" dialog
# showing the picture (a font sheet the export made) beside the result and the report, OK;
# the view then shows the picture, Ctrl+Z takes the conversion back (the earlier view shows
# again in the earlier fonts, pixel for pixel) and Ctrl+Y brings it again. TESS_KEEP=1 keeps the screenshots in the scenario's folder.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors

cli="$(dirname "$TESS_BIN")/tessarin-cli"
picture="$TESS_ROOT/gothic.bmp"
"$cli" export --format bmp "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$picture" || tess_fail "the font sheet was not made"

# The 256 x 64 sheet, each pixel 2 x 2, in the dialog's picture and result, and in the view.
sheet=(512 128)
dialog_shot="$TESS_ROOT/convert-dialog.png"
view_now="$TESS_ROOT/view.png"
_view_is() {  # COUNT-TEST: the view's sheet area against the dialog's picture
  tess_shot "$view_now"
  local n
  n=$(tess_differing "$dialog_shot" 8 26 "$view_now" 536 0 "${sheet[@]}")
  [[ "$1" == same && "$n" == 0 ]] || [[ "$1" == changed && "$n" != 0 ]]
}

# The view as it was before the conversion: two shots in a row that agree.
view_before="$TESS_ROOT/view-before.png"
_view_as_before() {
  tess_shot "$view_now"
  [[ "$(tess_differing "$view_before" 536 0 "$view_now" 536 0 640 416)" == 0 ]]
}

tess_start
tess_move 60 190  # on the status line, away from the view and its hover frame
tess_poll "$TESS_TIMEOUT" tess_view_settled "$view_before" "$view_now" || tess_fail "the view did not settle after the start"
tess_key ctrl+i
tess_answer_file_dialog "Open" "$picture"
dialog=$(tess_wait_window '^Convert picture$') || tess_fail "no \"Convert picture\" dialog"
report="exact: the view shows the picture pixel for pixel (Graphics 0, 1 font of 102 characters)"
tess_wait_text "$report" || tess_fail "the dialog does not report \"$report\""
tess_has_text "Picture: gothic.bmp, 256 x 64 pixels" || tess_fail "the dialog does not name the picture"
tess_has_text "Result in Graphics 0" || tess_fail "the dialog does not name the mode"
tess_shot "$dialog_shot" "$dialog"
[[ "$(tess_client_size "$dialog")" == "1304x509" ]] || tess_fail "the dialog is $(tess_client_size "$dialog")"
n=$(tess_differing "$dialog_shot" 8 26 "$dialog_shot" 656 26 "${sheet[@]}")
[[ "$n" == 0 ]] || tess_fail "the result differs from the picture in $n pixels"
# The picture's own pixels: the sheet's first row of glyphs at twice its size.
convert "$picture" -crop 256x64+0+0 +repage -scale 200% "$TESS_ROOT/sheet.png"
convert "$dialog_shot" -crop 512x128+8+26 +repage "$TESS_ROOT/shown.png"
n=$(compare -metric AE "$TESS_ROOT/sheet.png" "$TESS_ROOT/shown.png" null: 2>&1 || true)
[[ "$n" == 0 ]] || tess_fail "the dialog's picture differs from the file in $n pixels"

tess_click_text "OK"
tess_wait_no_window '^Convert picture$' || tess_fail "OK did not close the dialog"
tess_activate
tess_poll "$TESS_TIMEOUT" _view_is same || tess_fail "the view does not show the picture after OK"

tess_key ctrl+z
tess_poll "$TESS_TIMEOUT" _view_as_before || tess_fail "Ctrl+Z did not bring the earlier view back in the earlier fonts"
tess_key ctrl+y
tess_poll "$TESS_TIMEOUT" _view_is same || tess_fail "Ctrl+Y did not bring the converted fonts again"
tess_log "converted, shown, undone and redone"
