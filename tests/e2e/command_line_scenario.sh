#!/usr/bin/env bash
# The editor's command line: --help and --version answer without a display and without
# touching the folder; after "--" a name that looks like an option is a file; the window
# carries the application's icon.
source "$(dirname "$0")/lib.sh"
: "${TESS_VERSION:?the project version}"
: "${TESS_ICONS:?the folder of the committed icons}"

# No display of any kind: the answers must come before the toolkit would look for one.
quiet=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-cmdline.XXXXXX")
trap 'rm -rf "$quiet"' EXIT
answer() { (cd "$quiet" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TESS_BIN" "$@"); }

out=$(answer --version) || tess_fail "--version: exit status $?"
[[ "$out" == "tessarin $TESS_VERSION" ]] || tess_fail "--version printed \"$out\""
out=$(answer a.fnt --version --help) || tess_fail "a.fnt --version --help: exit status $?"
[[ "$out" == "tessarin $TESS_VERSION" ]] || tess_fail "the first answer asked for does not win: \"$out\""

help=$(answer --help 2>"$quiet/stderr") || tess_fail "--help: exit status $?"
[[ ! -s "$quiet/stderr" ]] || tess_fail "--help wrote to standard error: $(cat "$quiet/stderr")"
for part in "Usage: tessarin [--emulator COMMAND] [--palette ntsc|pal|FILE] [--data-folder] [FILE]" "--version" "--palette" "--emulator" "--data-folder" "Keys:" "Ctrl+Z" "Shift+M" "default.atrview" "tovi.act" \
  "Default.fnt" "man tessarin"; do
  [[ "$help" == *"$part"* ]] || tess_fail "--help does not mention \"$part\""
done
# An answer that cannot be written is a failure, not a silent success.
if answer --help >/dev/full 2>"$quiet/stderr"; then tess_fail "--help into a full disk succeeded"; fi
grep -q "could not write" "$quiet/stderr" || tess_fail "--help into a full disk: \"$(cat "$quiet/stderr")\""
[[ -z "$(ls -A "$quiet" | grep -v '^stderr$')" ]] || tess_fail "an answer wrote files: $(ls -A "$quiet")"
rm -rf "$quiet"
trap - EXIT
tess_log "--version and --help answer without a display"

tess_setup
tess_report_errors
TESS_SEED="$TESS_ROOT/seed"
mkdir "$TESS_SEED"
cp "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$TESS_SEED/-x.fnt"
cat "$TESS_SHARED/fonts/eba_GOTHIC.FNT" "$TESS_SHARED/atari-os.fnt" >"$TESS_ROOT/expected.fn2"
frame="frame:20,20,FF0000@0,206"  # the red frame around character 0

# "--" ends the options: the name after it starts the editor as a path to it would.
captions=()
for start in "-- -x.fnt" "./-x.fnt"; do
  # shellcheck disable=SC2086  # the words of the start are the arguments
  tess_start $start
  captions+=("$(tess_title)")
  tess_move 300 100
  tess_wait_expected 2 208 512 256 "map:$TESS_ROOT/expected.fn2@2,208" "$frame" ||
    tess_fail "tessarin $start: the map does not show the font over the standard set"
  [[ ! -e "$TESS_WORK/Default.fnt" ]] || tess_fail "tessarin $start: a default start"
  [[ ! -e "$TESS_WORK/--" ]] || tess_fail "tessarin $start: a file named --"
  tess_stop
done
[[ "${captions[0]}" == *" - -x.fnt/(not saved)" && "${captions[0]}" == "${captions[1]}" ]] ||
  tess_fail "captions \"${captions[0]}\" and \"${captions[1]}\""
tess_log "tessarin -- -x.fnt: ${captions[0]}"

# The window's icon for the task bar is the desktop's, pixel for pixel at 16 x 16.
TESS_SEED=""
tess_start
xprop -id "$TESS_WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$TESS_ROOT/icon.txt" ||
  tess_fail "the window has no icon"
convert "$TESS_ICONS/16x16/apps/"*.png -depth 8 rgba:"$TESS_ROOT/icon16.rgba"
python3 - "$TESS_ROOT/icon.txt" "$TESS_ROOT/icon16.rgba" <<'EOF' || tess_fail "the window's 16 x 16 icon is not the desktop's"
import sys
values = [int(v) for v in open(sys.argv[1]).read().split("=", 1)[1].split(",")]
rgba = open(sys.argv[2], "rb").read()
expected = [(a << 24 | r << 16 | g << 8 | b) if a else 0
            for r, g, b, a in zip(rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4])]
# The property holds each size as width, height and its pixels; find the 16 x 16 one.
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    if (w, h) == (16, 16):
        sys.exit(0 if values[i + 2:i + 2 + 256] == expected else 1)
    i += 2 + w * h
sys.exit(1)
EOF
tess_log "the window shows the application's icon"
