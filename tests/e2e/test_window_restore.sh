#!/bin/bash
# The menu windows on a desktop with a window manager: a window the player moved and minimised
# comes back where the player left it, and the hall of fame, restored, neither reads its file
# again nor repeats the error box about its damaged tail. The windows of one size offer no
# maximise and no resize, and stay as they are when the player tries either.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_display 1024x768
e2e_start_window_manager
WORK=$(e2e_workdir)

# Two records and five bytes of a third: the hall of fame lists two and says the tail is damaged.
python3 - "$WORK/gameres.sav" <<'CODE'
import struct, sys
def record(name, score):
    return bytes([len(name)]) + name.ljust(100, b"\0") + b"\0\0\0" + struct.pack("<i", score)
with open(sys.argv[1], "wb") as f:
    f.write(record(b"Ant", 120) + record(b"Fly", 300) + b"\5Tail")
CODE

# client_geometry ID: "X Y WIDTH HEIGHT" of the window's client area on the screen. Under a
# window manager xdotool counts the frame's title bar twice; xwininfo does not.
client_geometry()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# The error box carries the program's name; the game window, which has it too, is hidden now.
error_boxes() { xdotool search --onlyvisible --name '^Skitters$' 2>/dev/null | wc -l; }

# restore_in_place NAME: moves the window, minimises it, restores it and expects it where it was.
restore_in_place()
{
    local name=$1 id X Y W H before after
    id=$(e2e_wait_window "$name" 10) || exit 1
    sleep 0.3  # the second centring, once the window is framed
    xdotool windowmove "$id" 30 40
    sleep 0.5
    read -r X Y W H <<<"$(client_geometry "$id")"
    before="$X $Y"
    [ "$X" -lt 100 ] || e2e_fail "\"$name\" did not move to the left edge"
    xdotool windowminimize --sync "$id"
    e2e_wait_no_window "$name"
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowmap "$id"
    e2e_wait_window "$name" 10 >/dev/null
    sleep 0.5
    read -r X Y W H <<<"$(client_geometry "$id")"
    after="$X $Y"
    [ "$after" = "$before" ] || e2e_fail "\"$name\" came back at $after, not at $before where it was left"
    e2e_log "ok: \"$name\" restored at $after, where it was left"
}

# expect_fixed_size NAME: the window tells the window manager one size, the window manager offers
# neither a maximise nor a resize, and a double click on the title bar (openbox's maximise) and
# a drag with Alt and the right button (openbox's resize) leave it as it is.
expect_fixed_size()
{
    local name=$1 id X Y W H hints motif actions
    id=$(e2e_visible_window "$name")
    read -r X Y W H <<<"$(client_geometry "$id")"
    hints=$(xprop -id "$id" WM_NORMAL_HINTS)
    grep -q "minimum size: $W by $H" <<<"$hints" && grep -q "maximum size: $W by $H" <<<"$hints" ||
        e2e_fail "\"$name\" (${W}x$H) does not ask for one size: $hints"
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" && e2e_fail "\"$name\" may be resized: $actions"
    # The Motif hints, which some window managers go by: functions without resize (2) and
    # maximise (16), decorations without the resize handle (4) and the maximise button (64).
    motif=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r flags functions decorations _ <<<"$motif"
    (((flags & 1) && !(functions & 1) && !(functions & (2 | 16)))) ||
        e2e_fail "\"$name\" tells the window manager it may be resized or maximised: $motif"
    (((flags & 2) == 0 || !(decorations & (1 | 4 | 64)))) ||
        e2e_fail "\"$name\" asks for a resize handle or a maximise button: $motif"
    xdotool mousemove --sync $((X + W / 2)) $((Y - 8)) click --repeat 2 --delay 80 1
    sleep 0.5
    xdotool keydown alt mousemove --sync $((X + W / 2)) $((Y + H / 2)) mousedown 3 \
        mousemove --sync $((X + W / 2 + 120)) $((Y + H / 2 + 90)) mouseup 3 keyup alt
    sleep 0.5
    read -r X Y W2 H2 <<<"$(client_geometry "$id")"
    [ "$W2 $H2" = "$W $H" ] || e2e_fail "\"$name\" went from ${W}x$H to ${W2}x$H2"
    e2e_log "ok: \"$name\" keeps its one size ${W}x$H"
}

# A game first, so that the hall of fame offers the name entry.
e2e_start_program
START=$(e2e_wait_window Skritters)
sleep 0.5
expect_fixed_size Skritters
read -r SX SY SW SH <<<"$(client_geometry "$START")"
e2e_click $((SX + 112 + 92)) $((SY + 112 + 20))
GAME=$(e2e_wait_window Skitters 20)
sleep 1
e2e_focus "$GAME"
e2e_key Escape
e2e_wait_window Skritters 10 >/dev/null
e2e_wait_no_window Skitters

# The hall of fame: its one error box at the showing, none at the restore.
e2e_click $((SX + 280 + 52)) $((SY + 208 + 20))
for i in $(seq 50); do [ "$(error_boxes)" -ge 1 ] && break; sleep 0.1; done
[ "$(error_boxes)" = 1 ] || e2e_fail "no error box about the damaged hall-of-fame file"
e2e_focus "$(xdotool search --onlyvisible --name '^Skitters$' | head -n1)"
e2e_key Return
for i in $(seq 50); do [ "$(error_boxes)" = 0 ] && break; sleep 0.1; done
restore_in_place "Славные Герои"
expect_fixed_size "Славные Герои"
sleep 1
[ "$(error_boxes)" = 0 ] || e2e_fail "restoring the hall of fame read the damaged file again"
e2e_log "ok: the restored hall of fame does not read its file again"

# The name entry, opened from the hall of fame where it now stands.
HEROES=$(e2e_visible_window "Славные Герои")
read -r HX HY HW HH <<<"$(client_geometry "$HEROES")"
e2e_click $((HX + 24 + 56)) $((HY + 248 + 12))
restore_in_place "Сохранить результат"
expect_fixed_size "Сохранить результат"

# The sound settings, the about window and the help, from the start window.
e2e_click $((SX + 280 + 52)) $((SY + 160 + 20))
restore_in_place "Звуковая"
expect_fixed_size "Звуковая"
e2e_click $((SX + 280 + 52)) $((SY + 256 + 20))
restore_in_place "Автор"
expect_fixed_size "Автор"
e2e_click $((SX + 24 + 80)) $((SY + 264 + 16))
restore_in_place "Skitters — помощь"
echo "PASS: window restore"
