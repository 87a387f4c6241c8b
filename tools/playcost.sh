#!/usr/bin/env bash
# What a game costs the machine, beside the desktop toy a player might run instead: the game at
# the first level, and xpenguins (8 penguins) on a screen of the same size, one after the other,
# each run on a fresh display; every row twice, with the pointer left where it is after Enter and
# with the pointer going round the screen 20 times a second. Prints, as medians of the
# runs, the CPU of the program and of its display server as a share of one core, the context
# switches a second of the game's main thread and of the whole game, and the game's resident
# memory. Rows: Xvfb at 1920 x 1080, 3840 x 2160 and 3840 x 2160 at scale 2; a headless sway
# (pixman) at 1920 x 1080 and 3840 x 2160 with the game on Qt's Wayland platform and through
# XWayland.
#
# Use:  tools/playcost.sh [SECONDS] [RUNS] [BUILD] [ROW ...]   (defaults: 60, 3, build, every row)
#       rows: x11-1080p x11-4k x11-4k-scale2 wayland-1080p xwayland-1080p wayland-4k xwayland-4k
# Needs the test packages of tools/setup.sh and a built game.
set -u

seconds=${1:-60}
runs=${2:-3}
build=$(realpath "${3:-$(dirname "$0")/../build}")
shift $(($# < 3 ? $# : 3))
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(x11-1080p x11-4k x11-4k-scale2 wayland-1080p xwayland-1080p wayland-4k xwayland-4k)
[[ $seconds =~ ^[0-9]+$ && $runs =~ ^[1-9][0-9]*$ ]] ||
    { echo "usage: $0 [SECONDS] [RUNS] [BUILD] [ROW ...]" >&2; exit 2; }
tools=$(realpath "$(dirname "$0")")
export SKITTERS_BUILD=$build

# CPU time (user + system, in clock ticks) of a process so far; the context switches of each of
# its threads ("thread count" lines) and of its first thread.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
thread_switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '/ctxt_switches/ { n += $2 } END { print t, n + 0 }' "$task/status" 2>/dev/null
    done
}
main_switches() { thread_switches "$1" | awk -v t="$1" '$1 == t { print $2 }'; }
# The switches between two lists of thread_switches, of the threads alive at the end (one that
# ended takes its count with it).
switches_since() { awk 'NR == FNR { before[$1] = $2; next } { n += $2 - before[$1] } END { print n + 0 }' "$1" "$2"; }

# The pointer's SECONDS * 20 places round an ellipse over a WIDTH x HEIGHT screen.
ellipse() {
    awk -v n=$(($1 * 20)) -v w="$2" -v h="$3" 'BEGIN {
        for (s = 0; s < n; ++s)
            printf "%d %d\n", w / 2 + w * 0.35 * cos(s * 0.05), h / 2 + h * 0.35 * sin(s * 0.05) }'
}

# wait_playing PID: returns once the game plays its first level, so that no part of its start falls
# into the measured time. The game window stands on the screen a moment before the capture too, so
# its showing says nothing; the capture file written into the working folder says the desktop is
# captured (a 4K desk painted in its place where no capture is given costs seconds), and the start
# then only decodes and scales the pictures, at a full core. The game plays once its CPU has stayed
# below a quarter of a core for two half seconds running (the first level takes a few per cent),
# and a second more lets the start's last work go. Says so on stderr should that not come within a minute.
wait_playing() {
    local pid=$1 i c0 c1 hz quiet=0
    hz=$(getconf CLK_TCK)
    for i in $(seq 600); do [ -s "$E2E_DIR/work/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$E2E_DIR/work/screen.bmp" ] || echo "playcost: the game did not capture the desktop within a minute" >&2
    c1=$(cpu_ticks "$pid")
    for i in $(seq 120); do
        sleep 0.5
        c0=$c1 c1=$(cpu_ticks "$pid")
        if [ $(((c1 - c0) * 8)) -lt "$hz" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        [ $quiet -ge 2 ] && { sleep 1; return; }
    done
    echo "playcost: the game still works at its start after a minute" >&2
}

# measure PROGRAM_PID "SERVER_PIDS" MOVER: runs MOVER (which moves the pointer for the run's
# seconds) and prints "program% server% main-switches/s all-switches/s resident-MB".
measure() {
    local pid=$1 servers=$2 mover=$3 hz s g0 x0 m0 t0 g1 x1 m1 t1 a
    hz=$(getconf CLK_TCK)
    x0=0
    for s in $servers; do x0=$((x0 + $(cpu_ticks "$s"))); done
    thread_switches "$pid" >"$E2E_DIR/switches-before"
    g0=$(cpu_ticks "$pid") m0=$(main_switches "$pid") t0=$(date +%s.%N)
    "$mover"
    x1=0
    for s in $servers; do x1=$((x1 + $(cpu_ticks "$s"))); done
    thread_switches "$pid" >"$E2E_DIR/switches-after"
    g1=$(cpu_ticks "$pid") m1=$(main_switches "$pid") t1=$(date +%s.%N)
    a=$(switches_since "$E2E_DIR/switches-before" "$E2E_DIR/switches-after")
    awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v m=$((m1 - m0)) -v a="$a" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
        -v rss="$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")" \
        'BEGIN { t = t1 - t0; printf "%.2f %.2f %.1f %.1f %.0f\n", 100 * g / hz / t, 100 * x / hz / t, m / t, a / t, rss / 1024 }'
}

# One run on Xvfb: x11_run WIDTHxHEIGHT SCALE game|xpenguins
x11_run() (
    local size=$1 scale=$2 what=$3 width height pid
    width=${size%x*} height=${size#*x}
    source "$tools/../tests/e2e/lib.sh"
    e2e_init "$build/skitters" 2>/dev/null
    e2e_start_display "$size" 2>/dev/null
    convert -size "${width}x${height}" gradient:'#2a4a70-#e0b070' "$E2E_DIR/desktop.png"
    display -window root "$E2E_DIR/desktop.png" 2>/dev/null || true
    if [ "$what" = game ]; then
        e2e_start_game QT_SCALE_FACTOR="$scale" >/dev/null 2>&1
        pid=$E2E_PROGRAM_PID
        wait_playing "$pid"
    else
        xpenguins -q -n 8 >/dev/null 2>&1 &
        pid=$!
        E2E_PROGRAM_PID=$pid
        sleep 3
    fi
    # One xdotool makes every move, so that the X server's figure is not the cost of a new client
    # per move; never a click, so the first level stays the first level.
    x11_mover() {
        [ "$pointer" = still ] && { sleep "$seconds"; return; }
        # shellcheck disable=SC2046
        xdotool $(ellipse "$seconds" "$width" "$height" | awk '{ printf "mousemove %d %d sleep 0.05 ", $1, $2 }')
    }
    measure "$pid" "$E2E_XVFB_PID" x11_mover
)

# One run on a headless sway: wayland_run WIDTHxHEIGHT wayland|xwayland
wayland_run() (
    local size=$1 platform=$2 width height environment=() pid servers
    width=${size%x*} height=${size#*x}
    source "$tools/../tests/e2e/lib.sh"
    source "$tools/../tests/e2e/wayland.sh"
    e2e_init "$build/skitters" 2>/dev/null
    wl_init 2>/dev/null
    e2e_make_desktop_picture "$E2E_DIR/desktop.png" "$width" "$height"
    wl_start_desktop "$size" 1 "$E2E_DIR/desktop.png" 2>/dev/null
    wl_start_pointer 2>/dev/null
    [ "$platform" = xwayland ] && environment=(QT_QPA_PLATFORM=xcb)
    e2e_start_program "${environment[@]}"
    e2e_wait_window Skritters >/dev/null 2>&1
    sleep 0.5
    if [ "$platform" = xwayland ]; then xdotool key Return; else wl_key Return; fi
    pid=$E2E_PROGRAM_PID
    wait_playing "$pid"
    # sway, and XWayland, its child, where the game talks X11.
    servers=$WL_SWAY_PID
    [ "$platform" = xwayland ] && servers="$servers $(ps -o pid= --ppid "$WL_SWAY_PID" -o comm= | awk '$2 == "Xwayland" { print $1 }')"
    wayland_mover() {
        local x y
        [ "$pointer" = still ] && { sleep "$seconds"; return; }
        ellipse "$seconds" "$width" "$height" | while read -r x y; do
            wl_pointer "move $x $y"
            sleep 0.05
        done
    }
    measure "$pid" "$servers" wayland_mover
)

# The median of each column of the lines on stdin.
medians() {
    awk '{ for (i = 1; i <= NF; ++i) v[i, NR] = $i; n = NF } END {
        for (i = 1; i <= n; ++i) {
            for (a = 1; a <= NR; ++a) c[a] = v[i, a]
            for (a = 1; a <= NR; ++a) for (b = a + 1; b <= NR; ++b) if (c[b] < c[a]) { t = c[a]; c[a] = c[b]; c[b] = t }
            printf "%s%s", c[int((NR + 1) / 2)], i < n ? " " : "\n"
        } }'
}

# row NAME COMMAND...: the medians of RUNS runs of COMMAND, with the pointer still and then with
# the pointer moving, printed as two lines of the table.
row() {
    local name=$1 i
    shift
    for pointer in still moving; do
        for i in $(seq "$runs"); do "$@"; done | medians |
            awk -v name="$name, pointer $pointer" '{ printf "%-46s %7.2f%% %7.2f%% %7.2f%% %10.1f %10.1f %8d\n", name, $1, $2, $1 + $2, $3, $4, $5 }'
    done
}

echo "$runs runs of ${seconds} s each, medians; CPU as a share of one core"
printf '%-46s %8s %8s %8s %10s %10s %8s\n' row program server sum main-cs/s all-cs/s MB
for name in "${rows[@]}"; do
    case "$name" in
        x11-1080p) row "game, Xvfb 1920x1080" x11_run 1920x1080 1 game
                   row "xpenguins, Xvfb 1920x1080" x11_run 1920x1080 1 xpenguins ;;
        x11-4k) row "game, Xvfb 3840x2160" x11_run 3840x2160 1 game
                row "xpenguins, Xvfb 3840x2160" x11_run 3840x2160 1 xpenguins ;;
        x11-4k-scale2) row "game, Xvfb 3840x2160 scale 2" x11_run 3840x2160 2 game ;;
        wayland-1080p) row "game, sway 1920x1080 Wayland" wayland_run 1920x1080 wayland ;;
        xwayland-1080p) row "game, sway 1920x1080 XWayland" wayland_run 1920x1080 xwayland ;;
        wayland-4k) row "game, sway 3840x2160 Wayland" wayland_run 3840x2160 wayland ;;
        xwayland-4k) row "game, sway 3840x2160 XWayland" wayland_run 3840x2160 xwayland ;;
        *) echo "unknown row $name" >&2; exit 2 ;;
    esac
done
