#!/bin/bash
# The game window on Qt's own Wayland platform shows what the game drew, though each tick hands
# the compositor only what changed, in buffers the game keeps itself: the weapon swept over the
# whole output, striking now and then, leaves no trail, on an output of scale 1 and on one of
# scale 2 (whose buffers count twice the output's pixels). Through XWayland the ticks go through
# the game's own shared images, as on any local X server, and show the same.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

# sweep_and_check WHAT: the weapon row by row over the output, then parked in the lower right
# corner; what is shown is the captured picture but for the weapon, the score, the icon and an
# insect crawling by (a few hundred pixels).
sweep_and_check()
{
    local what=$1 shown=$2 row col x shot="$E2E_DIR/swept.png"
    for row in 0 1 2 3 4 5; do
        for col in $(seq 0 12); do
            x=$((col * 80))
            [ $((row % 2)) = 1 ] && x=$((960 - col * 80))
            wl_pointer "move $((30 + x)) $((90 + row * 110))"
            [ $((col % 5)) = 0 ] && wl_pointer click
            sleep 0.04
        done
    done
    wl_pointer "move 900 680"
    wl_pointer "move 910 690"
    sleep 1
    e2e_wait_region_like "$shown" "${WL_WIDTH}x480+0+90" 800 10 "$what: no trail where the weapon swept"
    wl_screenshot "$shot"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "200x200+800+580")" 300 "$what: the parked weapon is shown"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "120x60+$((WL_WIDTH - 120))+0")" 40 "$what: the score is shown"
}

# Qt's paints of the game window so far, as Qt's own log of its backing store counts them.
qt_paints() { grep -c "Painting and flushing dirty" "$E2E_DIR/program.err"; }

sweep_one_output()
{
    local mode=$1 scale=$2 platform=${3:-wayland} desktop="$E2E_DIR/desktop.png" shown="$E2E_DIR/shown.png" work i paints
    work=$(e2e_workdir)
    e2e_make_office_desktop "$desktop" "${mode%x*}" "${mode#*x}"
    wl_start_desktop "$mode" "$scale" "$desktop"
    wl_start_pointer
    rm -f "$work/screen.bmp" "$work/skitter.cfg"
    if [ "$platform" = xwayland ]; then
        e2e_start_program QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.widgets.painting=true"
        e2e_wait_window Skritters >/dev/null
        sleep 0.5
        xdotool key Return
        wl_wait_full_screen xwayland "$WL_WIDTH" "$WL_HEIGHT"
    else
        e2e_start_program
        e2e_wait_window Skritters >/dev/null
        sleep 0.5
        wl_key Return
        wl_wait_full_screen xdg_shell "$WL_WIDTH" "$WL_HEIGHT"
    fi
    for i in $(seq 300); do [ -s "$work/screen.bmp" ] && break; sleep 0.1; done
    [ "$(identify -format '%wx%h' "$work/screen.bmp")" = "$mode" ] || e2e_fail "screen.bmp is not of the output's $mode device pixels"
    convert "$work/screen.bmp" -resize "${WL_WIDTH}x${WL_HEIGHT}!" "$shown"
    sleep 1
    paints=$(qt_paints)
    sweep_and_check "$platform, scale $scale" "$shown"
    if [ "$platform" = xwayland ]; then
        # The sweep takes some 80 ticks.
        paints=$(($(qt_paints) - paints))
        [ "$paints" -le 5 ] || e2e_fail "XWayland: Qt painted $paints times while the game should put its ticks itself"
        e2e_log "ok: XWayland: Qt painted $paints times during the sweep"
    fi

    wl_quit_from_game
    wl_stop
}

sweep_one_output 1024x768 1
sweep_one_output 2048x1536 2
sweep_one_output 1024x768 1 xwayland
echo "PASS: the frames shown on Wayland"
