#!/bin/bash
# How the program ends, as a player and a desktop session end it: Esc, SIGTERM, SIGHUP (a logout)
# and SIGINT alike keep the settings and remove the capture that this run made, and nothing else;
# a settings file that cannot be written is told in an error box and the program still ends; Esc
# held down in the game does not quit; a second copy in the same folder is told so and ends; and
# without a display the program says what it needs and exits with status 1.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
WORK=$(e2e_workdir)

settings() { od -An -tx1 "$WORK/skitter.cfg" | tr -s ' ' | sed 's/^ //;s/ $//'; }

# A game started, past its first start: the capture is written and the game window back.
start_game()
{
    e2e_start_game >/dev/null
    local i
    for i in $(seq 100); do [ "$(stat -c %s "$WORK/screen.bmp" 2>/dev/null || echo 0)" -gt 1000 ] && break; sleep 0.1; done
    [ "$(stat -c %s "$WORK/screen.bmp" 2>/dev/null || echo 0)" -gt 1000 ] || e2e_fail "no capture in screen.bmp"
    e2e_wait_window Skitters >/dev/null
    sleep 0.5
}

# ---- No display, or one that is not there --------------------------------------------------------
for display in "" ":59999"; do
    status=0
    (cd "$WORK" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM= "$E2E_PROGRAM" --language en \
        >"$E2E_DIR/nodisplay.out" 2>"$E2E_DIR/nodisplay.err") || status=$?
    [ "$status" = 1 ] || e2e_fail "DISPLAY=\"$display\": exit status $status, not 1: $(cat "$E2E_DIR/nodisplay.err")"
    grep -q "needs a graphical desktop session" "$E2E_DIR/nodisplay.err" ||
        e2e_fail "DISPLAY=\"$display\": no word of the desktop it needs: $(cat "$E2E_DIR/nodisplay.err")"
    [ ! -e "$WORK/skitter.cfg" ] || e2e_fail "DISPLAY=\"$display\": files were made without a display"
    e2e_log "ok: DISPLAY=\"$display\" tells what is missing and exits with 1"
done

e2e_start_desktop e2e_make_desktop_picture

# ---- Signals end the program as Esc does ----------------------------------------------------------
# signal, whether a game was played first
for run in "TERM 0" "HUP 1" "INT 1"; do
    read -r signal played <<<"$run"
    # Three bytes of "sound off, music on": rewritten at a proper end as the two the boxes hold.
    printf '\000\001\007' >"$WORK/skitter.cfg"
    printf 'the player'"'"'s own picture' >"$WORK/screen.bmp"
    if [ "$played" = 1 ]; then
        start_game
    else
        e2e_start_program
        e2e_wait_window Skritters >/dev/null
    fi
    kill "-$signal" "$E2E_PROGRAM_PID"
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "SIG$signal: exit status $E2E_STATUS"
    [ "$(settings)" = "00 01" ] || e2e_fail "SIG$signal: skitter.cfg holds $(settings), not 00 01"
    if [ "$played" = 1 ]; then
        [ ! -e "$WORK/screen.bmp" ] || e2e_fail "SIG$signal: the capture is still there"
    else
        [ "$(cat "$WORK/screen.bmp")" = "the player's own picture" ] ||
            e2e_fail "SIG$signal: the player's own screen.bmp was removed or changed"
    fi
    e2e_log "ok: SIG$signal (game played: $played) keeps the settings and removes only this run's capture"
done
rm -f "$WORK/screen.bmp"

# ---- Esc held down in the game ---------------------------------------------------------------------
start_game
e2e_focus "$(e2e_wait_window Skitters)"
xdotool keydown Escape
sleep 1.5
xdotool keyup Escape
e2e_wait_window Skritters >/dev/null
sleep 0.5
e2e_program_running || e2e_fail "holding Esc in the game ended the program"
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc on the start window did not end the program cleanly"
e2e_log "ok: Esc held in the game leads to the start window, a fresh Esc there quits"

# ---- Ends asked for during a start -------------------------------------------------------------------
# No capture outlives the program, however the end comes while the game starts; keys typed with
# Enter never quit a game that Enter starts. A case: what is typed on the start window (Enter, or
# Enter and Esc at once), whether a game was played before (a later start), the signal sent 0.1 s
# after, if any.
capture_files() { ls "$WORK" | grep '^screen\.bmp' || true; }
for run in "Return 0 TERM" "Return+Escape 0 -" "Return+Escape 1 -"; do
    read -r typed played signal <<<"$run"
    if [ "$played" = 1 ]; then
        start_game
        e2e_key Escape
    else
        e2e_start_program
    fi
    e2e_focus "$(e2e_wait_window Skritters)"
    xdotool key --delay 0 ${typed//+/ }
    if [ "$signal" != - ]; then
        sleep 0.1
        kill "-$signal" "$E2E_PROGRAM_PID"
    else
        e2e_wait_window Skitters >/dev/null
        sleep 1
        e2e_program_running || e2e_fail "$typed (game played: $played): the program ended"
        [ -z "$(e2e_visible_window Skritters)" ] || e2e_fail "$typed (game played: $played): no game started"
        kill -TERM "$E2E_PROGRAM_PID"
    fi
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$typed (game played: $played): exit status $E2E_STATUS"
    [ -z "$(capture_files)" ] || e2e_fail "$typed (game played: $played), SIG$signal: $(capture_files) left behind"
    e2e_log "ok: $typed (game played: $played), then SIG$signal: no capture is left"
done

# ---- A settings file that cannot be written ----------------------------------------------------------
rm -f "$WORK/skitter.cfg"
mkdir "$WORK/skitter.cfg"
e2e_start_program
# The settings cannot be read either: one box at the start, one at the end, then the end.
e2e_focus "$(e2e_wait_error_box)"
e2e_key Return
e2e_wait_no_window Skitters
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Escape
e2e_focus "$(e2e_wait_error_box)"
e2e_key Return
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the end after the error box: exit status $E2E_STATUS"
[ -d "$WORK/skitter.cfg" ] || e2e_fail "the folder named skitter.cfg was replaced"
e2e_log "ok: settings that cannot be kept are told, and the program ends after the box"

# A game played first: the capture is gone while the box of the end is up, and a signal then ends
# the program.
e2e_start_program
e2e_focus "$(e2e_wait_error_box)"
e2e_key Return
e2e_wait_no_window Skitters
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Return
e2e_focus "$(e2e_wait_window Skitters)"
for i in $(seq 100); do [ -e "$WORK/screen.bmp" ] && break; sleep 0.1; done
sleep 0.5
e2e_key Escape
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Escape
e2e_wait_error_box >/dev/null
sleep 0.3
[ -z "$(capture_files)" ] || e2e_fail "the capture is still there while the box of the end is up"
kill -TERM "$E2E_PROGRAM_PID"
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM over the box of the end: exit status $E2E_STATUS"
rmdir "$WORK/skitter.cfg"
e2e_log "ok: the capture goes before the box of the end, and a signal then ends the program"

# ---- A second copy in the same folder ---------------------------------------------------------------
e2e_start_program
e2e_wait_window Skritters >/dev/null
FIRST=$E2E_PROGRAM_PID
e2e_start_program
e2e_focus "$(e2e_wait_error_box)"
[ "$(xdotool search --onlyvisible --name '^Skritters$' | wc -l)" = 1 ] || e2e_fail "the second copy opened a start window"
e2e_key Return
e2e_await_end 10
[ "$E2E_STATUS" = 1 ] || e2e_fail "the second copy ended with status $E2E_STATUS, not 1"
E2E_PROGRAM_PID=$FIRST
e2e_program_running || e2e_fail "the first copy did not survive the second"
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the first copy did not end cleanly"
e2e_log "ok: a second copy in the folder is told and ends with 1; the first plays on"

# ---- The X server goes away during a game ---------------------------------------------------------------
printf '\000\001' >"$WORK/skitter.cfg"
printf 'hall of fame' >"$WORK/gameres.sav"
start_game
kill "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_await_end 10
[ "$E2E_STATUS" = 1 ] || e2e_fail "a lost X server: exit status $E2E_STATUS, not 1"
[ -z "$(capture_files)" ] || e2e_fail "a lost X server: $(capture_files) left behind"
[ "$(settings)" = "00 01" ] || e2e_fail "a lost X server: skitter.cfg holds $(settings)"
[ "$(cat "$WORK/gameres.sav")" = "hall of fame" ] || e2e_fail "a lost X server: the hall of fame changed"
e2e_log "ok: a lost X server leaves no capture, the settings and hall of fame whole"
