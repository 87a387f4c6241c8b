#!/bin/bash
# The files the game keeps in its folder, as an unprivileged player meets them in a folder that
# others can reach: links planted under the game's names are refused and nothing is written
# through them; a reader of an old "screen.bmp" never sees the new capture; settings and a hall of
# fame that the player has protected are read, shown and left as they are, with an error box
# where they cannot be kept.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# The build as it lies in a clone that the player may not enter (under root's home, in a private
# mktemp folder): the player's program and data must come from somewhere it can reach.
CLONE="$E2E_DIR/clone"
mkdir -m 700 "$CLONE"
cp "$E2E_PROGRAM" "$CLONE/skitters"
cp "$SKITTERS_BUILD/data-files" "$CLONE/data-files"
for file in $(cat "$SKITTERS_BUILD/data-files"); do
    cp "$SKITTERS_BUILD/$file" "$CLONE/$file"
    ln -sfn "$CLONE/$file" "$(e2e_workdir)/$file"
done
E2E_PROGRAM="$CLONE/skitters"
SKITTERS_BUILD=$CLONE
e2e_as_player
e2e_start_desktop e2e_make_desktop_picture

mode_and_bytes() { echo "$(stat -c %a "$1") $(od -An -tx1 "$1" | tr -s ' ' | sed 's/^ //;s/ $//')"; }

# Clicks at a point of the start window's client area (the pointer may be there already, where a
# --sync move would wait for ever).
click_start() { xdotool mousemove $((SX + $1)) $((SY + $2)) sleep 0.1 click 1; }

# The error box that must come now, dismissed with Enter.
dismiss_box()
{
    e2e_focus "$(e2e_wait_error_box 10)"
    e2e_key Return
    e2e_wait_no_window Skitters
}

printf '\001\001' >"$WORK/skitter.cfg"
e2e_player_owns "$WORK/skitter.cfg"
e2e_start_program
START=$(e2e_wait_window Skritters)
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"

# ---- Links planted as "screen.bmp": the game does not start, and writes nowhere ---------------------
printf 'precious' >"$E2E_DIR/target"
chmod 644 "$E2E_DIR/target"
e2e_player_owns "$E2E_DIR/target"
for target in "$E2E_DIR/target" "$E2E_DIR/nowhere"; do
    ln -sfn "$target" "$WORK/screen.bmp"
    e2e_player_owns "$WORK/screen.bmp"
    click_start 204 132
    dismiss_box
    e2e_wait_window Skritters >/dev/null
    [ -z "$(e2e_visible_window Skitters)" ] || e2e_fail "a game started over the link to $target"
    [ -L "$WORK/screen.bmp" ] || e2e_fail "the link to $target was replaced"
done
[ "$(mode_and_bytes "$E2E_DIR/target")" = "644 70 72 65 63 69 6f 75 73" ] ||
    e2e_fail "the link's target was changed: $(mode_and_bytes "$E2E_DIR/target")"
[ ! -e "$E2E_DIR/nowhere" ] || e2e_fail "the capture was written where the dangling link points"
rm "$WORK/screen.bmp"
e2e_log "ok: links as screen.bmp are refused with a box, their targets untouched"

# ---- The hall of fame: through a link refused; read-only it is listed --------------------------------
python3 - "$E2E_DIR/records" <<'CODE'
import struct, sys
with open(sys.argv[1], "wb") as f:
    for name, score in ((b"Alpha", 300), (b"Beta", 200), (b"Gamma", 100)):
        f.write(bytes([len(name)]) + name.ljust(100, b"\0") + b"\0\0\0" + struct.pack("<i", score))
CODE
cp "$E2E_DIR/records" "$E2E_DIR/records-target"
e2e_player_owns "$E2E_DIR/records-target"
ln -s "$E2E_DIR/records-target" "$WORK/gameres.sav"
e2e_player_owns "$WORK/gameres.sav"
click_start 332 228
dismiss_box
HEROES=$(e2e_wait_window "Славные Герои")
cmp -s "$E2E_DIR/records" "$E2E_DIR/records-target" || e2e_fail "the hall of fame's link target was changed"

# The list as it shows a read-only file: lines of text on the list's dark ground.
list_text_pixels() { e2e_hall_of_fame_text "$HEROES"; }
e2e_expect_at_most "$(list_text_pixels)" 0 "the list is empty while the hall of fame is a link"
read -r HX HY HW HH <<<"$(e2e_window_geometry "$HEROES")"
e2e_click $((HX + 213)) $((HY + 260))
e2e_wait_no_window "Славные Герои"
rm "$WORK/gameres.sav"
cp "$E2E_DIR/records" "$WORK/gameres.sav"
chmod 444 "$WORK/gameres.sav"
e2e_player_owns "$WORK/gameres.sav"
click_start 332 228
HEROES=$(e2e_wait_window "Славные Герои")
sleep 0.5
[ -z "$(e2e_visible_window Skitters)" ] || e2e_fail "an error box over a read-only hall of fame"
e2e_expect_more_than "$(list_text_pixels)" 200 "a read-only hall of fame is listed"
read -r HX HY HW HH <<<"$(e2e_window_geometry "$HEROES")"
e2e_click $((HX + 213)) $((HY + 260))
e2e_wait_no_window "Славные Герои"

# ---- A reader of the old "screen.bmp" keeps the old picture -------------------------------------------
printf 'an old picture' >"$WORK/screen.bmp"
chmod 644 "$WORK/screen.bmp"
e2e_player_owns "$WORK/screen.bmp"
python3 - "$WORK/screen.bmp" "$E2E_DIR/held.out" "$E2E_DIR/held.go" <<'CODE' &
import os, sys, time
held = open(sys.argv[1], "rb")
open(sys.argv[3] + ".ready", "w").close()
while not os.path.exists(sys.argv[3]):
    time.sleep(0.05)
open(sys.argv[2], "wb").write(held.read())
CODE
HOLDER=$!
for i in $(seq 50); do [ -e "$E2E_DIR/held.go.ready" ] && break; sleep 0.1; done
click_start 204 132
e2e_wait_window Skitters >/dev/null
for i in $(seq 50); do [ "$(stat -c %s "$WORK/screen.bmp")" -gt 1000 ] && break; sleep 0.1; done
[ "$(stat -c %a "$WORK/screen.bmp")" = 600 ] || e2e_fail "the capture has mode $(stat -c %a "$WORK/screen.bmp")"
touch "$E2E_DIR/held.go"
wait "$HOLDER"
[ "$(cat "$E2E_DIR/held.out")" = "an old picture" ] || e2e_fail "the old file's reader saw the new capture"
e2e_log "ok: the capture is a new owner-only file; the old file's reader reads the old picture"
sleep 0.5
e2e_key Escape
e2e_focus "$(e2e_wait_window Skritters)"
e2e_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
[ ! -e "$WORK/screen.bmp" ] || e2e_fail "the capture is still there"

# ---- Settings the player has protected ------------------------------------------------------------------
# case, mode of the file, its bytes, mode of the folder, whether the start tells of it
for run in "read-only 444 00_00 755 0" "unreadable 000 00_01 755 1" "read-only-folder 444 00_01 555 0"; do
    read -r what mode bytes folder told <<<"$run"
    rm -f "$WORK/skitter.cfg"
    printf "\\x${bytes%_*}\\x${bytes#*_}" >"$WORK/skitter.cfg"
    chmod "$mode" "$WORK/skitter.cfg"
    e2e_player_owns "$WORK/skitter.cfg"
    chmod "$folder" "$WORK"
    before=$(mode_and_bytes "$WORK/skitter.cfg")
    e2e_start_program
    [ "$told" = 1 ] && dismiss_box
    e2e_focus "$(e2e_wait_window Skritters)"
    sleep 0.3
    [ -z "$(e2e_visible_window Skitters)" ] || e2e_fail "$what: an error box at the start"
    e2e_key Escape
    dismiss_box
    e2e_await_end 10
    chmod 755 "$WORK"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: the program ended with status $E2E_STATUS"
    [ "$(mode_and_bytes "$WORK/skitter.cfg")" = "$before" ] ||
        e2e_fail "$what: skitter.cfg was $before and is $(mode_and_bytes "$WORK/skitter.cfg")"
    [ "$(ls "$WORK" | grep -c '^skitter\.cfg')" = 1 ] || e2e_fail "$what: files were left beside the settings"
    e2e_log "ok: $what settings are left as they were, and the box at the end tells why"
done
