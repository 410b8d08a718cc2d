#!/usr/bin/env bash
# The close box asks before quitting: No keeps the editor, Yes ends it.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_start
question="Are you sure you wanna quit?"

tess_click_close_box
tess_wait_text "$question" || tess_fail "the close box did not ask \"$question\""
tess_click_text "No"
tess_wait_no_text "$question" || tess_fail "the question stayed after No"
tess_alive || tess_fail "No ended the editor"
[[ "$(tess_client_size)" == "1048x465" ]] || tess_fail "the window changed after No"

# The system's close key goes through the same question.
tess_activate
tess_key alt+F4
tess_wait_text "$question" || tess_fail "the close key did not ask \"$question\""
tess_click_text "Yes"
tess_wait_exit >/dev/null || tess_fail "Yes did not end the editor"
[[ "$TESS_STATUS" == 0 ]] || tess_fail "the editor ended with status $TESS_STATUS"
tess_log "quit after the question"
