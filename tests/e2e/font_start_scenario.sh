#!/usr/bin/env bash
# Starts with a font file: a dual file fills both fonts, a single font file fills font 1
# and leaves font 2 the standard set; the caption names the fonts, the map shows them and
# the file given is left as it was.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_report_errors
mkdir "$TESS_ROOT/fonts"
frame="frame:20,20,FF0000@0,206"  # the red frame around character 0

# A real 2048-byte font pair, under the dual file's extension.
dual="$TESS_ROOT/fonts/robos.fn2"
cp "$TESS_SHARED/fonts/eba_robos.fnt" "$dual"
tess_start "$dual"
title=$(tess_title)
[[ "$title" == *" - robos1.fnt/robos2.fnt" ]] || tess_fail "dual start: caption \"$title\""
tess_move 300 100
tess_wait_expected 2 208 512 256 "map:$dual@2,208" "$frame" || tess_fail "dual start: the map does not show the file"
cmp "$dual" "$TESS_SHARED/fonts/eba_robos.fnt" || tess_fail "dual start: the file changed"
[[ ! -e "$TESS_WORK/Default.fnt" ]] || tess_fail "dual start: the stock font was written"
tess_stop

# A real 1024-byte font, under its own upper-case extension.
single="$TESS_ROOT/fonts/eba_GOTHIC.FNT"
cp "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$single"
tess_start "$single"
title=$(tess_title)
[[ "$title" == *" - eba_GOTHIC.FNT/(not saved)" ]] || tess_fail "single start: caption \"$title\""
cat "$single" "$TESS_SHARED/atari-os.fnt" >"$TESS_ROOT/expected.fn2"
tess_move 300 100
tess_wait_expected 2 208 512 256 "map:$TESS_ROOT/expected.fn2@2,208" "$frame" ||
  tess_fail "single start: the map does not show the font over the standard set"
cmp "$single" "$TESS_SHARED/fonts/eba_GOTHIC.FNT" || tess_fail "single start: the file changed"
tess_log "font starts: $title"
tess_stop

# Every argument is the editor's, even one the toolkit would read as its own option:
# "-platform" and a name are two arguments, so a default start.
tess_start -platform "$single"
title=$(tess_title)
[[ "$title" == *" - Default.fnt/Default.fnt" ]] || tess_fail "two arguments: caption \"$title\""
tess_log "two arguments, the first a toolkit option: $title"
