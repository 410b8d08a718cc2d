#!/usr/bin/env bash
# A start without a file in an empty folder: the default files written, the stock font
# equal to the standard character set, the caption, the about banner over the view for
# its time, and the font map showing the standard set as both fonts.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
started=$SECONDS
tess_start

title=$(tess_title)
[[ "$title" == *" - Default.fnt/Default.fnt" ]] || tess_fail "caption \"$title\""
for file in default.atrview tovi.act Default.fnt; do
  tess_poll "$TESS_TIMEOUT" test -s "$TESS_WORK/$file" || tess_fail "$file was not written"
done
cmp "$TESS_WORK/Default.fnt" "$TESS_SHARED/atari-os.fnt" || tess_fail "Default.fnt is not the standard set"
cmp "$TESS_WORK/tovi.act" "$TESS_PALETTE" || tess_fail "tovi.act is not the editor's palette"

# The banner lies over view lines 8 to 16 of the first 32 columns, which the default view
# leaves black; the pointer stays off the view, whose hover frame would show there.
tess_move 300 100
banner=(536 136 512 128)
shown() { (($(tess_region_max "${banner[@]}") > 0)); }
hidden() { (($(tess_region_max "${banner[@]}") == 0)); }
shown || tess_fail "no banner after the start"
tess_poll 30 hidden || tess_fail "the banner did not go"
# Its time runs from the start, so it cannot have gone much before five seconds.
((SECONDS - started >= 4)) || tess_fail "the banner went after $((SECONDS - started)) s"

# Font 1 and font 2 are the standard set; the red frame marks character 0.
cat "$TESS_SHARED/atari-os.fnt" "$TESS_SHARED/atari-os.fnt" >"$TESS_ROOT/both.fnt"
tess_wait_expected 2 208 512 256 "map:$TESS_ROOT/both.fnt@2,208" "frame:20,20,FF0000@0,206" ||
  tess_fail "the font map does not show the standard set"
tess_log "default start: $title"
