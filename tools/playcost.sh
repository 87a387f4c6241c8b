#!/usr/bin/env bash
# What a game costs the machine: runs the game under Xvfb at a given screen size for some seconds
# at the first level with the pointer moving, and prints the CPU time of the game and of the X
# server as a percentage of one core, and the game's resident memory (peak and at the end).
#
# Use:  tools/playcost.sh [WIDTHxHEIGHT] [SECONDS] [BUILD]    (defaults: 1920x1080, 60, build)
# Needs Xvfb, xdotool and ImageMagick (the test packages of tools/setup.sh) and a built game.
set -euo pipefail

size=${1:-1920x1080}
seconds=${2:-60}
build=$(realpath "${3:-$(dirname "$0")/../build}")
width=${size%x*}
height=${size#*x}
[[ $width =~ ^[0-9]+$ && $height =~ ^[0-9]+$ && $seconds =~ ^[0-9]+$ ]] ||
    { echo "usage: $0 [WIDTHxHEIGHT] [SECONDS] [BUILD]" >&2; exit 2; }
[ -x "$build/skitters" ] || { echo "error: no game at $build/skitters (build it first)" >&2; exit 1; }
for tool in Xvfb xdotool convert display; do
    command -v "$tool" >/dev/null || { echo "error: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/skitters-cost.XXXXXX")
xvfb_pid=""
game_pid=""
finish()
{
    local pid
    for pid in $game_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "error: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# A desktop with something on it, so that the capture is a real picture.
convert -size "${width}x${height}" gradient:'#2a4a70-#e0b070' "$work/desktop.png"
display -window root "$work/desktop.png" 2>/dev/null || true

mkdir "$work/run"
for file in graphic.trk snd.dxw sector.mp3 music.mp3 skithelp.hlp; do
    ln -s "$build/$file" "$work/run/$file"
done
(cd "$work/run" && exec env SDL_AUDIODRIVER=dummy "$build/skitters" >"$work/game.log" 2>&1) &
game_pid=$!

window()
{
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || { echo "error: the game ended: $(cat "$work/game.log")" >&2; exit 1; }
        sleep 0.1
    done
    echo "error: no window \"$1\"" >&2
    exit 1
}

# The start window's play button.
start=$(window Skritters)
eval "$(xdotool getwindowgeometry --shell "$start")"
xdotool mousemove --sync $((X + 204)) $((Y + 132)) click 1
window Skitters >/dev/null
sleep 3

# CPU time (user + system, in clock ticks) of a process so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
game_before=$(cpu_ticks "$game_pid")
xvfb_before=$(cpu_ticks "$xvfb_pid")
began=$(date +%s.%N)

# The pointer goes round an ellipse over the screen, 20 moves a second, never clicking (the first
# level stays the first level); one xdotool makes every move, so that the X server's figure is not
# the cost of a new client per move.
moves=$(awk -v n=$((seconds * 20)) -v w="$width" -v h="$height" 'BEGIN {
    for (s = 0; s < n; ++s)
        printf "mousemove %d %d sleep 0.05 ", w / 2 + w * 0.35 * cos(s * 0.05), h / 2 + h * 0.35 * sin(s * 0.05)
}')
# shellcheck disable=SC2086
xdotool $moves

ended=$(date +%s.%N)
game_after=$(cpu_ticks "$game_pid")
xvfb_after=$(cpu_ticks "$xvfb_pid")
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
resident=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")

awk -v g=$((game_after - game_before)) -v x=$((xvfb_after - xvfb_before)) -v hz="$hz" \
    -v t0="$began" -v t1="$ended" -v peak="$peak" -v rss="$resident" -v size="$size" \
    'BEGIN {
        t = t1 - t0
        printf "screen %s, %.0f s at the first level, pointer moving\n", size, t
        printf "game:           %5.1f%% of a core\n", 100 * g / hz / t
        printf "X server:       %5.1f%% of a core\n", 100 * x / hz / t
        printf "together:       %5.1f%% of a core\n", 100 * (g + x) / hz / t
        printf "game memory:    %5.0f MB resident at the end, %.0f MB at its peak\n", rss / 1024, peak / 1024
    }'
