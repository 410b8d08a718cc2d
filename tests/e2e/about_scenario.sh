#!/usr/bin/env bash
# The about banner: shown at a start without a file, gone after its time, then shown and
# hidden by the "About" button.
source "$(dirname "$0")/lib.sh"
tess_setup
tess_start

# The banner covers view lines 8 to 16 of the first 32 columns, which the default view
# leaves empty: black without the banner.
banner=(536 136 512 128)
shown() { (($(tess_region_max "${banner[@]}") > 0)); }
hidden() { (($(tess_region_max "${banner[@]}") == 0)); }
tess_move 60 300  # over the font map, away from the view's hover frame

tess_poll 10 shown || tess_fail "no banner after the start"
tess_poll 20 hidden || tess_fail "the banner did not go after its time"
tess_click_text "About"
tess_poll "$TESS_TIMEOUT" shown || tess_fail "About did not show the banner"
tess_move 60 300
tess_click_text "About"
tess_poll "$TESS_TIMEOUT" hidden || tess_fail "About did not hide the banner"
tess_log "banner shown and hidden"
