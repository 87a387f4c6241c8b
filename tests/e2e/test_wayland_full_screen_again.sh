#!/bin/bash
# The game window covers the output again after sway has taken it out of full screen, on Qt's own
# Wayland platform and through XWayland. Sway does so when another program's window gets the
# focus: once that window is gone and the game has the focus back, the game covers the output
# again. A player who takes the game out of full screen himself is let be while he plays on; the
# next showing of the game (continue, a new game) covers the output again all the same.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

# shell_of PLATFORM: how the game window shows in sway's tree on that platform.
shell_of() { if [ "$1" = wayland ]; then echo xdg_shell; else echo xwayland; fi; }

# wait_not_full_screen WHAT: the game window stands as an ordinary window of the desktop.
wait_not_full_screen()
{
    local game i
    for i in $(seq 50); do
        game=$(wl_window Skitters)
        [ -n "$game" ] && [ "${game##* }" = 0 ] && return 0
        sleep 0.1
    done
    e2e_fail "$1: the game window is \"$game\", still full screen"
}

# other_window_takes_focus: another program's window gets the focus; sway takes the game out of
# full screen for it. Then it ends.
other_window_takes_focus()
{
    wl_focus_other_program
    wait_not_full_screen "another program's window has the focus"
    kill "$WL_OTHER_PID"
    wait "$WL_OTHER_PID"
}

# player_leaves_full_screen: the player takes the game out of full screen with the desktop's own
# command; the game plays on as an ordinary window and does not ask for full screen again.
player_leaves_full_screen()
{
    swaymsg -q "[pid=$E2E_PROGRAM_PID] fullscreen disable" || e2e_fail "sway does not take the game out of full screen"
    wait_not_full_screen "out of full screen by the player"
    sleep 1.5
    local game=$(wl_window Skitters)
    [ "${game##* }" = 0 ] || e2e_fail "the game asked for full screen again against the player's choice: \"$game\""
}

# play_from_start_window PLATFORM HOW: Esc back to the start window, then continue (a click on
# its button) or a new game (Enter); the game covers the output again.
play_from_start_window()
{
    local s sx sy sw sh fs try i
    wl_press "$1" Escape
    e2e_wait_window Skritters 10 >/dev/null
    e2e_wait_no_window Skitters
    # On a loaded machine sway may still be placing the start window when it first shows: the
    # button is asked again where the window now is, until the game comes.
    for try in 1 2 3; do
        sleep 0.5
        read -r s sx sy sw sh fs <<<"$(e2e_wait_window Skritters 10)"
        case "$2" in
            continue) wl_pointer "move $((sx + 104)) $((sy + 320))" && wl_pointer click ;;
            new) wl_press "$1" Return ;;
        esac
        for i in $(seq 50); do [ -n "$(wl_window Skitters)" ] && break 2; sleep 0.1; done
    done
    wl_wait_full_screen "$(shell_of "$1")" "$WL_WIDTH" "$WL_HEIGHT"
}

# full_screen_case PLATFORM HOW: one game that leaves full screen as HOW says (other-window or
# player), then its way back over the whole output.
full_screen_case()
{
    local platform=$1 how=$2
    wl_log "case: $platform, out of full screen by $how"
    local desktop="$E2E_DIR/desktop.png" work
    e2e_make_desktop_picture "$desktop" 1024 768
    wl_start_desktop 1024x768 1 "$desktop"
    wl_start_pointer
    [ "$platform" = xwayland ] && export QT_QPA_PLATFORM=xcb
    work=$(e2e_workdir)
    rm -f "$work/screen.bmp" "$work/skitter.cfg"
    E2E_ARGS=(--language en)
    e2e_start_program
    e2e_wait_window Skritters >/dev/null
    sleep 0.5
    wl_press "$platform" Return
    wl_wait_full_screen "$(shell_of "$platform")" "$WL_WIDTH" "$WL_HEIGHT"
    # Long past the first moves of the window system, which the game still puts right.
    sleep 4

    case "$how" in
        other-window)
            other_window_takes_focus
            # The game has the focus back once the other window is gone; a click plays on.
            wl_wait_full_screen "$(shell_of "$platform")" "$WL_WIDTH" "$WL_HEIGHT"
            wl_pointer "move 500 400"
            wl_pointer click
            ;;
        player) player_leaves_full_screen ;;
    esac
    play_from_start_window "$platform" continue
    [ "$how" = player ] && player_leaves_full_screen
    play_from_start_window "$platform" new

    wl_quit_from_game "$platform"
    wl_stop
    unset QT_QPA_PLATFORM
}

#                platform how
full_screen_case wayland  other-window
full_screen_case wayland  player
full_screen_case xwayland other-window
full_screen_case xwayland player
echo "PASS: the game covers the output again after sway took it out of full screen"
