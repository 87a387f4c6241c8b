#!/bin/bash
# The game window as a player meets it: play on the start window, the game over a picture of the
# desktop with the score and the weapon icon and no cursor, Esc back to the start window, and the
# files the program keeps and removes at its end.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_desktop_picture

# One game as a player plays it, with the desktop scaled by SCALE (Qt's scale factor): the game
# still counts and shows in device pixels.
play_one_game()
{
    local scale=$1
    rm -f "$WORK/skitter.cfg"
    e2e_start_program QT_SCALE_FACTOR="$scale"
    START=$(e2e_wait_window Skritters)
    read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
    e2e_log "scale $scale: start window at $SX,$SY ${SW}x$SH"

    # Play, with the button on the start window (placed in logical pixels).
    e2e_click $((SX + (112 + 92) * scale)) $((SY + (112 + 20) * scale))
    GAME=$(e2e_wait_window Skitters)
    e2e_wait_no_window Skritters
    read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
    [ "$GX $GY $GW $GH" = "0 0 $WIDTH $HEIGHT" ] || e2e_fail "the game window covers $GX,$GY ${GW}x$GH, not the screen"

    # The capture holds the desktop alone, for the owner's eyes only.
    for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$WORK/screen.bmp" ] || e2e_fail "no screen.bmp"
    [ "$(stat -c %a "$WORK/screen.bmp")" = 600 ] || e2e_fail "screen.bmp has mode $(stat -c %a "$WORK/screen.bmp"), not 600"
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$WORK/screen.bmp" "${WIDTH}x${HEIGHT}+0+0")" 0 \
        "screen.bmp is the desktop without the start window or the game window"

    # The weapon goes where the mouse goes; keep it in the lower right, away from what is compared.
    e2e_move 900 680
    e2e_move 910 690
    sleep 2
    SHOT="$E2E_DIR/game-scale$scale.png"
    e2e_screenshot "$SHOT"

    # Outside the sprites the game shows the desktop. An insect or two may cross the compared area;
    # a leftover window or a shifted picture would change tens of thousands of pixels.
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$SHOT" "${WIDTH}x330+0+110")" 5000 "the desktop across the middle"
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$SHOT" "600x328+0+440")" 5000 "the desktop at the lower left"
    # The score "0" at the top right and the weapon icon at the top left.
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "120x60+$((WIDTH - 120))+0")" 40 "the score at the top right"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "90x90+0+0")" 150 "the weapon icon at the top left"
    # And the weapon itself under the mouse.
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "300x300+$((WIDTH - 300))+$((HEIGHT - 300))")" 300 "the weapon at the mouse"

    e2e_move 500 400
    CURSOR=$(e2e_cursor_visible)
    case "$CURSOR" in
        0) e2e_log "ok: no cursor over the game" ;;
        1) e2e_fail "the mouse cursor shows over the game window" ;;
        *) e2e_log "skipped the cursor check: no XFixes probe here" ;;
    esac

    # Esc: back to the start window, the game window gone.
    e2e_key Escape
    START=$(e2e_wait_window Skritters 10)
    e2e_wait_no_window Skitters
    e2e_log "ok: Esc shows the start window again"

    # Esc on the start window ends the program, which cleans up after itself.
    e2e_focus "$START"
    e2e_key Escape
    e2e_await_end 10
    STATUS=$E2E_STATUS
    [ "$STATUS" = 0 ] || e2e_fail "the program ended with status $STATUS: $(cat "$E2E_DIR/program.err")"
    [ ! -e "$WORK/screen.bmp" ] || e2e_fail "screen.bmp is still there"
    [ -s "$WORK/skitter.cfg" ] || e2e_fail "no skitter.cfg"
    e2e_log "ok: screen.bmp deleted, skitter.cfg written"
}

play_one_game 1
play_one_game 2

# A bad picture archive: the first start ends in the error box, which names the file; the program
# goes on, the failed game's window goes and the start window comes back.
rm -f "$WORK/graphic.trk"
head -c 1000 "$SKITTERS_BUILD/graphic.trk" >"$WORK/graphic.trk"
e2e_start_program
START=$(e2e_wait_window Skritters)
e2e_focus "$START"
e2e_key Return
BOX=$(e2e_wait_error_box 5)
e2e_focus "$BOX"
e2e_screenshot "$E2E_DIR/error-box.png"
e2e_log "ok: the error box shows (error-box.png)"
e2e_key Return
sleep 0.5
e2e_program_running || e2e_fail "the program ended after the error box"
START=$(e2e_wait_window Skritters 10)
e2e_wait_no_window Skitters
e2e_program_running || e2e_fail "the program ended after the failed game"
e2e_log "ok: the program goes on after a bad graphic.trk"
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10
STATUS=$E2E_STATUS
[ "$STATUS" = 0 ] || e2e_fail "the program ended with status $STATUS after the failed start"
echo "PASS: game window"
