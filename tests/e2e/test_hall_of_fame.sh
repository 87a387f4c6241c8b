#!/bin/bash
# The hall of fame as a player first fills it: a short game, Esc, the hall of fame from the start
# window, "Новый Герой", a name typed and Enter. The typed name replaces the one the entry
# suggests, and the first record of the new file stands in the list at once.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start_desktop e2e_make_desktop_picture
WORK=$(e2e_workdir)

e2e_start_game >/dev/null
sleep 1
e2e_key Escape
START=$(e2e_wait_window Skritters)
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
xdotool mousemove $((SX + 332)) $((SY + 228)) sleep 0.1 click 1
HEROES=$(e2e_wait_window "Славные Герои")

# The lines of text on the list's dark ground.
list_text_pixels() { e2e_hall_of_fame_text "$HEROES"; }
sleep 0.5
e2e_expect_at_most "$(list_text_pixels)" 0 "the list is empty before the first save"

read -r HX HY HW HH <<<"$(e2e_window_geometry "$HEROES")"
e2e_click $((HX + 80)) $((HY + 260))
HERO=$(e2e_wait_window "Сохранить результат")
e2e_focus "$HERO"
sleep 0.3
xdotool type --delay 80 "Vasya"
e2e_key Return
e2e_wait_no_window "Сохранить результат"

NAMES=$(python3 - "$WORK/gameres.sav" <<'CODE'
import sys
data = open(sys.argv[1], "rb").read()
print(" ".join(repr(data[k + 1:k + 1 + data[k]].decode("cp1251")) for k in range(0, len(data), 108)))
CODE
) || e2e_fail "no hall of fame was written"
[ "$NAMES" = "'Vasya'" ] || e2e_fail "the hall of fame holds $NAMES, not the one name typed"
e2e_log "ok: the typed name replaced the suggested one"

sleep 0.5
e2e_expect_more_than "$(list_text_pixels)" 100 "the first record is listed at once"
