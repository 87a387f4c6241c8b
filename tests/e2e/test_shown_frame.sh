#!/bin/bash
# The game window shows what the game drew, though each tick sends the window system only what
# changed: the weapon swept over the whole screen, striking now and then, leaves no trail, on a
# plain desktop and on one scaled by 2 (where the window counts in logical pixels and the frame in
# device pixels). An X server that shares memory with the game gets the ticks through the game's
# own shared images, one that does not (a remote display) through Qt's paint, and both show the
# same.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Qt's paints of the game window so far, as Qt's own log of its backing store counts them.
qt_paints() { grep -c "Painting and flushing dirty" "$E2E_DIR/program.err"; }

sweep_one_game()
{
    local scale=$1 route=$2 start sx sy sw sh game row col x paints
    e2e_start_program QT_SCALE_FACTOR="$scale" QT_LOGGING_RULES="qt.widgets.painting=true"
    start=$(e2e_wait_window Skritters)
    read -r sx sy sw sh <<<"$(e2e_window_geometry "$start")"
    e2e_click $((sx + (112 + 92) * scale)) $((sy + (112 + 20) * scale))
    game=$(e2e_wait_window Skitters)
    e2e_wait_no_window Skritters
    e2e_focus "$game"
    sleep 1
    paints=$(qt_paints)

    # Row by row over the screen, then parked in the lower right corner.
    for row in 0 1 2 3 4 5; do
        for col in $(seq 0 12); do
            x=$((col * 80))
            [ $((row % 2)) = 1 ] && x=$((960 - col * 80))
            xdotool mousemove $((30 + x)) $((90 + row * 110))
            [ $((col % 5)) = 0 ] && xdotool click 1
            sleep 0.04
        done
    done
    e2e_move 900 680
    sleep 1
    # The sweep takes some 80 ticks.
    paints=$(($(qt_paints) - paints))
    if [ "$route" = own ]; then
        [ "$paints" -le 5 ] || e2e_fail "scale $scale: Qt painted $paints times while the game should put its ticks itself"
    else
        [ "$paints" -gt 40 ] || e2e_fail "scale $scale: Qt painted only $paints times, though it shows the ticks"
    fi
    e2e_log "ok: scale $scale, route $route: Qt painted $paints times during the sweep"
    # An insect crawls there now and then (a few hundred pixels, four times as many at scale 2, where
    # it is drawn twice as large), but a trail of the weapon, or a box shown at the wrong place or
    # size, stays.
    e2e_wait_region_like "$DESKTOP" "${WIDTH}x480+0+90" $((800 * scale * scale)) 10 \
        "scale $scale: no trail where the weapon swept"
    local swept="$E2E_DIR/swept-scale$scale.png"
    e2e_screenshot "$swept"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$swept" "200x200+800+580")" 300 \
        "scale $scale: the parked weapon is shown"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$swept" "120x60+$((WIDTH - 120))+0")" 40 \
        "scale $scale: the score is shown"

    e2e_key Escape
    start=$(e2e_wait_window Skritters 10)
    e2e_focus "$start"
    e2e_key Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"
}

e2e_start_desktop e2e_make_office_desktop
sweep_one_game 1 own
sweep_one_game 2 own

e2e_stop_display
e2e_start_desktop e2e_make_office_desktop -extension MIT-SHM
sweep_one_game 1 qt
