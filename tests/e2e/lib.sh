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
E2E_WM_PID=""
E2E_FAILED=0
E2E_MAIN_PID=""
E2E_RUN_AS=()
# The program's arguments (a test of the English game sets --language en).
E2E_ARGS=()

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail()
{
    echo "FAIL: $*" >&2
    E2E_FAILED=1
    # A failure inside $(...) or a pipeline ends only that subshell: the test must end with it.
    if [ -n "$E2E_MAIN_PID" ] && [ "$BASHPID" != "$E2E_MAIN_PID" ]; then
        kill -USR1 "$E2E_MAIN_PID" 2>/dev/null
    fi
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
    if [ -n "$E2E_WM_PID" ]; then
        kill "$E2E_WM_PID" 2>/dev/null
        wait "$E2E_WM_PID" 2>/dev/null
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
    E2E_MAIN_PID=$BASHPID
    trap 'E2E_FAILED=1; exit 1' USR1
    trap e2e_cleanup EXIT
    mkdir "$E2E_DIR/work"
    # The data files the program reads from its working directory, as the build lists them.
    [ -r "$SKITTERS_BUILD/data-files" ] || e2e_fail "$SKITTERS_BUILD/data-files is missing (configure the build first)"
    local file
    for file in $(cat "$SKITTERS_BUILD/data-files"); do
        [ -e "$SKITTERS_BUILD/$file" ] || e2e_fail "$SKITTERS_BUILD/$file is missing (build the data first)"
        ln -s "$SKITTERS_BUILD/$file" "$E2E_DIR/work/$file"
    done
}

# e2e_workdir: the program's working directory.
e2e_workdir() { echo "$E2E_DIR/work"; }

# e2e_start_display WIDTHxHEIGHT [XVFB OPTION ...]: an X server of our own on a free display number,
# no window manager; it keeps the root picture when the last client leaves (-noreset).
e2e_start_display()
{
    local size=$1 fifo="$E2E_DIR/display-number"
    shift
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$fifo" 2>"$E2E_DIR/xvfb.log" &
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

# e2e_stop_display: ends the X server of e2e_start_display, so that another may start.
e2e_stop_display()
{
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=
}

# e2e_start_window_manager: openbox on the display, framing, minimising and restoring windows as
# a desktop does; waits until it manages the screen.
e2e_start_window_manager()
{
    command -v openbox >/dev/null || e2e_fail "openbox is not installed"
    openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    e2e_fail "openbox did not start: $(cat "$E2E_DIR/openbox.log")"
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
    (cd "$E2E_DIR/work" && exec "${E2E_RUN_AS[@]}" env SKITTERS_SEED=1 SDL_AUDIODRIVER=dummy "$@" "$E2E_PROGRAM" "${E2E_ARGS[@]}" \
        >"$E2E_DIR/program.out" 2>"$E2E_DIR/program.err") &
    E2E_PROGRAM_PID=$!
}

# e2e_as_player: from now on the program runs as an unprivileged player (root ignores file modes,
# so the cases of protected files need one): as root, the user nobody, owner of the working
# directory; as any other user, that user. The player may not reach into the build folder (a clone
# in root's home), so it plays a copy of the program and of the data beside its working directory.
e2e_as_player()
{
    [ "$(id -u)" = 0 ] || return 0
    chmod 755 "$E2E_DIR"
    mkdir "$E2E_DIR/bin"
    cp "$E2E_PROGRAM" "$E2E_DIR/bin/skitters"
    chmod 755 "$E2E_DIR/bin" "$E2E_DIR/bin/skitters"
    E2E_PROGRAM="$E2E_DIR/bin/skitters"
    local file
    for file in $(cat "$SKITTERS_BUILD/data-files"); do
        rm "$E2E_DIR/work/$file"
        cp "$SKITTERS_BUILD/$file" "$E2E_DIR/work/$file"
        chmod 644 "$E2E_DIR/work/$file"
    done
    chown nobody:nogroup "$E2E_DIR/work"
    # A home of its own, so that the font cache is made once and not at every start.
    mkdir "$E2E_DIR/home"
    chown nobody:nogroup "$E2E_DIR/home"
    E2E_RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$E2E_DIR/home")
}

# e2e_player_owns FILE...: the files belong to the player of e2e_as_player.
e2e_player_owns()
{
    [ ${#E2E_RUN_AS[@]} -eq 0 ] || chown -h nobody:nogroup "$@"
}

# e2e_program_running: whether the program still runs.
e2e_program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

# e2e_await_end [SECONDS]: waits for the program to end by itself and sets E2E_STATUS to its exit
# status. It waits in this shell: a program that ended at once is reaped here, and a command
# substitution's shell could not wait for it.
e2e_await_end()
{
    local limit=${1:-10} i
    for i in $(seq $((limit * 10))); do
        e2e_program_running || break
        sleep 0.1
    done
    e2e_program_running && e2e_fail "the program did not end"
    E2E_STATUS=0
    wait "$E2E_PROGRAM_PID" || E2E_STATUS=$?
    E2E_PROGRAM_PID=""
}

# e2e_quit_from_game: Esc back to the start window and Esc there, as a player ends the program
# from the game; the program must end with status 0.
e2e_quit_from_game()
{
    e2e_key Escape
    e2e_focus "$(e2e_wait_window Skritters)"
    e2e_key Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"
}

# e2e_visible_window NAME: the id of a visible window of that exact name, or nothing.
e2e_visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
# What the waits below ask about a window: another desktop (Wayland) puts its own probe here.
E2E_WINDOW_PROBE=e2e_visible_window

# e2e_wait_window NAME [SECONDS]: waits until a window of that name is visible; prints its id.
e2e_wait_window()
{
    local name=$1 limit=${2:-20} i id
    for i in $(seq $((limit * 10))); do
        id=$("$E2E_WINDOW_PROBE" "$name")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        e2e_program_running || e2e_fail "the program ended while waiting for \"$name\": $(cat "$E2E_DIR/program.err")"
        sleep 0.1
    done
    e2e_fail "no visible window \"$name\" after ${limit}s"
}

# e2e_visible_error_box NAME: the id of a visible dialog of that exact name, or nothing.
e2e_visible_error_box()
{
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$id"
            return 0
        fi
    done
}

# e2e_wait_error_box [SECONDS]: waits until the game's error box is visible; prints its id. It bears
# the game window's name, and a game that fails to start shows its window a moment first: the box
# is the one that is a dialog.
e2e_wait_error_box()
{
    local E2E_WINDOW_PROBE=e2e_visible_error_box
    e2e_wait_window Skitters "${1:-20}"
}

# e2e_wait_no_window NAME [SECONDS]: waits until no window of that name is visible.
e2e_wait_no_window()
{
    local name=$1 limit=${2:-10} i
    for i in $(seq $((limit * 10))); do
        [ -z "$("$E2E_WINDOW_PROBE" "$name")" ] && return 0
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
# The screenshot of the desktop the test runs on (a Wayland desktop's is another).
E2E_SHOOT=e2e_screenshot

# e2e_diff_region A B GEOMETRY: the number of pixels that differ (by more than a little) inside
# GEOMETRY (WxH+X+Y) of the two pictures.
e2e_diff_region()
{
    local a=$1 b=$2 geometry=$3 count
    count=$(compare -metric AE -fuzz 3% \
        \( "$a" -crop "$geometry" +repage \) \( "$b" -crop "$geometry" +repage \) null: 2>&1 >/dev/null)
    echo "${count%% *}"
}

# e2e_hall_of_fame_text WINDOW: the pixels at the top of the hall of fame's list that differ from
# its dark ground: its lines of text.
e2e_hall_of_fame_text()
{
    local X Y W H
    read -r X Y W H <<<"$(e2e_window_geometry "$1")"
    e2e_screenshot "$E2E_DIR/heroes.png"
    convert -size 250x60 xc:'rgb(72,80,96)' "$E2E_DIR/ground.png"
    convert "$E2E_DIR/heroes.png" -crop "250x60+$((X + 8))+$((Y + 4))" +repage "$E2E_DIR/list.png"
    e2e_diff_region "$E2E_DIR/ground.png" "$E2E_DIR/list.png" 250x60+0+0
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

# e2e_probe NAME LIBRARY...: builds the C program on standard input, once, into a probe of that
# name and prints its path; prints nothing when it cannot be built here.
e2e_probe()
{
    local probe="$E2E_DIR/$1"
    shift
    if [ ! -x "$probe" ]; then
        cat >"$probe.c"
        cc -o "$probe" "$probe.c" "$@" 2>/dev/null || return 0
    fi
    echo "$probe"
}

# e2e_cursor_visible: prints 1 when the mouse cursor shows any pixel where it is now, 0 when it
# is blank; nothing when the probe cannot be built here. The probe reads the cursor image that
# the X server shows (XFixes), which screenshots leave out.
e2e_cursor_visible()
{
    local probe
    probe=$(e2e_probe cursor-probe -lXfixes -lX11 <<'CODE'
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
    )
    if [ -n "$probe" ]; then "$probe"; fi
}

# e2e_start_game [VAR=VALUE ...]: the program started and its play button clicked; waits until the
# game window covers the screen and prints its id. With QT_SCALE_FACTOR=N among the settings the
# start window's button lies N times as far from its corner.
e2e_start_game()
{
    e2e_start_program "$@"
    local start sx sy sw sh game gx gy gw gh scale=1 setting
    for setting in "$@"; do
        case "$setting" in QT_SCALE_FACTOR=*) scale=${setting#QT_SCALE_FACTOR=} ;; esac
    done
    start=$(e2e_wait_window Skritters)
    read -r sx sy sw sh <<<"$(e2e_window_geometry "$start")"
    e2e_click "$(awk -v s="$scale" -v x="$sx" 'BEGIN { printf "%d", x + (112 + 92) * s }')" \
        "$(awk -v s="$scale" -v y="$sy" 'BEGIN { printf "%d", y + (112 + 20) * s }')"
    game=$(e2e_wait_window Skitters)
    e2e_wait_no_window Skritters
    # The game window stands on the screen a moment for the window manager before the capture,
    # unpainted, and comes back once the desktop is captured.
    local i
    for i in $(seq 100); do [ -s "$E2E_DIR/work/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$E2E_DIR/work/screen.bmp" ] || e2e_fail "the game did not capture the desktop"
    game=$(e2e_wait_window Skitters)
    read -r gx gy gw gh <<<"$(e2e_window_geometry "$game")"
    [ "$gx $gy" = "0 0" ] || e2e_fail "the game window is at $gx,$gy, not at the screen's corner"
    echo "$game"
}

# e2e_player MODE DESKTOP ARGS...: the test player (player.py) on this display.
e2e_player() { python3 "$(dirname "${BASH_SOURCE[0]}")/player.py" "$@"; }

# e2e_wait_region_like REFERENCE GEOMETRY LIMIT SECONDS WHAT: takes screenshots until at most
# LIMIT pixels of GEOMETRY differ from REFERENCE (an insect may be crossing for a moment).
e2e_wait_region_like()
{
    local reference=$1 geometry=$2 limit=$3 seconds=$4 what=$5 shot="$E2E_DIR/region-like.png" i count
    for i in $(seq $((seconds * 4))); do
        "$E2E_SHOOT" "$shot"
        count=$(e2e_diff_region "$reference" "$shot" "$geometry")
        if [ "$count" -le "$limit" ]; then
            e2e_log "ok: $what ($count pixels differ, at most $limit)"
            return 0
        fi
        sleep 0.25
    done
    e2e_fail "$what: still $count pixels differ after ${seconds}s, at most $limit expected"
}

# e2e_expect_motion GEOMETRY WHAT [SHOOTER]: within five seconds, two screenshots half a second
# apart differ inside GEOMETRY (the insects move); SHOOTER FILE takes them, e2e_screenshot unless
# told.
e2e_expect_motion()
{
    local geometry=$1 what=$2 shooter=${3:-e2e_screenshot} first="$E2E_DIR/motion-1.png" second="$E2E_DIR/motion-2.png"
    local moved=0 i
    for i in $(seq 10); do
        "$shooter" "$first"
        sleep 0.5
        "$shooter" "$second"
        moved=$(e2e_diff_region "$first" "$second" "$geometry")
        [ "$moved" -gt 0 ] && break
    done
    e2e_expect_more_than "$moved" 0 "$what"
}

# e2e_wait_region_still GEOMETRY SECONDS FILE: takes screenshots until two in a row agree on
# GEOMETRY (no insect crossing it); the last one goes to FILE.
e2e_wait_region_still()
{
    local geometry=$1 seconds=$2 file=$3 last="$E2E_DIR/region-still.png" i
    e2e_screenshot "$last"
    for i in $(seq $((seconds * 4))); do
        sleep 0.25
        e2e_screenshot "$file"
        [ "$(e2e_diff_region "$last" "$file" "$geometry")" = 0 ] && return 0
        cp "$file" "$last"
    done
    e2e_fail "the region $geometry kept changing for ${seconds}s"
}

# e2e_make_office_desktop FILE WIDTH HEIGHT: a desktop as people have it: a wallpaper, icons, a few
# windows with text and a task bar.
e2e_make_office_desktop()
{
    local file=$1 width=$2 height=$3 font=DejaVu-Sans
    local bar=$((height - 34))
    convert -size "${width}x${height}" radial-gradient:'#5d8fc9-#1d3b66' \
        -fill '#ffffff22' -draw "circle $((width * 3 / 4)),$((height / 3)) $((width * 3 / 4 + 260)),$((height / 3))" \
        -font "$font" \
        -fill '#f3d36b' -draw 'roundrectangle 24,90 64,126 4,4' -fill white -pointsize 11 -draw "text 18,142 'Documents'" \
        -fill '#9fd37a' -draw 'roundrectangle 24,170 64,206 4,4' -fill white -draw "text 26,222 'Photos'" \
        -fill '#e98d6b' -draw 'roundrectangle 24,250 64,286 4,4' -fill white -draw "text 28,302 'Music'" \
        -fill '#00000040' -draw 'rectangle 156,136 596,466' \
        -fill '#f4f4f0' -draw 'rectangle 150,130 590,460' \
        -fill '#3b6ea5' -draw 'rectangle 150,130 590,152' \
        -fill white -pointsize 12 -draw "text 158,146 'Report.txt - Editor'" \
        -fill '#d9d9d4' -draw 'rectangle 150,152 590,170' \
        -fill '#333333' -pointsize 11 -draw "text 156,165 'File   Edit   View   Help'" \
        -pointsize 13 -draw "text 164,196 'Quarterly report'" \
        -draw "text 164,222 'Sales rose in the north and fell a little in the south.'" \
        -draw "text 164,242 'The new office opens in May; the kitchen is on the'" \
        -draw "text 164,262 'second floor. Please keep the windows closed:'" \
        -draw "text 164,282 'the ants are back.'" \
        -fill '#00000040' -draw 'rectangle 486,316 886,606' \
        -fill '#fbfbfb' -draw 'rectangle 480,310 880,600' \
        -fill '#4a8a4a' -draw 'rectangle 480,310 880,332' \
        -fill white -pointsize 12 -draw "text 488,326 'Budget.xls'" \
        -stroke '#c8c8c8' -fill none \
        -draw 'path "M 480,352 L 880,352 M 480,372 L 880,372 M 480,392 L 880,392 M 480,412 L 880,412 M 480,432 L 880,432 M 480,452 L 880,452 M 480,472 L 880,472 M 480,492 L 880,492 M 480,512 L 880,512 M 480,532 L 880,532 M 480,552 L 880,552 M 480,572 L 880,572"' \
        -draw 'path "M 560,332 L 560,600 M 660,332 L 660,600 M 760,332 L 760,600"' \
        -stroke none -fill '#333333' -pointsize 11 \
        -draw "text 488,366 'Rent'" -draw "text 570,366 '1200'" -draw "text 670,366 '1200'" \
        -draw "text 488,386 'Coffee'" -draw "text 570,386 '85'" -draw "text 670,386 '92'" \
        -draw "text 488,406 'Insecticide'" -draw "text 570,406 '12'" -draw "text 670,406 '340'" \
        -fill '#dfe7ef' -draw "rectangle 0,$bar $width,$height" \
        -fill '#3b8a3b' -draw "roundrectangle 4,$((bar + 4)) 84,$((height - 4)) 5,5" \
        -fill white -pointsize 14 -draw "text 22,$((bar + 23)) 'Start'" \
        -fill '#b9c7d6' -draw "rectangle 96,$((bar + 4)) 276,$((height - 4))" \
        -fill '#222222' -pointsize 12 -draw "text 104,$((bar + 22)) 'Report.txt - Editor'" \
        -fill '#b9c7d6' -draw "rectangle 284,$((bar + 4)) 464,$((height - 4))" \
        -fill '#222222' -draw "text 292,$((bar + 22)) 'Budget.xls'" \
        -draw "text $((width - 60)),$((bar + 22)) '12:45'" \
        -depth 8 -type TrueColor "$file" || e2e_fail "cannot make the desktop picture"
}

# e2e_click_here [BUTTON]: a click where the mouse is (a --sync move to the same place would wait
# for a motion that never comes).
e2e_click_here() { xdotool click "${1:-1}"; }

# e2e_start_desktop MAKER [XVFB OPTION ...]: a 1024 x 768 display showing a desktop picture drawn by
# MAKER (e2e_make_desktop_picture or e2e_make_office_desktop); sets WIDTH, HEIGHT, DESKTOP and WORK.
e2e_start_desktop()
{
    WIDTH=1024
    HEIGHT=768
    local maker=$1
    shift
    e2e_start_display "${WIDTH}x${HEIGHT}" "$@"
    DESKTOP="$E2E_DIR/desktop.png"
    "$maker" "$DESKTOP" $WIDTH $HEIGHT
    e2e_set_desktop "$DESKTOP"
    WORK=$(e2e_workdir)
}

# e2e_start_two_monitors LEFTxHEIGHT RIGHTxHEIGHT: one X screen split into two monitors side by
# side, as a desktop with two displays shows it (about 96 dots an inch), both showing one desktop
# picture; sets LEFT_W, LEFT_H, RIGHT_W, RIGHT_H, WIDTH, HEIGHT, DESKTOP and WORK.
e2e_start_two_monitors()
{
    command -v xrandr >/dev/null || e2e_fail "xrandr is not installed"
    LEFT_W=${1%x*} LEFT_H=${1#*x} RIGHT_W=${2%x*} RIGHT_H=${2#*x}
    WIDTH=$((LEFT_W + RIGHT_W))
    HEIGHT=$((LEFT_H > RIGHT_H ? LEFT_H : RIGHT_H))
    e2e_start_display "${WIDTH}x${HEIGHT}"
    xrandr --setmonitor left "$LEFT_W/$(e2e_millimetres $LEFT_W)x$LEFT_H/$(e2e_millimetres $LEFT_H)+0+0" screen \
        >/dev/null || e2e_fail "cannot make the first monitor"
    xrandr --setmonitor right "$RIGHT_W/$(e2e_millimetres $RIGHT_W)x$RIGHT_H/$(e2e_millimetres $RIGHT_H)+$LEFT_W+0" none \
        >/dev/null || e2e_fail "cannot make the second monitor"
    DESKTOP="$E2E_DIR/desktop.png"
    e2e_make_desktop_picture "$DESKTOP" $WIDTH $HEIGHT
    e2e_set_desktop "$DESKTOP"
    WORK=$(e2e_workdir)
}

# e2e_millimetres PIXELS: the length of that many pixels at 96 dots an inch.
e2e_millimetres() { echo $((($1 * 254 + 480) / 960)); }
