#!/bin/bash
# On a compositor with the layer shell (sway), the game shows its frames on a surface of its own
# over the game window's output, on a connection of its own: while it plays, Qt's Wayland reader
# threads, which wake for everything the compositor sends on Qt's connection, stay asleep. That
# surface never hides a window: Esc brings the start window into view, and a window of another
# program that gets the focus comes up over the game (over a game the player has paused, too);
# the next game is on the game's own surface again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

# reader_switches: the context switches so far of the game's Wayland reader threads (Qt's).
reader_switches()
{
    local task n=0
    for task in /proc/"$E2E_PROGRAM_PID"/task/*; do
        [ "$(cat "$task/comm" 2>/dev/null)" = WaylandEventThr ] || continue
        n=$((n + $(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status")))
    done
    echo "$n"
}

# expect_own_surface WHAT: over three seconds of play with the pointer still, Qt's reader threads
# hardly wake (on Qt's connection every frame's buffer given back wakes them, 16 times a second
# at the first level, each a few switches).
expect_own_surface()
{
    local before after
    before=$(reader_switches)
    sleep 3
    after=$(reader_switches)
    e2e_log "$1: Qt's Wayland readers switched $((after - before)) times in 3 s"
    [ $((after - before)) -le 15 ] ||
        e2e_fail "$1: Qt's Wayland readers switched $((after - before)) times in 3 s: the frames go through Qt's connection"
}

# window_shows TITLE WHAT: the window of that title is on the screen as itself, not under the game's frame.
window_shows()
{
    local shot="$E2E_DIR/$2.png" s x y w h fs
    read -r s x y w h fs <<<"$(e2e_wait_window "$1" 10)"
    sleep 1
    wl_screenshot "$shot"
    e2e_expect_more_than "$(e2e_diff_region "$CAPTURE" "$shot" "${w}x${h}+${x}+${y}")" $((w * h / 3)) "$2: the window \"$1\" is in view"
}

desktop="$E2E_DIR/desktop.png"
e2e_make_desktop_picture "$desktop" 1024 768
wl_start_desktop 1024x768 1 "$desktop"
wl_start_pointer
work=$(e2e_workdir)
E2E_ARGS=(--language en)
e2e_start_program
e2e_wait_window Skritters >/dev/null
sleep 0.5
wl_key Return
wl_wait_full_screen xdg_shell "$WL_WIDTH" "$WL_HEIGHT"
for i in $(seq 100); do [ -s "$work/screen.bmp" ] && break; sleep 0.1; done
CAPTURE="$E2E_DIR/capture.png"
convert "$work/screen.bmp" "$CAPTURE"
wl_pointer "move 500 400"
sleep 1
expect_own_surface "the first game"
e2e_expect_motion "${WL_WIDTH}x${WL_HEIGHT}+0+0" "the insects move on the game's surface" wl_screenshot

# Esc: the start window in view; the next game is on the game's surface again.
wl_key Escape
window_shows Skritters "the start window after Esc"
wl_key Return
wl_wait_full_screen xdg_shell "$WL_WIDTH" "$WL_HEIGHT"
wl_pointer "move 500 400"
sleep 1
expect_own_surface "the next game"

# Another program's window, given the focus, comes up over the game; over a game the player has
# paused too, where the pause has nothing more to draw.
wl_key p
sleep 1
wl_focus_other_program
window_shows Skritters "another program's window over the game"
kill "$WL_OTHER_PID"
wait "$WL_OTHER_PID" 2>/dev/null

# Back in the game, a click plays on.
swaymsg -q "[pid=$E2E_PROGRAM_PID] focus"
sleep 1
wl_pointer "move 500 400"
wl_pointer click
e2e_expect_motion "${WL_WIDTH}x${WL_HEIGHT}+0+0" "back in the game, the insects move" wl_screenshot
wl_quit_from_game
