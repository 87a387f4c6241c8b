#!/bin/bash
# The arsenal as a player earns it: a test player hunts the insects with the rolled newspaper
# until the fly swatter is announced by its banner, which the game shows once more than 50 points
# are scored; then keys 1 and 2 and the right button change the weapon, as the icon at the top
# left shows.
# SKITTERS_SCREENSHOT=FILE also keeps a picture of the game with the swatter in FILE (PNG).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_office_desktop

# The weapon waits at the centre while no insect is hunted, clear of the icon and the score.
PARK_X=$((WIDTH / 2))
PARK_Y=$((HEIGHT / 2))
e2e_start_game >/dev/null
e2e_move $PARK_X $PARK_Y
ICON=33x63+0+0

# The newspaper's icon and the score "0", with no insect crossing them.
sleep 1
e2e_wait_region_still $ICON 5 "$E2E_DIR/newspaper.png"
e2e_wait_region_still "270x40+$((WIDTH - 270))+0" 5 "$E2E_DIR/zero.png"
e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$E2E_DIR/newspaper.png" $ICON)" 150 "the newspaper's icon at the top left"

# The hunt: ants are worth 10 and one newspaper hit kills them.
MOUSE=$(e2e_player hunt "$DESKTOP" --seconds 150 --mouse $PARK_X,$PARK_Y 2>"$E2E_DIR/player.log")
STATUS=$?
cat "$E2E_DIR/player.log" >&2
[ "$STATUS" = 0 ] || e2e_fail "the hunt: $(grep FAIL "$E2E_DIR/player.log")"
e2e_log "ok: the fly swatter's banner after the hunt"

# Back to the centre, away from the icon and the score: the last insect hit may have been beside
# the score, and the weapon over it would hide the digits.
read -r MX MY <<<"$MOUSE"
[ "$MX $MY" = "$PARK_X $PARK_Y" ] || e2e_move $PARK_X $PARK_Y
sleep 0.5
SCORE=$(e2e_player score "$DESKTOP" --zero "$E2E_DIR/zero.png" --seconds 5 --mouse $PARK_X,$PARK_Y)
[ "$SCORE" = positive ] || e2e_fail "the score reads ${SCORE:-nothing} after the hunt, not above zero"
e2e_log "ok: the score rose above zero"
e2e_program_running || e2e_fail "the program ended during the hunt: $(cat "$E2E_DIR/program.err")"

# The unlock made the swatter current.
e2e_wait_region_still $ICON 5 "$E2E_DIR/swatter.png"
e2e_expect_more_than "$(e2e_diff_region "$E2E_DIR/newspaper.png" "$E2E_DIR/swatter.png" $ICON)" 150 \
    "the icon after the unlock is not the newspaper's"

e2e_key 1
e2e_wait_region_like "$E2E_DIR/newspaper.png" $ICON 0 3 "key 1: the newspaper's icon"
e2e_key 2
e2e_wait_region_like "$E2E_DIR/swatter.png" $ICON 0 3 "key 2: the swatter's icon"
e2e_key 1
e2e_wait_region_like "$E2E_DIR/newspaper.png" $ICON 0 3 "key 1 again: the newspaper's icon"
e2e_click_here 3
e2e_wait_region_like "$E2E_DIR/swatter.png" $ICON 0 3 "the right button: from the newspaper to the swatter"
# The keys count as keys of the main keyboard's digit row: the keypad's do nothing, and the row's
# 2 picks the swatter whatever character it types (here with Shift held).
e2e_key 1
e2e_wait_region_like "$E2E_DIR/newspaper.png" $ICON 0 3 "key 1: the newspaper's icon"
e2e_key KP_2 KP_Down
sleep 0.5
e2e_wait_region_like "$E2E_DIR/newspaper.png" $ICON 0 3 "the keypad's 2 changes nothing"
e2e_key shift+2
e2e_wait_region_like "$E2E_DIR/swatter.png" $ICON 0 3 "shift and the digit row's 2: the swatter's icon"
e2e_program_running || e2e_fail "the program ended: $(cat "$E2E_DIR/program.err")"

if [ -n "${SKITTERS_SCREENSHOT:-}" ]; then
    # A picture of the game for people to see: the swatter in hand, with as much of the insects
    # in view as a few seconds bring.
    e2e_player pick "$DESKTOP" --seconds 12 --mouse $PARK_X,$PARK_Y --out "$SKITTERS_SCREENSHOT" ||
        e2e_fail "cannot keep a screenshot in $SKITTERS_SCREENSHOT"
fi
echo "PASS: arsenal"
