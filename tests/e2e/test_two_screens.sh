#!/bin/bash
# Two screens side by side, the second larger: the game started from a start window on the second
# screen covers the second screen and shows the desktop of that screen alone; the first screen
# keeps its desktop. A new game after the screen changed covers it as it is then, and the game's
# monitor unplugged during the first start leaves the game on the one that remains.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_two_monitors 1024x768 1280x800
convert "$DESKTOP" -crop "${RIGHT_W}x${RIGHT_H}+${LEFT_W}+0" +repage "$E2E_DIR/right.png"

e2e_start_program
START=$(e2e_wait_window Skritters)
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
[ "$SX" -lt "$LEFT_W" ] || e2e_fail "the start window does not start on the first screen ($SX,$SY)"
# The player drags the start window onto the second screen.
xdotool windowmove --sync "$START" $((LEFT_W + 300)) 150 2>/dev/null || xdotool windowmove "$START" $((LEFT_W + 300)) 150
sleep 0.5
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
[ "$SX" -ge "$LEFT_W" ] || e2e_fail "the start window did not move to the second screen ($SX,$SY)"
e2e_log "start window on the second screen at $SX,$SY"

e2e_click $((SX + 112 + 92)) $((SY + 112 + 20))
GAME=$(e2e_wait_window Skitters)
e2e_wait_no_window Skritters
read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
[ "$GX $GY $GW $GH" = "$LEFT_W 0 $RIGHT_W $RIGHT_H" ] ||
    e2e_fail "the game covers $GX,$GY ${GW}x$GH, not the second screen ($LEFT_W,0 ${RIGHT_W}x$RIGHT_H)"
e2e_log "ok: the game covers the second screen"

# The capture is the second screen's desktop alone.
for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
[ -s "$WORK/screen.bmp" ] || e2e_fail "no screen.bmp"
[ "$(identify -format '%wx%h' "$WORK/screen.bmp")" = "${RIGHT_W}x${RIGHT_H}" ] ||
    e2e_fail "screen.bmp is $(identify -format '%wx%h' "$WORK/screen.bmp"), not the second screen's size"
e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/right.png" "$WORK/screen.bmp" "${RIGHT_W}x${RIGHT_H}+0+0")" 0 \
    "screen.bmp is the second screen's desktop"

# The game is drawn there, with the score at that screen's top right; the first screen is left be.
e2e_move $((LEFT_W + RIGHT_W - 200)) $((RIGHT_H - 200))
sleep 2
SHOT="$E2E_DIR/game.png"
e2e_screenshot "$SHOT"
e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$SHOT" "${LEFT_W}x${LEFT_H}+0+0")" 0 "the first screen keeps its desktop"
e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "120x60+$((WIDTH - 120))+0")" 40 \
    "the score at the second screen's top right"
e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "90x90+$LEFT_W+0")" 150 \
    "the weapon icon at the second screen's top left"

# Esc: the start window comes back where the player left it.
e2e_key Escape
START=$(e2e_wait_window Skritters 10)
read -r SX SY _ _ <<<"$(e2e_window_geometry "$START")"
[ "$SX" -ge "$LEFT_W" ] || e2e_fail "the start window came back on the first screen ($SX,$SY)"
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10
STATUS=$E2E_STATUS
[ "$STATUS" = 0 ] || e2e_fail "the program ended with status $STATUS: $(cat "$E2E_DIR/program.err")"

# ---- Screens that change ----------------------------------------------------------------------------
# The game covers the screen as it is when a new game starts: after the second screen shrank, a
# new game covers its new size.
start_on_right()
{
    START=$(e2e_wait_window Skritters)
    xdotool windowmove --sync "$START" $((LEFT_W + 100)) 100 2>/dev/null || xdotool windowmove "$START" $((LEFT_W + 100)) 100
    sleep 0.5
    read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
}
rm -f "$WORK/screen.bmp"
e2e_start_program
start_on_right
e2e_click $((SX + 112 + 92)) $((SY + 112 + 20))
e2e_wait_window Skitters >/dev/null
e2e_wait_no_window Skritters
sleep 1
e2e_key Escape
start_on_right
SMALL_W=800
SMALL_H=600
xrandr --delmonitor right >/dev/null && xrandr --setmonitor right "$SMALL_W/212x$SMALL_H/159+$LEFT_W+0" none >/dev/null ||
    e2e_fail "cannot shrink the second monitor"
sleep 1
e2e_focus "$START"
e2e_key Return
GAME=$(e2e_wait_window Skitters)
sleep 1
read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
[ "$GX $GY $GW $GH" = "$LEFT_W 0 $SMALL_W $SMALL_H" ] ||
    e2e_fail "a new game on the shrunk screen covers $GX,$GY ${GW}x$GH, not $LEFT_W,0 ${SMALL_W}x$SMALL_H"
for i in $(seq 50); do [ "$(identify -format '%wx%h' "$WORK/screen.bmp" 2>/dev/null)" = "${SMALL_W}x${SMALL_H}" ] && break; sleep 0.1; done
[ "$(identify -format '%wx%h' "$WORK/screen.bmp")" = "${SMALL_W}x${SMALL_H}" ] ||
    e2e_fail "the new game's capture is $(identify -format '%wx%h' "$WORK/screen.bmp"), not the shrunk screen's"
e2e_log "ok: a new game after the screen shrank covers the screen as it is now"
e2e_quit_from_game

# The game's monitor unplugged during the first start: the game goes on the screen that remains.
xrandr --delmonitor right >/dev/null && xrandr --setmonitor right "$RIGHT_W/339x$RIGHT_H/212+$LEFT_W+0" none >/dev/null ||
    e2e_fail "cannot restore the second monitor"
e2e_start_program
start_on_right
e2e_click $((SX + 112 + 92)) $((SY + 112 + 20))
xrandr --delmonitor right >/dev/null || e2e_fail "cannot remove the second monitor"
sleep 3
e2e_program_running || e2e_fail "the program ended when the game's monitor went away: $(tail -n 3 "$E2E_DIR/program.err")"
GAME=$(e2e_wait_window Skitters)
read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
[ "$GX $GY $GW $GH" = "0 0 $LEFT_W $LEFT_H" ] ||
    e2e_fail "with its monitor gone the game covers $GX,$GY ${GW}x$GH, not the first screen"
e2e_log "ok: the game's monitor removed during the first start: the game covers the one that remains"
e2e_quit_from_game
[ ! -e "$WORK/screen.bmp" ] || e2e_fail "the capture is still there"
echo "PASS: two screens"
