#!/bin/bash
# Insects over the desktop, watched without a click: they come and move about, each drawn within
# its own box with the desktop painted back behind it, and the score only falls, as insects run
# off the screen and cost half their worth.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_desktop_picture

# The weapon stays in the lower right corner, which the player leaves out.
e2e_move $((WIDTH - 10)) $((HEIGHT - 10))
e2e_start_game >/dev/null
e2e_move $((WIDTH - 10)) $((HEIGHT - 10))

# The first level sends ants, one at a time; they are watched for 30 seconds and on until one has
# left the screen.
e2e_player watch "$DESKTOP" --seconds 30 --max-seconds 90 --interval 0.5 \
    --mouse $((WIDTH - 10)),$((HEIGHT - 10)) --expect-escape 2>&1 | tee "$E2E_DIR/player.log" >&2
[ "${PIPESTATUS[0]}" = 0 ] || e2e_fail "the insects on the desktop: $(grep FAIL "$E2E_DIR/player.log")"
e2e_program_running || e2e_fail "the program ended during play: $(cat "$E2E_DIR/program.err")"
e2e_log "ok: insects moved, left no trails, and the score only fell"
echo "PASS: insects"
