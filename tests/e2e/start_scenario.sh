#!/usr/bin/env bash
# A start in an empty folder: the main window with its caption and size, and the
# default files written beside it.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_start

title=$(tess_title)
[[ "$title" =~ ^Atari\ Tessarin\ v[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\ -\ Default\.fnt/Default\.fnt$ ]] ||
  tess_fail "caption \"$title\""
[[ "$(tess_client_size)" == "1048x465" ]] || tess_fail "client area $(tess_client_size)"
for file in default.atrview tovi.act Default.fnt; do
  [[ -f "$TESS_WORK/$file" ]] || tess_fail "$file was not written"
done
[[ $(stat -c %s "$TESS_WORK/Default.fnt") -eq 1024 ]] || tess_fail "Default.fnt is not 1024 bytes"
tess_has_text "New" && tess_has_text "Mega Copy" && tess_has_text "Char: Font 1 \$00 #0" ||
  tess_fail "the controls are not found by their captions"
tess_log "started: $title"
