#!/bin/bash
# The menus as a player meets them: the start window with its picture buttons, Enter into a game
# and Esc back with "continue" shown, the help on F1 and on its button, the about and sound
# settings windows in the middle of the screen, music and sound heard or not as "skitter.cfg"
# says, and Esc on the start window keeping the settings and removing the desktop capture.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_desktop_picture
PICTURES="$SKITTERS_BUILD/winpics"

# The start window as its pictures make it: the background, the buttons in their places, the
# play button last (it lies above the others), continue only when asked for.
start_reference()
{
    local out=$1 with_continue=$2 args=()
    args+=("$PICTURES/start/sound.png" -geometry +280+160 -composite)
    args+=("$PICTURES/start/heroes.png" -geometry +280+208 -composite)
    args+=("$PICTURES/start/about.png" -geometry +280+256 -composite)
    args+=("$PICTURES/start/quit.png" -geometry +280+304 -composite)
    args+=("$PICTURES/start/help.png" -geometry +24+264 -composite)
    [ "$with_continue" = 1 ] && args+=("$PICTURES/start/continue.png" -geometry +24+304 -composite)
    args+=("$PICTURES/start/play.png" -geometry +112+112 -composite)
    convert "$PICTURES/start/background.jpg" "${args[@]}" -depth 8 -type TrueColor "$out" ||
        e2e_fail "cannot compose the start window's reference"
}

# The start window's client area, cut out of a new screenshot.
start_shot()
{
    local out=$1
    e2e_screenshot "$E2E_DIR/screen.png"
    convert "$E2E_DIR/screen.png" -crop "402x359+$SX+$SY" +repage "$out"
}

# "X Y" where a window of that size stands when centred on the screen.
centred_at() { echo "$((WIDTH / 2 - $1 / 2)) $((HEIGHT / 2 - $2 / 2))"; }

expect_centred()
{
    local name=$1 id X Y W H
    id=$(e2e_wait_window "$name" 10) || exit 1
    read -r X Y W H <<<"$(e2e_window_geometry "$id")"
    [ "$X $Y" = "$(centred_at "$W" "$H")" ] || e2e_fail "\"$name\" (${W}x$H) stands at $X,$Y, not centred"
    e2e_log "ok: \"$name\" ${W}x$H centred at $X,$Y"
}

# The loudest sample of a recording of 16-bit samples from byte FROM on.
loudest()
{
    python3 - "$1" "$2" <<'CODE'
import array, sys
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]) & ~1)
    samples = array.array("h", f.read())
print(max((abs(s) for s in samples), default=0))
CODE
}

size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }

# ---- A run with sound and music on --------------------------------------------------------------
printf '\001\001' >"$WORK/skitter.cfg"
AUDIO_ON="$E2E_DIR/audio-on.raw"
e2e_start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO_ON"
START=$(e2e_wait_window Skritters)
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
[ "$SW $SH" = "402 359" ] || e2e_fail "the start window is ${SW}x$SH, not 402x359"
[ "$SX $SY" = "$(centred_at "$SW" "$SH")" ] || e2e_fail "the start window stands at $SX,$SY, not centred"
e2e_log "ok: start window 402x359 centred at $SX,$SY"

sleep 0.5
start_reference "$E2E_DIR/start-reference.png" 0
start_shot "$E2E_DIR/start.png"
e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/start-reference.png" "$E2E_DIR/start.png" 402x359+0+0)" 300 \
    "the start window shows the background and the buttons, continue hidden"
e2e_expect_more_than "$(e2e_diff_region "$DESKTOP" "$E2E_DIR/screen.png" "402x359+$SX+$SY")" 100000 \
    "the start window covers the desktop"

# F1 and the help button open the help; Esc closes it.
e2e_focus "$START"
e2e_key F1
HELP=$(e2e_wait_window "Skitters — помощь" 10)
e2e_log "ok: F1 opens the help"
e2e_focus "$HELP"
e2e_key Escape
e2e_wait_no_window "Skitters — помощь"
e2e_click $((SX + 24 + 80)) $((SY + 264 + 16))
e2e_wait_window "Skitters — помощь" 10 >/dev/null
e2e_log "ok: the help button opens the help"
e2e_focus "$(e2e_visible_window "Skitters — помощь")"
e2e_key Escape
e2e_wait_no_window "Skitters — помощь"

# The about and sound settings windows, each in the middle of the screen, each closed by its
# button.
e2e_click $((SX + 280 + 52)) $((SY + 256 + 20))
expect_centred "Автор"
sleep 0.5
e2e_screenshot "$E2E_DIR/about.png"
read -r X Y W H <<<"$(centred_at 397 294)"
e2e_click $((X + 160 + 37)) $((Y + 264 + 12))
e2e_wait_no_window "Автор"
e2e_click $((SX + 280 + 52)) $((SY + 160 + 20))
expect_centred "Звуковая"
sleep 0.5
e2e_screenshot "$E2E_DIR/sound.png"
read -r X Y W H <<<"$(centred_at 191 148)"
e2e_click $((X + 64 + 37)) $((Y + 120 + 12))
e2e_wait_no_window "Звуковая"
e2e_log "ok: OK and ГОТОВО close their windows"

# Enter starts a game; with music on, the game music is heard from then on.
e2e_focus "$START"
e2e_key Return
GAME=$(e2e_wait_window Skitters 20)
e2e_wait_no_window Skritters
GAME_AUDIO_FROM=$(size_of "$AUDIO_ON")
sleep 3
GAME_LOUDEST=$(loudest "$AUDIO_ON" "$GAME_AUDIO_FROM")
[ "$GAME_LOUDEST" -gt 500 ] || e2e_fail "the game is silent with sound and music on (loudest sample $GAME_LOUDEST)"
e2e_log "ok: music plays in the game (loudest sample $GAME_LOUDEST)"

# Esc returns to the start window, now with continue.
e2e_focus "$GAME"
e2e_key Escape
START=$(e2e_wait_window Skritters 10)
sleep 0.5
start_reference "$E2E_DIR/start-continue-reference.png" 1
start_shot "$E2E_DIR/start-continue.png"
e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/start-continue-reference.png" "$E2E_DIR/start-continue.png" 402x359+0+0)" 300 \
    "back from the game the start window shows continue"

# Esc on the start window ends the program, keeping the settings and removing the capture.
[ -s "$WORK/screen.bmp" ] || e2e_fail "no screen.bmp after a game"
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10
STATUS=$E2E_STATUS
[ "$STATUS" = 0 ] || e2e_fail "the program ended with status $STATUS: $(cat "$E2E_DIR/program.err")"
[ ! -e "$WORK/screen.bmp" ] || e2e_fail "screen.bmp is still there"
[ "$(od -An -tu1 "$WORK/skitter.cfg" | tr -s ' ')" = " 1 1" ] || e2e_fail "skitter.cfg holds $(od -An -tu1 "$WORK/skitter.cfg")"
e2e_log "ok: Esc ends the program, skitter.cfg 1 1, screen.bmp deleted"

# ---- A run with sound and music off -------------------------------------------------------------
printf '\000\000' >"$WORK/skitter.cfg"
AUDIO_OFF="$E2E_DIR/audio-off.raw"
e2e_start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO_OFF"
START=$(e2e_wait_window Skritters)
e2e_focus "$START"
e2e_key Return
GAME=$(e2e_wait_window Skitters 20)
sleep 3
e2e_focus "$GAME"
e2e_key Escape
START=$(e2e_wait_window Skritters 10)
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10
STATUS=$E2E_STATUS
[ "$STATUS" = 0 ] || e2e_fail "the program ended with status $STATUS: $(cat "$E2E_DIR/program.err")"
[ "$(size_of "$AUDIO_OFF")" -gt 100000 ] || e2e_fail "nothing was recorded with sound and music off"
OFF_LOUDEST=$(loudest "$AUDIO_OFF" 0)
[ "$OFF_LOUDEST" = 0 ] || e2e_fail "sound was heard with sound and music off (loudest sample $OFF_LOUDEST)"
[ "$(od -An -tu1 "$WORK/skitter.cfg" | tr -s ' ')" = " 0 0" ] || e2e_fail "skitter.cfg holds $(od -An -tu1 "$WORK/skitter.cfg")"
e2e_log "ok: silence with sound and music off, skitter.cfg 0 0 kept"
echo "PASS: menus"
