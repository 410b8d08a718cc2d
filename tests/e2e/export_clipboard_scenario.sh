#!/usr/bin/env bash
# "To Clipboard" in the export dialog: with no format chosen the clipboard keeps what another
# program put there; with "Image BMP" it holds the font's picture as PNG and BMP, the
# picture tessarin-cli draws of the same font, as a paint program pastes it.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
cli="$(dirname "$TESS_BIN")/tessarin-cli"

tess_start
tess_set_clipboard "kept from another program"
tess_click $((409 + 8 + 44)) $((140 + 12))  # "Export font"
dialog=$(tess_wait_window '^Export to \.\.\.$') || tess_fail "the export dialog did not open"
tess_activate "$dialog"
tess_click_text "To Clipboard"
tess_click $((104 + 72)) $((42 + 10)) 1 "$dialog"  # the export type box
tess_wait_text "Image BMP" || tess_fail "the export types did not show"
tess_click_text "Image BMP"
tess_wait_text "Binary" || tess_fail "Image BMP was not chosen"
# The editor took the clicks in turn: whatever "To Clipboard" did is done by now.
[[ "$(tess_clipboard_text || true)" == "kept from another program" ]] ||
  tess_fail "with no format chosen the clipboard became \"$(tess_clipboard_text || true)\""
tess_click_text "To Clipboard"
_tess_clipboard_has() { timeout 10 xclip -selection clipboard -t TARGETS -out 2>/dev/null | grep -qx "$1"; }
for type in image/png image/bmp; do
  tess_poll "$TESS_TIMEOUT" _tess_clipboard_has "$type" ||
    tess_fail "the clipboard offers no $type: $(timeout 10 xclip -selection clipboard -t TARGETS -out 2>&1 | tr '\n' ' ')"
done
timeout 10 xclip -selection clipboard -t image/png -out >"$TESS_ROOT/clip.png"
timeout 10 xclip -selection clipboard -t image/bmp -out >"$TESS_ROOT/clip.bmp"
[[ "$(head -c 8 "$TESS_ROOT/clip.png" | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] || tess_fail "image/png is no PNG"
[[ "$(head -c 2 "$TESS_ROOT/clip.bmp")" == BM ]] || tess_fail "image/bmp is no BMP"
"$cli" export --format png "$TESS_WORK/default.atrview" "$TESS_ROOT/expected.png"
for clip in clip.png clip.bmp; do
  [[ "$(identify -format '%wx%h' "$TESS_ROOT/$clip")" == 256x64 ]] || tess_fail "$clip is not 256 x 64"
  differ=$(compare -metric AE "$TESS_ROOT/$clip" "$TESS_ROOT/expected.png" null: 2>&1 || true)
  [[ "$differ" == 0 ]] || tess_fail "$clip differs from the font's picture in $differ pixels"
done
tess_log "To Clipboard: nothing chosen left the clipboard alone; Image BMP gave the picture as PNG and BMP"
