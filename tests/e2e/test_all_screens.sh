#!/bin/bash
# Every monitor at once (--all-screens), under openbox: the game window covers the bounding box of
# the monitors, the capture is the whole desktop, the score and the weapon icon stand at the
# corners of the monitor the start window was on, and insects walk on every monitor. First two
# monitors of different sizes, then three in a row, the last one lower.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v xrandr >/dev/null || e2e_fail "xrandr is not installed"
E2E_ARGS=(--all-screens)

WIDTH=2400
HEIGHT=800
e2e_start_display "${WIDTH}x${HEIGHT}"
e2e_start_window_manager
DESKTOP="$E2E_DIR/desktop.png"
e2e_make_desktop_picture "$DESKTOP" $WIDTH $HEIGHT
e2e_set_desktop "$DESKTOP"
WORK=$(e2e_workdir)

# set_monitors NAME=WxH+X+Y ...: the X screen split into these monitors, and no others; the first
# takes the place of the screen's own output.
set_monitors()
{
    local old monitor name box output=screen
    for old in $(xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*'); do
        xrandr --delmonitor "$old" >/dev/null 2>&1
    done
    for monitor in "$@"; do
        name=${monitor%%=*}
        box=${monitor#*=}
        local w=${box%%x*} rest=${box#*x}
        local h=${rest%%+*}
        xrandr --setmonitor "$name" "$w/$((w / 4))x$h/$((h / 4))+${rest#*+}" $output >/dev/null ||
            e2e_fail "cannot make the monitor $monitor"
        output=none
    done
    [ "$(xrandr --listmonitors | head -n1)" = "Monitors: $#" ] || e2e_fail "the monitors: $(xrandr --listmonitors)"
}

# play_across BOUNDS HOME MONITOR...: a game started from the start window on HOME (WxH+X+Y)
# covers BOUNDS (WxH at 0,0), captures the whole desktop under it, shows the score at HOME's top
# right and the icon at its top left, and shows an insect on every MONITOR within two minutes of
# play.
play_across()
{
    local bounds=$1 home=$2
    shift 2
    local hw=${home%%x*} rest=${home#*x}
    local hh=${rest%%+*} hx hy
    hx=$(cut -d+ -f2 <<<"$rest")
    hy=$(cut -d+ -f3 <<<"$rest")
    rm -f "$WORK/screen.bmp"
    e2e_start_program
    local start sx sy
    start=$(e2e_wait_window Skritters)
    xdotool windowmove --sync "$start" $((hx + 100)) $((hy + 100)) 2>/dev/null || xdotool windowmove "$start" $((hx + 100)) $((hy + 100))
    sleep 0.5
    read -r sx sy _ _ <<<"$(e2e_window_geometry "$start")"
    # The weapon waits at the bottom of the start monitor, out of the insects' way.
    local mx=$((hx + hw / 2)) my=$((hy + hh - 10))
    e2e_click $((sx + 112 + 92)) $((sy + 112 + 20))
    local game gx gy gw gh
    game=$(e2e_wait_window Skitters)
    e2e_wait_no_window Skritters
    e2e_move $mx $my
    sleep 1
    read -r gx gy gw gh <<<"$(e2e_window_geometry "$game")"
    [ "$gx $gy ${gw}x$gh" = "0 0 $bounds" ] ||
        e2e_fail "the game covers $gx,$gy ${gw}x$gh, not every monitor's bounding box $bounds"
    e2e_log "ok: the game window covers $bounds"

    for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
    [ "$(identify -format '%wx%h' "$WORK/screen.bmp")" = "$bounds" ] ||
        e2e_fail "screen.bmp is $(identify -format '%wx%h' "$WORK/screen.bmp"), not $bounds"
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$WORK/screen.bmp" "$bounds+0+0")" 0 \
        "screen.bmp is the whole desktop"

    local shot="$E2E_DIR/game.png"
    e2e_screenshot "$shot"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$shot" "120x40+$((hx + hw - 120))+$hy")" 40 \
        "the score at the start monitor's top right"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$shot" "48x70+$hx+$hy")" 150 \
        "the weapon icon at the start monitor's top left"
    # The bounding box's own top right corner is no monitor's score place unless it is the start's.
    local bw=${bounds%x*}
    if [ $((hx + hw)) != "$bw" ]; then
        e2e_wait_region_like "$DESKTOP" "120x40+$((bw - 120))+0" 0 20 "no score at the bounding box's top right"
    fi

    local regions=() monitor
    for monitor in "$@"; do regions+=(--region "$monitor"); done
    # The player squashes what it sees, so that new insects come in from the field's edges.
    # A monitor between two others may wait long for its first insect: on a loaded machine a minute
    # was once too short.
    e2e_player seen "$DESKTOP" --seconds 120 --hunt --home "$home" --mouse "$mx,$my" "${regions[@]}" 2>&1 |
        tee "$E2E_DIR/player.log" >&2
    [ "${PIPESTATUS[0]}" = 0 ] || e2e_fail "insects on every monitor: $(grep FAIL "$E2E_DIR/player.log")"
    e2e_log "ok: an insect on each of $# monitors"

    e2e_quit_from_game
    [ ! -e "$WORK/screen.bmp" ] || e2e_fail "the capture is still there"
}

# Two monitors of different sizes: below the smaller one a strip that no monitor shows.
set_monitors left=1024x768+0+0 right=1280x800+1024+0
play_across 2304x800 1024x768+0+0 1024x768+0+0 1280x800+1024+0

# Three in a row, the last one lower; the game started on the middle one.
set_monitors one=800x600+0+0 two=800x600+800+0 three=800x600+1600+100
play_across 2400x700 800x600+800+0 800x600+0+0 800x600+800+0 800x600+1600+100

# Monitors of different scales: one back surface has one scale, so the player is told which
# monitors differ, and the game plays on the start window's monitor alone.
set_monitors left=1024x768+0+0 right=1280x800+1024+0
rm -f "$WORK/screen.bmp"
e2e_start_program QT_SCREEN_SCALE_FACTORS="left=1;right=2"
BOX=$(e2e_wait_window Skitters)
e2e_focus "$BOX"
e2e_key Return
e2e_wait_no_window Skitters
for name in left right; do
    grep -q "$name: [12]" "$E2E_DIR/program.err" || e2e_fail "the message does not name the monitor $name: $(cat "$E2E_DIR/program.err")"
done
e2e_log "ok: the monitors of different scales are named: $(grep -m1 'skitters:' "$E2E_DIR/program.err")"
START=$(e2e_wait_window Skritters)
read -r SX SY _ _ <<<"$(e2e_window_geometry "$START")"
e2e_click $((SX + 112 + 92)) $((SY + 112 + 20))
GAME=$(e2e_wait_window Skitters)
e2e_wait_no_window Skritters
sleep 1
read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
[ "$GX $GY ${GW}x$GH" = "0 0 1024x768" ] || e2e_fail "with mixed scales the game covers $GX,$GY ${GW}x$GH, not the start monitor"
for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
[ "$(identify -format '%wx%h' "$WORK/screen.bmp")" = 1024x768 ] || e2e_fail "with mixed scales screen.bmp is not the start monitor's"
e2e_log "ok: with mixed scales the game covers the start window's monitor"
e2e_quit_from_game

echo "PASS: all screens"
