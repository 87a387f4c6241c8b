#!/bin/bash
# A start, a continue and a new game each hand the window system the whole screen once: the frame
# the showing paints, not again for the X server's own expose of the new window that Qt reports
# after its own report of the map; from then on only what the ticks change. The window that stands
# on the screen for the window manager before the capture paints nothing. Counted in the game
# window's flushes as Qt's painting log reports them, on an X server without shared memory, where
# the ticks too go through Qt's paint, and on one with it, where the game puts the ticks itself,
# past that log (a whole frame still goes through Qt's backing store).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The routes: what the X server is started with, and whether the ticks go through Qt's paint.
ROUTES=(
    "without shared memory|-extension MIT-SHM|through Qt"
    "with shared memory||past Qt"
)

# The flushes of the whole game window so far.
whole_flushes() { grep -c "Flushing QRegion(0,0 ${WIDTH}x${HEIGHT}) of TMainForm" "$LOG"; }
# The flushes of parts of it so far.
part_flushes() { grep "Flushing QRegion(" "$LOG" | grep "of TMainForm" | grep -vc "QRegion(0,0 ${WIDTH}x${HEIGHT})"; }

# After WHAT, the whole window flushed at most once more than BEFORE, and the ticks went on in
# parts (through Qt's paint or past it, as the route has them).
expect_one_showing()
{
    local what="$ROUTE: $1" before=$2 parts_before=$3 whole parts
    e2e_move 700 500
    e2e_move 720 520
    sleep 2
    whole=$(($(whole_flushes) - before))
    parts=$(($(part_flushes) - parts_before))
    e2e_log "$what: the whole screen flushed $whole times, parts of it $parts times"
    [ "$whole" -le 1 ] || e2e_fail "$what: the whole screen was handed over $whole times, once expected"
    if [ "$TICKS" = "through Qt" ]; then
        [ "$parts" -gt 10 ] || e2e_fail "$what: only $parts flushes of parts, the ticks' expected"
    else
        [ "$parts" = 0 ] || e2e_fail "$what: $parts flushes of parts through Qt, the ticks expected past it"
    fi
}

leave_game()
{
    e2e_key Escape
    START=$(e2e_wait_window Skritters 10)
    e2e_focus "$START"
    read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
}

# Esc, then WHAT with the start window's button at X,Y of the window.
leave_and_play()
{
    local what=$1 x=$2 y=$3 before parts
    leave_game
    before=$(whole_flushes)
    parts=$(part_flushes)
    e2e_click $((SX + x)) $((SY + y))
    GAME=$(e2e_wait_window Skitters)
    e2e_focus "$GAME"
    expect_one_showing "$what" "$before" "$parts"
}

for route in "${ROUTES[@]}"; do
    IFS='|' read -r ROUTE options TICKS <<<"$route"
    e2e_start_desktop e2e_make_office_desktop $options
    LOG="$E2E_DIR/program.err"
    # Each route's first start captures the desktop anew.
    rm -f "$WORK/screen.bmp"

    e2e_start_game QT_LOGGING_RULES="qt.widgets.painting=true" >/dev/null
    GAME=$(e2e_wait_window Skitters)
    e2e_focus "$GAME"
    expect_one_showing "the first start" 0 0

    leave_and_play "continue" $((24 + 80)) $((304 + 16))
    leave_and_play "a new game" $((112 + 92)) $((112 + 20))

    leave_game
    e2e_key Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$ROUTE: the program ended with status $E2E_STATUS: $(tail -n 5 "$LOG")"
    e2e_stop_display
done
