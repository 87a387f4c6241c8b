#!/bin/bash
# The game in English as a player who reads no Russian meets it: started with --language en, the
# start window, a game and back, the hall of fame with its message about a damaged file, a name
# entered and kept, the sound settings, the about window and the help, with every caption,
# button, label, list line and message box in English and no Russian letter left in any of them.
# The words are read from the windows' titles and from the accessibility tree, as a screen reader
# reads them; the pictures with words are compared with the English ones the data tool drew.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
A11Y_PYTHON=/usr/bin/python3
[ -x "$A11Y_PYTHON" ] || A11Y_PYTHON=python3
for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done

e2e_start_desktop e2e_make_desktop_picture
e2e_start_window_manager

# A session bus and an accessibility bus of the test's own; they end with the test.
BUS_PID=""
A11Y_PID=""
end_buses()
{
    local pid
    for pid in $A11Y_PID $BUS_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    e2e_cleanup
}
trap end_buses EXIT
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus"
dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$E2E_DIR/bus.log" 2>&1 &
BUS_PID=$!
for _ in $(seq 50); do [ -S "$E2E_DIR/bus" ] && break; sleep 0.1; done
[ -S "$E2E_DIR/bus" ] || e2e_fail "the session bus did not start: $(cat "$E2E_DIR/bus.log")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/a11y.log" 2>&1 &
A11Y_PID=$!
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

# Everything the game shows in words now: the titles of its windows and the accessible names.
words()
{
    xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" --name . getwindowname %@ 2>/dev/null | sed 's/^/title\t/'
    "$A11Y_PYTHON" "$(dirname "$0")/a11y.py" "$E2E_PROGRAM_PID" 2>&1
}
# expect_words STEP WORD...: the words are shown, and no Russian letter is.
expect_words()
{
    local step=$1 word text missing
    shift
    # The accessibility tree follows the windows a moment later: asked again for a few seconds.
    for _ in $(seq 25); do
        text=$(words)
        missing=""
        for word in "$@"; do
            grep -qF -- "$word" <<<"$text" || missing=$word
        done
        [ -z "$missing" ] && break
        sleep 0.2
    done
    printf '%s\n' "$text" >"$E2E_DIR/words-$step.txt"
    [ -z "$missing" ] || e2e_fail "$step: \"$missing\" is not shown (see words-$step.txt)"
    if LC_ALL=C.UTF-8 grep -P '\p{Cyrillic}' <<<"$text" >"$E2E_DIR/russian-$step.txt"; then
        e2e_fail "$step: Russian is left: $(head -n 3 "$E2E_DIR/russian-$step.txt")"
    fi
    e2e_log "ok: $step in English ($(wc -l <<<"$text") objects)"
}
# client_at ID: "X Y" of the window's client area on the screen (below openbox's title bar).
client_at() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'; }
click_start() { xdotool mousemove $((SX + $1)) $((SY + $2)) sleep 0.1 click 1; }
# click_on NAME: a click on the button of that name, where the accessibility tree places it.
click_on()
{
    local at
    at=$("$A11Y_PYTHON" "$(dirname "$0")/a11y.py" "$E2E_PROGRAM_PID" at "$1") || e2e_fail "no button \"$1\": $at"
    xdotool mousemove $at sleep 0.1 click 1
}

# A hall of fame of one record and a damaged tail of 5 bytes: opening it says so in a box.
record() { python3 -c 'import sys; n=sys.argv[1].encode(); sys.stdout.buffer.write(bytes([len(n)])+n.ljust(103,b"\0")+int(sys.argv[2]).to_bytes(4,"little"))' "$1" "$2"; }
{ record Bob 40; printf 'ruin!'; } >"$WORK/gameres.sav"

E2E_ARGS=(--language en)
e2e_start_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 >"$E2E_DIR/game-id"
GAME=$(cat "$E2E_DIR/game-id")
expect_words game "title	Skitters"
sleep 2
e2e_focus "$GAME"
e2e_key Escape
START=$(e2e_wait_window Skritters)
read -r SX SY <<<"$(client_at "$START")"
expect_words start "title	Skritters"

# ---- The pictures with words: the English ones ----------------------------------------------
# The start window as the English pictures make it (continue shown after the game), and not as
# the Russian ones do; the about window's pictures with words likewise.
PICTURES="$SKITTERS_BUILD/winpics"
start_reference()
{
    local out=$1 set=$2 args=() name at
    for name in sound:+280+160 heroes:+280+208 about:+280+256 quit:+280+304 help:+24+264 continue:+24+304 play:+112+112; do
        at=${name#*:}
        args+=("$PICTURES/$set${name%%:*}.png" -geometry "$at" -composite)
    done
    convert "$PICTURES/start/background.jpg" "${args[@]}" -depth 8 -type TrueColor "$out" ||
        e2e_fail "cannot compose the start window's reference"
}
sleep 0.5
start_reference "$E2E_DIR/start-en.png" en/start/
start_reference "$E2E_DIR/start-ru.png" start/
e2e_screenshot "$E2E_DIR/screen.png"
convert "$E2E_DIR/screen.png" -crop "402x359+$SX+$SY" +repage "$E2E_DIR/start.png"
e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/start-en.png" "$E2E_DIR/start.png" 402x359+0+0)" 300 \
    "the start window shows the English picture buttons"
e2e_expect_more_than "$(e2e_diff_region "$E2E_DIR/start-ru.png" "$E2E_DIR/start.png" 402x359+0+0)" 1000 \
    "the start window's buttons are not the Russian ones"

# ---- The hall of fame, its box, and a name kept ----------------------------------------------
click_start $((280 + 52)) $((208 + 20))
# The list is read as the window opens: the box comes first.
BOX=$(e2e_wait_window Skitters 10) || exit 1
expect_words damaged-box "damaged tail" "5 bytes after the last complete record"
e2e_focus "$BOX"
e2e_key Return
e2e_wait_no_window Skitters
e2e_wait_window "Glorious Heroes" 10 >/dev/null || exit 1
expect_words heroes "1. Bob - 40" "New Hero" "DONE"
click_on "New Hero"
HERO=$(e2e_wait_window "Save the Score" 10) || exit 1
expect_words name-entry "Your name:" "Unknown hero" "SAVE" "CANCEL"
e2e_focus "$HERO"
e2e_key ctrl+a
xdotool type --delay 50 Alice
e2e_key Return
e2e_wait_no_window "Save the Score"
expect_words heroes-kept "2. Alice - " "1. Bob - 40"
grep -q Alice "$WORK/gameres.sav" || e2e_fail "the name was not kept in gameres.sav"
click_on DONE
e2e_wait_no_window "Glorious Heroes"

# ---- Sound settings, about, help -------------------------------------------------------------
click_start $((280 + 52)) $((160 + 20))
e2e_wait_window Sound 10 >/dev/null || exit 1
expect_words sound "SOUNDS" "MUSIC" "DONE"
click_on DONE
e2e_wait_no_window Sound

click_start $((280 + 52)) $((256 + 20))
ABOUT=$(e2e_wait_window Author 10) || exit 1
expect_words about "title	Author"
sleep 0.5
read -r AX AY <<<"$(client_at "$ABOUT")"
e2e_screenshot "$E2E_DIR/about.png"
for picture in image3:136:76 image4:136:144 image5:56:216; do
    IFS=: read -r name x y <<<"$picture"
    # The pictures lie on the window's green.
    english="$E2E_DIR/about-$name-en.png"
    size=$(identify -format '%wx%h' "$PICTURES/en/about/$name.png")
    convert -size "$size" 'xc:rgb(121,226,174)' "$PICTURES/en/about/$name.png" -composite -depth 8 -type TrueColor \
        "$english"
    convert "$E2E_DIR/about.png" -crop "$size+$((AX + x))+$((AY + y))" +repage "$E2E_DIR/about-$name.png"
    e2e_expect_at_most "$(e2e_diff_region "$english" "$E2E_DIR/about-$name.png" "$size+0+0")" 100 \
        "the about window shows the English $name"
done
click_on OK
e2e_wait_no_window Author

e2e_focus "$START"
e2e_key F1
for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" --name . 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.2
done
expect_words help "Contents" "Back"

e2e_focus "$START"
e2e_key Escape
e2e_await_end 20
[ "$E2E_STATUS" = 0 ] || e2e_fail "the game ended with status $E2E_STATUS"
e2e_log "ok: the whole English run"
