# Shared helpers of the end-to-end tests: a display of their own, a known desktop picture, the
# real program in a working directory of its own, input through xdotool and screenshots
# compared region by region with ImageMagick.
#
# Use:  source "$(dirname "$0")/lib.sh"; e2e_init "$1"; e2e_start_display 1024x768 ...
# Every helper that fails calls e2e_fail, which prints the reason, keeps the working directory for
# a look and ends the test with status 1. The display and the program end with the test.
# E2E_KEEP=1 keeps the working directory and screenshots of a passing test too.

set -u

E2E_PROGRAM=""
E2E_DIR=""
E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_FAILED=0

# The data files the program reads from its working directory.
E2E_DATA_FILES="graphic.trk snd.dxw sector.mp3 music.mp3 skithelp.hlp"

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail()
{
    echo "FAIL: $*" >&2
    E2E_FAILED=1
    exit 1
}

e2e_cleanup()
{
    if [ -n "$E2E_PROGRAM_PID" ] && kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
        kill "$E2E_PROGRAM_PID" 2>/dev/null
        local i
        for i in $(seq 30); do
            kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$E2E_PROGRAM_PID" 2>/dev/null
        wait "$E2E_PROGRAM_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    if [ -n "$E2E_DIR" ]; then
        if [ "$E2E_FAILED" = 1 ] || [ -n "${E2E_KEEP:-}" ]; then
            e2e_log "kept the working directory and screenshots in $E2E_DIR"
        else
            rm -rf "$E2E_DIR"
        fi
    fi
}

# e2e_init PROGRAM: checks the tools and the build, makes the working directory with the data.
e2e_init()
{
    E2E_PROGRAM=$(realpath "${1:?usage: $0 PROGRAM}")
    [ -x "$E2E_PROGRAM" ] || e2e_fail "no program at $1"
    local tool
    for tool in Xvfb xdotool import compare convert display; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    : "${SKITTERS_BUILD:?SKITTERS_BUILD must name the build folder with the data files}"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/skitters-e2e.XXXXXX")
    trap 'E2E_FAILED=1' ERR
    trap e2e_cleanup EXIT
    mkdir "$E2E_DIR/work"
    local file
    for file in $E2E_DATA_FILES; do
        [ -e "$SKITTERS_BUILD/$file" ] || e2e_fail "$SKITTERS_BUILD/$file is missing (build the data first)"
        ln -s "$SKITTERS_BUILD/$file" "$E2E_DIR/work/$file"
    done
}

# e2e_workdir: the program's working directory.
e2e_workdir() { echo "$E2E_DIR/work"; }

# e2e_start_display WIDTHxHEIGHT: an X server of our own on a free display number, no window manager;
# it keeps the root picture when the last client leaves (-noreset).
e2e_start_display()
{
    local size=$1 fifo="$E2E_DIR/display-number"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>"$E2E_DIR/xvfb.log" &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fifo" ] && break
        sleep 0.1
    done
    [ -s "$fifo" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    export DISPLAY=":$(head -n1 "$fifo")"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    e2e_log "display $DISPLAY ($size)"
}

# e2e_make_desktop_picture FILE WIDTH HEIGHT: a picture with structure in both directions, so that
# a shifted or foreign region shows.
e2e_make_desktop_picture()
{
    local file=$1 width=$2 height=$3
    convert -size "${width}x${height}" gradient:'#2a4a70-#e0b070' \
        \( -size "${width}x${height}" pattern:checkerboard \) \
        -compose dissolve -define compose:args=18 -composite -depth 8 -type TrueColor "$file" ||
        e2e_fail "cannot make the desktop picture"
}

# e2e_set_desktop FILE: the root window's background becomes the picture.
e2e_set_desktop()
{
    display -window root "$1" 2>/dev/null
    e2e_screenshot "$E2E_DIR/desktop-check.png"
    [ "$(e2e_diff_region "$1" "$E2E_DIR/desktop-check.png" "$(identify -format '%wx%h+0+0' "$1")")" = 0 ] ||
        e2e_fail "the desktop picture did not reach the root window"
}

# e2e_start_program [VAR=VALUE ...]: the program in its working directory, seeded and silent
# unless the caller says otherwise.
e2e_start_program()
{
    (cd "$E2E_DIR/work" && exec env SKITTERS_SEED=1 SDL_AUDIODRIVER=dummy "$@" "$E2E_PROGRAM" \
        >"$E2E_DIR/program.out" 2>"$E2E_DIR/program.err") &
    E2E_PROGRAM_PID=$!
}

# e2e_program_running: whether the program still runs.
e2e_program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

# e2e_wait_program_end [SECONDS]: waits for the program to end by itself; prints its status.
e2e_wait_program_end()
{
    local limit=${1:-10} i
    for i in $(seq $((limit * 10))); do
        e2e_program_running || break
        sleep 0.1
    done
    e2e_program_running && e2e_fail "the program did not end"
    local status=0
    wait "$E2E_PROGRAM_PID" || status=$?
    E2E_PROGRAM_PID=""
    echo "$status"
}

# e2e_visible_window NAME: the id of a visible window of that exact name, or nothing.
e2e_visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

# e2e_wait_window NAME [SECONDS]: waits until a window of that name is visible; prints its id.
e2e_wait_window()
{
    local name=$1 limit=${2:-20} i id
    for i in $(seq $((limit * 10))); do
        id=$(e2e_visible_window "$name")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        e2e_program_running || e2e_fail "the program ended while waiting for \"$name\": $(cat "$E2E_DIR/program.err")"
        sleep 0.1
    done
    e2e_fail "no visible window \"$name\" after ${limit}s"
}

# e2e_wait_no_window NAME [SECONDS]: waits until no window of that name is visible.
e2e_wait_no_window()
{
    local name=$1 limit=${2:-10} i
    for i in $(seq $((limit * 10))); do
        [ -z "$(e2e_visible_window "$name")" ] && return 0
        sleep 0.1
    done
    e2e_fail "the window \"$name\" is still visible after ${limit}s"
}

# e2e_window_geometry ID: prints "X Y WIDTH HEIGHT" of a window on the screen.
e2e_window_geometry()
{
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# e2e_focus ID: gives the window the keyboard (there is no window manager to do it).
e2e_focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# e2e_key KEY...: key presses, to the window that has the keyboard.
e2e_key() { xdotool key --delay 50 "$@"; }

# e2e_move X Y: the mouse to a screen position.
e2e_move() { xdotool mousemove --sync "$1" "$2"; }

# e2e_click X Y [BUTTON]: a click at a screen position (1 left, 2 middle, 3 right).
e2e_click() { xdotool mousemove --sync "$1" "$2" click "${3:-1}"; }

# e2e_screenshot FILE: the whole screen as it is shown.
e2e_screenshot() { import -window root "$1" || e2e_fail "cannot take a screenshot"; }

# e2e_diff_region A B GEOMETRY: the number of pixels that differ (by more than a little) inside
# GEOMETRY (WxH+X+Y) of the two pictures.
e2e_diff_region()
{
    local a=$1 b=$2 geometry=$3 count
    count=$(compare -metric AE -fuzz 3% \
        \( "$a" -crop "$geometry" +repage \) \( "$b" -crop "$geometry" +repage \) null: 2>&1 >/dev/null)
    echo "${count%% *}"
}

# e2e_expect_at_most COUNT LIMIT WHAT / e2e_expect_more_than COUNT LIMIT WHAT
e2e_expect_at_most()
{
    [ "$1" -le "$2" ] || e2e_fail "$3: $1 pixels differ, at most $2 expected"
    e2e_log "ok: $3 ($1 pixels differ, at most $2)"
}
e2e_expect_more_than()
{
    [ "$1" -gt "$2" ] || e2e_fail "$3: only $1 pixels differ, more than $2 expected"
    e2e_log "ok: $3 ($1 pixels differ, more than $2)"
}

# e2e_cursor_visible: prints 1 when the mouse cursor shows any pixel where it is now, 0 when it
# is blank; nothing when the probe cannot be built here. The probe reads the cursor image that
# the X server shows (XFixes), which screenshots leave out.
e2e_cursor_visible()
{
    local probe="$E2E_DIR/cursor-probe"
    if [ ! -x "$probe" ]; then
        cat >"$probe.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return 2;
    int shown = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        shown |= (cursor->pixels[i] >> 24) != 0;
    printf("%d\n", shown);
    return 0;
}
CODE
        cc -o "$probe" "$probe.c" -lXfixes -lX11 2>/dev/null || return 0
    fi
    "$probe"
}
