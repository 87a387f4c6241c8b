#!/bin/bash
# Every monitor at once on a Wayland desktop with two outputs: a full-screen window on each, the
# portal's picture of the whole desktop under them, the score and the icon on the start window's
# output, and the pointer passes from one window to the other with the weapon under it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

desktop="$E2E_DIR/desktop.png"
e2e_make_desktop_picture "$desktop" 2048 768
convert "$desktop" -crop 1024x768+0+0 +repage "$E2E_DIR/left.png"
convert "$desktop" -crop 1024x768+1024+0 +repage "$E2E_DIR/right.png"
wl_start_desktop 1024x768 1 "$E2E_DIR/left.png"
# The second output, right of the first, with its half of the picture.
install -m 644 -o "$WL_USER" "$E2E_DIR/right.png" "$WL_DIR/sway/right.png"
swaymsg -q create_output || e2e_fail "sway makes no second output"
swaymsg -q output HEADLESS-2 mode 1024x768 position 1024 0 bg "$WL_DIR/sway/right.png" stretch ||
    e2e_fail "cannot place the second output"
WL_WIDTH=2048
shot="$E2E_DIR/desktop-check.png"
for i in $(seq 50); do
    grim "$shot" 2>/dev/null && [ "$(e2e_diff_region "$desktop" "$shot" 2048x768+0+0)" = 0 ] && break
    sleep 0.1
done
[ "$(e2e_diff_region "$desktop" "$shot" 2048x768+0+0)" = 0 ] || e2e_fail "the two outputs do not show the desktop"
wl_start_portal screenshots
# The pointer waits on the second output, so the start window opens there.
wl_start_pointer
work=$(e2e_workdir)
rm -f "$work/screen.bmp" /tmp/out.png

E2E_ARGS=(--language en --all-screens)
e2e_start_program
read -r _ sx _ _ _ _ <<<"$(e2e_wait_window Skritters)"
[ "$sx" -ge 1024 ] || e2e_fail "the start window opened on the first output ($sx)"
wl_key Return

# windows: the game's windows, "X Y WIDTH HEIGHT FULLSCREEN" each, left to right.
windows()
{
    swaymsg -t get_tree | python3 -c '
import json, sys
found = []
def walk(node):
    if node.get("name") == "Skitters" and node.get("visible") and node.get("pid"):
        r, w = node["rect"], node["window_rect"]
        found.append((r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node.get("fullscreen_mode")))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
print(";".join(" ".join(map(str, f)) for f in sorted(found)))'
}
want="0 0 1024 768 1;1024 0 1024 768 1"
for i in $(seq 300); do
    [ "$(windows)" = "$want" ] && break
    sleep 0.1
done
[ "$(windows)" = "$want" ] || e2e_fail "the game's windows are \"$(windows)\", not one full screen on each output"
e2e_log "ok: a full-screen window of the game on each output"

for i in $(seq 300); do [ -s "$work/screen.bmp" ] && break; sleep 0.1; done
[ "$(identify -format '%wx%h' "$work/screen.bmp")" = 2048x768 ] ||
    e2e_fail "screen.bmp is $(identify -format '%wx%h' "$work/screen.bmp"), not the whole desktop's 2048x768"
e2e_expect_at_most "$(e2e_diff_region "$desktop" "$work/screen.bmp" 2048x768+0+0)" $((2048 * 768 / 200)) \
    "screen.bmp is the whole desktop"
[ ! -e /tmp/out.png ] || e2e_fail "the portal's copy of the screen is left in /tmp"

# The score and icon on the second output, where the start window was; the weapon follows the
# pointer over either output (a move into a window is its enter, the next one its first move).
# The test desktop's headless outputs show new frames only on the output under the pointer, so
# each output is looked at while the pointer is on it.
game="$E2E_DIR/game.png"
# point_at X Y: the pointer there, and a screenshot once the game has drawn the weapon under it.
point_at()
{
    wl_pointer "move $1 $2"
    wl_pointer "move $(($1 + 10)) $(($2 + 10))"
    sleep 1.5
    wl_screenshot "$game"
}
point_at 1500 400
e2e_expect_more_than "$(e2e_diff_region "$desktop" "$game" "120x60+1928+0")" 40 "the score at the second output's top right"
e2e_expect_more_than "$(e2e_diff_region "$desktop" "$game" "90x90+1024+0")" 150 "the weapon icon at the second output's top left"
e2e_expect_at_most "$(e2e_diff_region "$desktop" "$game" "120x60+904+0")" 0 "no score at the first output's top right"
e2e_expect_more_than "$(e2e_diff_region "$desktop" "$game" "200x200+1410+310")" 300 "the weapon at the pointer on the second output"
point_at 300 400
e2e_expect_more_than "$(e2e_diff_region "$desktop" "$game" "200x200+210+310")" 300 "the weapon follows the pointer onto the first output"
point_at 1900 700
e2e_expect_more_than "$(e2e_diff_region "$desktop" "$game" "200x200+1810+610")" 300 "the weapon follows the pointer back"
e2e_expect_at_most "$(e2e_diff_region "$desktop" "$game" "200x200+1410+310")" 2000 "the second output's window painted its old place back"

wl_key Escape
e2e_wait_window Skritters 10 >/dev/null
e2e_wait_no_window Skitters
wl_key Escape
e2e_await_end 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"
[ ! -e "$work/screen.bmp" ] || e2e_fail "screen.bmp is still there"
echo "PASS: all screens on Wayland"
