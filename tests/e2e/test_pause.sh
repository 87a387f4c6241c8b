#!/bin/bash
# The pause on a desktop with a window manager: P shows the "Пауза" banner and nothing moves until
# P again; a dialog of another program that comes up during play is shown over the paused game,
# has the keyboard (Esc closes it), and the game plays on once it has the focus back.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_desktop_picture
e2e_start_window_manager
# The pause banner's box at the top centre, and the field below it, away from the weapon.
BANNER="240x56+$(((WIDTH - 240) / 2))+0"
FIELD="${WIDTH}x500+0+60"

e2e_start_game >"$E2E_DIR/game-id"
GAME=$(cat "$E2E_DIR/game-id")
e2e_move 960 720
sleep 1.5

# expect_paused WHAT: the banner shows and nothing of the field moves for a second.
expect_paused()
{
    local first="$E2E_DIR/paused-1.png" second="$E2E_DIR/paused-2.png"
    sleep 0.5
    e2e_screenshot "$first"
    e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$first" "$BANNER")" 6000 "$1: the pause banner"
    sleep 1
    e2e_screenshot "$second"
    e2e_expect_at_most "$(e2e_diff_region "$first" "$second" "${WIDTH}x${HEIGHT}+0+0")" 0 "$1: nothing moves"
}

# expect_playing WHAT: the banner has gone and the insects move again.
expect_playing()
{
    e2e_wait_region_like "$DESKTOP" "$BANNER" 400 5 "$1: the banner has gone"
    e2e_expect_motion "$FIELD" "$1: the insects move"
}

# ---- The pause key ---------------------------------------------------------------------------
e2e_key p
expect_paused "P"
e2e_key p
expect_playing "P again"

# ---- A dialog of another program during play -------------------------------------------------
# xmessage ends with status 7 on Esc: the key reached it.
xmessage -geometry +300+300 -xrm '*Translations: #override <Key>Escape: exit(7)' \
    -title "Another program" "A dialog of another program: press Esc" &
DIALOG_PID=$!
DIALOG=$(e2e_wait_window "Another program" 10)
expect_paused "a dialog took the focus"
[ "$(xdotool getwindowfocus)" = "$DIALOG" ] || e2e_fail "the dialog does not have the keyboard"
read -r DX DY DW DH <<<"$(e2e_window_geometry "$DIALOG")"
SHOT="$E2E_DIR/dialog.png"
e2e_screenshot "$SHOT"
# Hidden behind the game, its place would show the game's picture of the desktop.
e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$SHOT" "${DW}x${DH}+${DX}+${DY}")" $((DW * DH / 2)) \
    "the dialog shows over the game"
xprop -id "$GAME" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && e2e_fail "the game still stays above other windows"
e2e_key Escape
for i in $(seq 50); do kill -0 "$DIALOG_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$DIALOG_PID" 2>/dev/null && e2e_fail "Esc did not reach the dialog"
STATUS=0
wait "$DIALOG_PID" || STATUS=$?
[ "$STATUS" = 7 ] || e2e_fail "the dialog ended with status $STATUS, not by Esc"
e2e_log "ok: Esc went to the dialog"

# The focus back on the game (a click on it, or the window manager's own choice): it plays on,
# over everything again.
[ "$(xdotool getwindowfocus)" = "$GAME" ] || e2e_click 960 720
expect_playing "the focus back"
for i in $(seq 20); do
    xprop -id "$GAME" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && break
    sleep 0.1
done
xprop -id "$GAME" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "the game no longer covers the desktop"
read -r GX GY GW GH <<<"$(e2e_window_geometry "$GAME")"
[ "$GX $GY $GW $GH" = "0 0 $WIDTH $HEIGHT" ] || e2e_fail "the game window covers $GX,$GY ${GW}x$GH after the dialog"

e2e_key Escape
e2e_wait_window Skritters 10 >/dev/null
echo "PASS: pause"
