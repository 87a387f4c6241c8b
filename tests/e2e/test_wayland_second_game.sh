#!/bin/bash
# Two games in a row in one run on a Wayland desktop, on Qt's own Wayland platform: after Esc back
# to the start window, the second game, started by Enter or by a click on the start picture, has
# the keyboard and plays (no pause banner, the weapon under the pointer, insects on the move); a
# pause by the player there ends with a click.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

# game_plays WHAT: the game window has the keyboard, shows no banner, the insects move and the
# weapon goes where the pointer goes.
game_plays()
{
    local shot="$E2E_DIR/playing.png"
    [ "$(wl_focused)" = Skitters ] || e2e_fail "$1: the keyboard is with \"$(wl_focused)\", not the game"
    wl_pointer "move 900 680"
    wl_pointer "move 910 690"
    sleep 1
    wl_screenshot "$shot"
    e2e_expect_at_most "$(e2e_diff_region "$CAPTURE" "$shot" "$BANNER")" 400 "$1: no pause banner"
    e2e_expect_more_than "$(e2e_diff_region "$CAPTURE" "$shot" "200x200+800+560")" 300 "$1: the weapon at the pointer"
    e2e_expect_motion "$FIELD" "$1: the insects move" wl_screenshot
}

# wl_focused: the name of the window that has the keyboard.
wl_focused()
{
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("name"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# start_game HOW: Enter on the start window or a click on its picture, and the game full screen.
start_game()
{
    local s sx sy sw sh fs
    read -r s sx sy sw sh fs <<<"$(e2e_wait_window Skritters)"
    sleep 0.5
    case "$1" in
        enter) wl_key Return ;;
        click) wl_pointer "move $((sx + 204)) $((sy + 132))" && wl_pointer click ;;
    esac
    wl_wait_full_screen xdg_shell "$WL_WIDTH" "$WL_HEIGHT"
}

# second_game_case FIRST SECOND: a run of two games, each started as asked.
second_game_case()
{
    wl_log "case: first game by $1, second by $2"
    local desktop="$E2E_DIR/desktop.png" work i
    e2e_make_desktop_picture "$desktop" 1024 768
    wl_start_desktop 1024x768 1 "$desktop"
    wl_start_pointer
    work=$(e2e_workdir)
    rm -f "$work/screen.bmp" "$work/skitter.cfg"
    E2E_ARGS=(--language en)
    e2e_start_program

    start_game "$1"
    for i in $(seq 100); do [ -s "$work/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$work/screen.bmp" ] || e2e_fail "no screen.bmp"
    CAPTURE="$E2E_DIR/capture.png"
    convert "$work/screen.bmp" -resize "${WL_WIDTH}x${WL_HEIGHT}!" "$CAPTURE"
    BANNER="240x56+$(((WL_WIDTH - 240) / 2))+0"
    FIELD="${WL_WIDTH}x${WL_HEIGHT}+0+0"
    game_plays "the first game"

    wl_key Escape
    e2e_wait_window Skritters 10 >/dev/null
    e2e_wait_no_window Skitters
    start_game "$2"
    game_plays "the second game"

    # Paused by the player, a click plays on.
    wl_key p
    sleep 0.5
    wl_screenshot "$E2E_DIR/paused.png"
    e2e_expect_more_than "$(e2e_diff_region "$CAPTURE" "$E2E_DIR/paused.png" "$BANNER")" 6000 "the second game paused: the banner"
    wl_pointer click
    sleep 0.5
    game_plays "the second game after a click on its pause"

    wl_quit_from_game
    wl_stop
}

#                first second
second_game_case enter enter
second_game_case click click
echo "PASS: a second game on Wayland plays"
