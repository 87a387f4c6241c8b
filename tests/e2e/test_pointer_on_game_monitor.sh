#!/bin/bash
# Two monitors side by side with a window manager: while the game plays on the first, the pointer
# cannot be moved onto the second, and the game still follows every move and click (a hunt earns
# the fly swatter). Esc, the pause key and another program's window that takes the focus let it go
# at once; playing on holds it again. Left alone for a while, the game lets the pointer go, so that
# a screen locker can take it. After the program is killed or crashes it moves freely.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# The crash below leaves no core behind.
ulimit -c 0

e2e_start_two_monitors 1024x768 1280x800
e2e_start_window_manager
convert "$DESKTOP" -crop "${LEFT_W}x${LEFT_H}+0+0" +repage "$E2E_DIR/left.png"

# Places the player tries to reach: on the second monitor, at its far corner, and below the first
# monitor where the X screen shows no monitor at all.
TARGETS=("1500 400" "$((WIDTH - 1)) $((HEIGHT - 1))" "$((LEFT_W + 5)) 5" "500 $((HEIGHT - 1))")

# pointer_after_move X Y: moves the pointer towards X,Y and prints where it is then.
pointer_after_move()
{
    local X Y SCREEN WINDOW
    xdotool mousemove "$1" "$2"
    sleep 0.2
    eval "$(xdotool getmouselocation --shell)"
    echo "$X $Y"
}

# expect_held WHAT: no move takes the pointer off the first monitor.
expect_held()
{
    local target x y
    for target in "${TARGETS[@]}"; do
        read -r x y <<<"$(pointer_after_move $target)"
        [ "$x" -lt "$LEFT_W" ] && [ "$y" -lt "$LEFT_H" ] ||
            e2e_fail "$1: a move to $target took the pointer to $x,$y, off the game's monitor"
    done
    e2e_log "ok: $1: the pointer stays on the game's monitor"
}

# expect_free WHAT: the pointer goes wherever it is moved.
expect_free()
{
    local target
    for target in "${TARGETS[@]}"; do
        [ "$(pointer_after_move $target)" = "$target" ] ||
            e2e_fail "$1: a move to $target took the pointer to $(pointer_after_move $target)"
    done
    e2e_log "ok: $1: the pointer moves freely"
}

# held_game WHAT: a game started on the first monitor, the pointer held there.
held_game()
{
    rm -f "$WORK/screen.bmp"
    e2e_start_game >"$E2E_DIR/game-id"
    GAME=$(cat "$E2E_DIR/game-id")
    for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
    sleep 1
    expect_held "$1"
}

# other_grab: what another program (a screen locker) gets when it asks for the pointer: "taken"
# or "refused".
other_grab()
{
    local probe
    probe=$(e2e_probe grab-probe -lX11 <<'CODE'
#include <X11/Xlib.h>
#include <stdio.h>
int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    int status = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                              GrabModeAsync, None, None, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    puts(status == GrabSuccess ? "taken" : "refused");
    return 0;
}
CODE
    )
    [ -n "$probe" ] || e2e_fail "cannot build the grab probe"
    "$probe"
}

# ---- During play -------------------------------------------------------------------------------
expect_free "before the game"
held_game "during play"
# The game sees the moves and clicks under the hold: the player squashes insects until the fly
# swatter's banner shows.
e2e_move 900 700
e2e_player hunt "$E2E_DIR/left.png" --monitor "${LEFT_W}x${LEFT_H}+0+0" --seconds 120 --mouse 900,700 \
    2>"$E2E_DIR/player.log" >/dev/null || e2e_fail "the hunt under the hold failed: $(tail -n 3 "$E2E_DIR/player.log")"
e2e_log "ok: the hunt earned the fly swatter with the pointer held"
expect_held "after the hunt"
[ "$(other_grab)" = refused ] || e2e_fail "another program took the pointer during play"

# ---- The pause key lets it go, playing on holds it again -----------------------------------------
e2e_move 900 700
e2e_key p
sleep 0.5
expect_free "paused"
e2e_key p
sleep 0.5
expect_held "playing on after the pause"

# ---- Another program's window takes the focus ----------------------------------------------------
xmessage -geometry +300+300 -title "Another program" "A dialog of another program" &
DIALOG_PID=$!
e2e_wait_window "Another program" 10 >/dev/null
sleep 0.5
expect_free "another window has the focus"
kill "$DIALOG_PID"
wait "$DIALOG_PID" 2>/dev/null || true
e2e_wait_no_window "Another program"
[ "$(xdotool getwindowfocus)" = "$GAME" ] || e2e_click 900 700
sleep 0.5
expect_held "the focus back"

# ---- Left alone ---------------------------------------------------------------------------------
e2e_move 900 700
sleep 21
[ "$(other_grab)" = taken ] || e2e_fail "a screen locker cannot take the pointer from a game left alone"
e2e_log "ok: left alone, the game lets a screen locker take the pointer"
e2e_move 800 600
sleep 0.3
expect_held "a move after the rest"

# ---- Esc: back to the start window ---------------------------------------------------------------
e2e_move 900 700
e2e_key Escape
START=$(e2e_wait_window Skritters 10)
expect_free "after Esc"
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"

# ---- An end without a word: the X server lets the pointer go with the program ------------------
for signal in KILL SEGV; do
    held_game "before SIG$signal"
    kill -"$signal" "$E2E_PROGRAM_PID"
    e2e_await_end 10
    [ "$E2E_STATUS" != 0 ] || e2e_fail "the program ended well after SIG$signal"
    expect_free "after SIG$signal"
done
echo "PASS: pointer on the game's monitor"
