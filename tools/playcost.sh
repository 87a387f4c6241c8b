#!/usr/bin/env bash
# What a game costs the machine: runs the game under Xvfb at a given screen size for some seconds
# at the first level with the pointer moving, and prints the CPU time of the game and of the X
# server as a percentage of one core, and the game's resident memory (peak and at the end).
#
# Use:  tools/playcost.sh [WIDTHxHEIGHT] [SECONDS] [BUILD]    (defaults: 1920x1080, 60, build)
# Needs Xvfb, xdotool and ImageMagick (the test packages of tools/setup.sh) and a built game.
set -u

size=${1:-1920x1080}
seconds=${2:-60}
build=$(realpath "${3:-$(dirname "$0")/../build}")
width=${size%x*}
height=${size#*x}
[[ $width =~ ^[0-9]+$ && $height =~ ^[0-9]+$ && $seconds =~ ^[0-9]+$ ]] ||
    { echo "usage: $0 [WIDTHxHEIGHT] [SECONDS] [BUILD]" >&2; exit 2; }

# The display, the working folder with the data and the start of a game are the end-to-end
# tests' own.
export SKITTERS_BUILD=$build
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_init "$build/skitters"
e2e_start_display "$size"

# A desktop with something on it, so that the capture is a real picture.
convert -size "${width}x${height}" gradient:'#2a4a70-#e0b070' "$E2E_DIR/desktop.png"
display -window root "$E2E_DIR/desktop.png" 2>/dev/null || true

e2e_start_game >/dev/null
game_pid=$E2E_PROGRAM_PID
xvfb_pid=$E2E_XVFB_PID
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
