#!/bin/bash
# The game on a 2560 x 1600 screen set to scale 2, as laptops with such screens are: the insects,
# the score and the weapon icon twice as large as on the same screen at scale 1, so they have the
# size they were drawn for, and the desktop behind them at the screen's full resolution. At 1.5 the
# game draws at scale 1, and the desktop stays sharp. The start window at scale 2 shows the pictures
# drawn for it. A scale the game cannot play at is told.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

WIDTH=2560
HEIGHT=1600
e2e_start_display "${WIDTH}x${HEIGHT}"
DESKTOP="$E2E_DIR/desktop.png"
e2e_make_desktop_picture "$DESKTOP" $WIDTH $HEIGHT
e2e_set_desktop "$DESKTOP"
WORK=$(e2e_workdir)

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# One game at a window system scale, drawn at the game's whole scale: the boxes the player sees,
# into measure-SCALE.txt.
measure_game()
{
    local scale=$1 drawn=$2 start game
    # Not in a subshell: the program's id is kept for the wait for its end.
    e2e_start_game QT_SCALE_FACTOR="$scale" >"$E2E_DIR/game-id"
    game=$(cat "$E2E_DIR/game-id")
    read -r GX GY GW GH <<<"$(e2e_window_geometry "$game")"
    # At 1.5 the window system rounds the screen's logical size (1707 x 1067), and the window
    # it makes of it is a pixel larger than the screen.
    [ "$GX $GY" = "0 0" ] && [ "$GW" -ge $WIDTH ] && [ "$GW" -le $((WIDTH + 1)) ] && [ "$GH" -ge $HEIGHT ] &&
        [ "$GH" -le $((HEIGHT + 1)) ] || e2e_fail "scale $scale: the game covers $GX,$GY ${GW}x$GH"
    # The capture keeps every device pixel of the desktop.
    for i in $(seq 50); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$WORK/screen.bmp" "${WIDTH}x${HEIGHT}+0+0")" 0 \
        "scale $scale: screen.bmp is the desktop at full resolution"
    e2e_move $((WIDTH - 10)) $((HEIGHT - 10))
    sleep 1
    e2e_player measure "$DESKTOP" --scale "$drawn" --seconds 6 --mouse $((WIDTH - 10)),$((HEIGHT - 10)) \
        >"$E2E_DIR/measure-$scale.txt" || e2e_fail "the player could not measure the game at scale $scale"
    e2e_screenshot "$E2E_DIR/game-scale$scale.png"
    # Away from the score, the icon and the weapon the desktop shows pixel for pixel; an insect or
    # two may cross, a desktop resampled by the window system would differ everywhere.
    e2e_expect_at_most "$(e2e_diff_region "$DESKTOP" "$E2E_DIR/game-scale$scale.png" "2000x1200+280+200")" 60000 \
        "scale $scale: the desktop is sharp"
    e2e_focus "$game"
    e2e_key Escape
    start=$(e2e_wait_window Skritters 10)
    e2e_focus "$start"
    e2e_key Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "scale $scale: the program did not end cleanly"
}

measure_game 1 1
measure_game 2 2
measure_game 1.5 1

# What scale 2 shows is twice what scale 1 shows, and scale 1.5 what scale 1 shows: the single
# digit "0", the newspaper's icon and the insects (the same seeded game, so the same kinds, turned
# this way and that).
check_size()
{
    local scale=$1 times=$2 what=$3 field=$4 one other
    one=$(awk -v w="$what" '$1 == w { print $'"$field"' }' "$E2E_DIR/measure-1.txt" | median)
    other=$(awk -v w="$what" '$1 == w { print $'"$field"' }' "$E2E_DIR/measure-$scale.txt" | median)
    [ -n "$one" ] && [ -n "$other" ] || e2e_fail "no $what seen at scales 1 and $scale ($E2E_DIR/measure-*.txt)"
    # That many times as large, give or take the smoothing of the edges and the turn of an insect.
    awk -v a="$one" -v b="$other" -v k="$times" \
        'BEGIN { exit !(b >= k * a - 4 - 0.15 * a && b <= k * a + 4 + 0.15 * a) }' ||
        e2e_fail "the $what measures $one at scale 1 and $other at scale $scale, not $times times as much"
    e2e_log "ok: the $what measures $one at scale 1 and $other at scale $scale"
}
# An insect's longer side, whatever its heading.
for s in 1 2 1.5; do
    awk '$1 == "insect" { print "longest", ($2 > $3 ? $2 : $3) }' "$E2E_DIR/measure-$s.txt" >>"$E2E_DIR/measure-$s.txt"
done
for what in "score 2" "score 3" "icon 2" "icon 3" "longest 2"; do
    check_size 2 2 $what
    check_size 1.5 1 $what
done
# The start window at scale 2 shows the pictures drawn for scale 2 pixel for pixel, not those of
# scale 1 enlarged.
PICTURES="$SKITTERS_BUILD/winpics"
start_reference()
{
    local out=$1 suffix=$2 times=$3 args=() place
    for place in sound:280:160 heroes:280:208 about:280:256 quit:280:304 help:24:264 play:112:112; do
        IFS=: read -r name x y <<<"$place"
        args+=(\( "$PICTURES/start/$name$suffix.png" -resize "$((100 * times))%" \)
            -geometry "+$((x * 2))+$((y * 2))" -composite)
    done
    convert \( "$PICTURES/start/background$suffix.jpg" -resize "$((100 * times))%" \) "${args[@]}" \
        -depth 8 -type TrueColor "$out" || e2e_fail "cannot compose the start window's reference"
}
start_reference "$E2E_DIR/start-scale2.png" @2x 1
start_reference "$E2E_DIR/start-enlarged.png" "" 2
e2e_start_program QT_SCALE_FACTOR=2
START=$(e2e_wait_window Skritters)
read -r SX SY SW SH <<<"$(e2e_window_geometry "$START")"
[ "$SW $SH" = "804 718" ] || e2e_fail "the start window is ${SW}x$SH at scale 2, not 804x718"
sleep 0.5
e2e_screenshot "$E2E_DIR/screen.png"
convert "$E2E_DIR/screen.png" -crop "804x718+$SX+$SY" +repage "$E2E_DIR/start-shown.png"
e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/start-scale2.png" "$E2E_DIR/start-shown.png" 804x718+0+0)" 600 \
    "scale 2: the start window shows its pictures drawn for scale 2"
e2e_expect_more_than "$(e2e_diff_region "$E2E_DIR/start-enlarged.png" "$E2E_DIR/start-shown.png" 804x718+0+0)" 5000 \
    "scale 2: the start window's pictures are not those of scale 1 enlarged"
e2e_focus "$START"
e2e_key Escape
e2e_await_end 10

# Scales the game cannot play at: one line that names the setting, status 1, at once, and no
# window.
for setting in QT_SCALE_FACTOR=nan QT_SCALE_FACTOR=inf QT_SCALE_FACTOR=0 QT_SCALE_FACTOR=1e308 \
    QT_SCALE_FACTOR=100 QT_SCREEN_SCALE_FACTORS=100; do
    e2e_start_program "$setting"
    e2e_await_end 5
    [ "$E2E_STATUS" = 1 ] || e2e_fail "$setting: exit status $E2E_STATUS, not 1"
    [ "$(wc -l <"$E2E_DIR/program.err")" = 1 ] && grep -qF "$setting задаёт масштаб" "$E2E_DIR/program.err" ||
        e2e_fail "$setting: not one line that names it: $(cat "$E2E_DIR/program.err")"
    e2e_log "ok: $setting is told in one line and ends the program"
done
echo "PASS: high-DPI screen"
