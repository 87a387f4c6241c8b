# Shared helpers of the end-to-end tests on a Wayland desktop: a headless sway of its own with
# XWayland and a desktop picture, run as an unprivileged user (sway refuses root); optionally the
# desktop portal on a private session bus; keys through wtype (Wayland) or xdotool (XWayland), a
# virtual pointer of our own, screenshots through grim and the window tree through swaymsg.
#
# Use:  source lib.sh; source wayland.sh; e2e_init "$1"; wl_init
#       wl_start_desktop WIDTHxHEIGHT SCALE PICTURE; wl_start_portal screenshots|stock; ...; wl_stop
# The program itself runs as root, like the test: it reaches sway by the socket's absolute path,
# XWayland by the display that sway tells and an xhost grant.

WL_USER=nobody
WL_GROUP=nogroup
WL_DIR=""          # everything of one desktop: the compositor's runtime folder and ours
WL_SWAY_PID=""
WL_BUS_PID=""
WL_PIPEWIRE_PID=""
WL_POINTER_PID=""
WL_KEYBOARD_PID=""
WL_KEYBOARD_HOLD_PID=""
WL_POINTER_DONE=0  # moves and clicks the pointer has delivered
WL_WIDTH=0         # the desktop in logical pixels
WL_HEIGHT=0
WL_SCALE=1

wl_log() { e2e_log "wayland: $*"; }

# wl_init: checks the tools and builds the virtual pointer; the desktop ends with the test.
wl_init()
{
    local tool
    for tool in sway swaymsg swaybg Xwayland grim wtype xhost setpriv dbus-daemon dbus-send pipewire \
        wayland-scanner cc python3 /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    local source="$(dirname "${BASH_SOURCE[0]}")/wlpointer" build="$E2E_DIR/wlpointer"
    mkdir -p "$build"
    wayland-scanner client-header "$source/virtual-pointer.xml" "$build/virtual-pointer.h" &&
        wayland-scanner private-code "$source/virtual-pointer.xml" "$build/virtual-pointer.c" &&
        cc -I"$build" -o "$build/pointer" "$source/pointer.c" "$build/virtual-pointer.c" -lwayland-client ||
        e2e_fail "cannot build the virtual pointer"
    # The program goes before its desktop.
    trap 'e2e_cleanup; wl_stop' EXIT
    E2E_WINDOW_PROBE=wl_window
    E2E_SHOOT=wl_screenshot
}

# wl_wait_socket PATH LOG WHAT: waits until the socket is there, else fails with the log's end.
wl_wait_socket()
{
    local i
    for i in $(seq 100); do
        [ -S "$1" ] && return 0
        sleep 0.05
    done
    e2e_fail "$3 did not start: $(tail -n 5 "$2")"
}

# wl_start_desktop WIDTHxHEIGHT SCALE PICTURE: sway on a headless output of that mode and scale,
# the picture stretched over it, XWayland started. Exports WAYLAND_DISPLAY, DISPLAY, SWAYSOCK and
# a runtime folder of our own; sets WL_WIDTH and WL_HEIGHT (logical pixels).
wl_start_desktop()
{
    local mode=$1 scale=$2 picture=$3 i
    WL_SCALE=$scale
    WL_WIDTH=$((${mode%x*} / scale))
    WL_HEIGHT=$((${mode#*x} / scale))
    WL_DIR=$(mktemp -d /tmp/skitters-wayland.XXXXXX)
    chmod 755 "$WL_DIR"
    install -d -m 700 -o "$WL_USER" -g "$WL_GROUP" "$WL_DIR/sway"
    install -d -m 700 "$WL_DIR/root"
    install -m 644 -o "$WL_USER" "$picture" "$WL_DIR/sway/desktop.png"
    cat >"$WL_DIR/sway/config" <<EOF
output HEADLESS-1 mode $mode position 0 0 scale $scale bg $WL_DIR/sway/desktop.png stretch
xwayland force
EOF
    setpriv --reuid="$WL_USER" --regid="$WL_GROUP" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$WL_DIR/sway" XDG_RUNTIME_DIR="$WL_DIR/sway" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WL_DIR/sway/config" >"$E2E_DIR/sway.log" 2>&1 &
    WL_SWAY_PID=$!
    local socket="" ipc=""
    for i in $(seq 100); do
        socket=$(find "$WL_DIR/sway" -maxdepth 1 -type s -name 'wayland-*' | head -n1)
        ipc=$(find "$WL_DIR/sway" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n1)
        [ -n "$socket" ] && [ -n "$ipc" ] && break
        kill -0 "$WL_SWAY_PID" 2>/dev/null || e2e_fail "sway did not start: $(tail -n 5 "$E2E_DIR/sway.log")"
        sleep 0.05
    done
    [ -n "$socket" ] && [ -n "$ipc" ] || e2e_fail "sway did not open its sockets"
    export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR="$WL_DIR/root"
    unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM

    # XWayland admits only sway's user until that user lets root in.
    swaymsg -q "exec echo \$DISPLAY >$WL_DIR/sway/display && xhost +si:localuser:root >$WL_DIR/sway/xhost.log 2>&1" ||
        e2e_fail "swaymsg does not reach sway"
    for i in $(seq 100); do
        grep -q "being added" "$WL_DIR/sway/xhost.log" 2>/dev/null && break
        sleep 0.05
    done
    export DISPLAY=$(cat "$WL_DIR/sway/display" 2>/dev/null)
    [ -n "$DISPLAY" ] && xhost >/dev/null 2>&1 || e2e_fail "XWayland does not admit root: $(cat "$WL_DIR/sway/xhost.log" 2>/dev/null)"

    # The desktop is there once the output shows the picture.
    local expected="$E2E_DIR/desktop-output.png" shot="$E2E_DIR/desktop-check.png"
    convert "$picture" -resize "${mode}!" "$expected"
    for i in $(seq 50); do
        grim "$shot" 2>/dev/null && [ "$(e2e_diff_region "$expected" "$shot" "${mode}+0+0")" = 0 ] && break
        sleep 0.1
    done
    [ "$(e2e_diff_region "$expected" "$shot" "${mode}+0+0")" = 0 ] || e2e_fail "sway does not show the desktop picture"
    wl_start_keyboard
    wl_log "sway on $WAYLAND_DISPLAY ($mode at scale $scale), XWayland on $DISPLAY"
}

# wl_start_keyboard: a keyboard that the desktop keeps, as a real desktop has one. Without it the
# seat has a keyboard only while wtype types a key, and the window with the focus loses it, and
# with it its activation, as soon as wtype ends.
wl_start_keyboard()
{
    mkfifo "$WL_DIR/keyboard.in"
    wtype - <"$WL_DIR/keyboard.in" >"$E2E_DIR/keyboard.log" 2>&1 &
    WL_KEYBOARD_PID=$!
    # The fifo's writer is a process of its own, not the test, whose later children (the bus,
    # the portals) would hold it open.
    sleep infinity >"$WL_DIR/keyboard.in" &
    WL_KEYBOARD_HOLD_PID=$!
    local i
    for i in $(seq 50); do
        swaymsg -t get_inputs | grep -q '"type": "keyboard"' && return 0
        sleep 0.05
    done
    e2e_fail "no keyboard on the desktop: $(cat "$E2E_DIR/keyboard.log")"
}

# wl_start_portal screenshots|stock: the desktop portal with the wlr backend, started through a
# private session bus. "stock" is the portal as a sway desktop has it, which offers no
# screenshots: the wlr backend's Screenshot is of a version that the portal exports only when
# some backend declares the Access interface, which "screenshots" adds.
wl_start_portal()
{
    local kind=$1 portals=""
    if [ "$kind" = screenshots ]; then
        portals="$WL_DIR/portals"
        mkdir -p "$portals"
        cp /usr/share/xdg-desktop-portal/portals/wlr.portal "$portals/"
        printf '[portal]\nDBusName=org.freedesktop.impl.portal.desktop.wlr\nInterfaces=org.freedesktop.impl.portal.Access;\nUseIn=sway;\n' \
            >"$portals/access.portal"
    fi
    # The wlr backend ends at once without PipeWire.
    pipewire >"$E2E_DIR/pipewire.log" 2>&1 &
    WL_PIPEWIRE_PID=$!
    wl_wait_socket "$XDG_RUNTIME_DIR/pipewire-0" "$E2E_DIR/pipewire.log" PipeWire
    env XDG_CURRENT_DESKTOP=sway ${portals:+XDG_DESKTOP_PORTAL_DIR="$portals"} \
        dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >"$E2E_DIR/bus.log" 2>&1 &
    WL_BUS_PID=$!
    wl_wait_socket "$XDG_RUNTIME_DIR/bus" "$E2E_DIR/bus.log" "the session bus"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    # Started before the game asks, as a desktop's portal runs from the session's start: a portal
    # that starts cold on a loaded machine may take longer than the game waits for its answer.
    dbus-send --session --print-reply --reply-timeout=60000 --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.DBus.Peer.Ping >/dev/null ||
        e2e_fail "the desktop portal did not start: $(cat "$E2E_DIR/bus.log")"
    wl_log "desktop portal ($kind) on $DBUS_SESSION_BUS_ADDRESS"
}

# wl_bus_processes: the processes that hold a connection to our bus (the portals it started).
wl_bus_processes()
{
    local name
    for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames 2>/dev/null | grep -o '":[0-9.]*"' | tr -d '"'); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ {print $2}'
    done | sort -u | grep -vx "$$"
}

# wl_stop: ends the pointer, the keyboard, the portals, the bus, PipeWire and sway (XWayland and swaybg end
# with it), each by its process id; removes the desktop's folder.
wl_stop()
{
    local pid portals=""
    if [ -n "$WL_POINTER_PID" ]; then
        exec 7>&-
        wait "$WL_POINTER_PID" 2>/dev/null
    fi
    if [ -n "$WL_KEYBOARD_PID" ]; then
        kill "$WL_KEYBOARD_HOLD_PID" 2>/dev/null
        wait "$WL_KEYBOARD_HOLD_PID" "$WL_KEYBOARD_PID" 2>/dev/null
    fi
    [ -n "$WL_BUS_PID" ] && portals=$(wl_bus_processes)
    for pid in $portals $WL_BUS_PID $WL_PIPEWIRE_PID $WL_SWAY_PID; do
        kill "$pid" 2>/dev/null
    done
    for pid in $WL_BUS_PID $WL_PIPEWIRE_PID $WL_SWAY_PID; do
        wait "$pid" 2>/dev/null
    done
    for pid in $portals; do
        local i
        for i in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
    done
    WL_POINTER_PID="" WL_KEYBOARD_PID="" WL_KEYBOARD_HOLD_PID="" WL_BUS_PID="" WL_PIPEWIRE_PID="" WL_SWAY_PID="" WL_POINTER_DONE=0
    [ -n "$WL_DIR" ] && rm -rf "$WL_DIR"
    WL_DIR=""
    unset DBUS_SESSION_BUS_ADDRESS
}

# wl_start_pointer: a mouse for the desktop, which has no input devices of its own, parked in the
# lower right corner. A real desktop has its mouse before any program starts.
wl_start_pointer()
{
    mkfifo "$WL_DIR/pointer.in"
    "$E2E_DIR/wlpointer/pointer" "$WL_WIDTH" "$WL_HEIGHT" <"$WL_DIR/pointer.in" >"$WL_DIR/pointer.out" 2>&1 &
    WL_POINTER_PID=$!
    exec 7>"$WL_DIR/pointer.in"
    local i
    for i in $(seq 50); do
        grep -q ready "$WL_DIR/pointer.out" && break
        sleep 0.05
    done
    grep -q ready "$WL_DIR/pointer.out" || e2e_fail "no virtual pointer: $(cat "$WL_DIR/pointer.out")"
    wl_pointer "move $((WL_WIDTH - 1)) $((WL_HEIGHT - 1))"
}

# wl_pointer COMMAND: one move ("move X Y") or click ("click"), delivered before it returns.
wl_pointer()
{
    echo "$1" >&7
    WL_POINTER_DONE=$((WL_POINTER_DONE + 1))
    local i
    for i in $(seq 50); do
        [ "$(grep -c done "$WL_DIR/pointer.out")" -ge "$WL_POINTER_DONE" ] && return 0
        sleep 0.02
    done
    e2e_fail "the virtual pointer did not deliver \"$1\""
}

# wl_window NAME: "SHELL X Y WIDTH HEIGHT FULLSCREEN" of the visible window of that name (X, Y of
# its contents, in logical pixels; SHELL xdg_shell or xwayland), or nothing. The probe of
# e2e_wait_window and e2e_wait_no_window on this desktop.
wl_window()
{
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("visible") and node.get("pid"):
        r, w = node["rect"], node["window_rect"]
        print(node.get("shell"), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node.get("fullscreen_mode"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1" | head -n1
}

# wl_app_id NAME: what the visible window of that name says it belongs to: its app id on the
# Wayland platform, its X11 class through XWayland.
wl_app_id()
{
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("visible") and node.get("pid"):
        print(node.get("app_id") or node.get("window_properties", {}).get("class"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1" | head -n1
}

# wl_focus_other_program: a second copy of the game, in a working folder of its own, shows its
# start window and gets the focus, as another program's window would; its PID in WL_OTHER_PID.
# Behind a full-screen game its window is not in view until it has the focus.
wl_focus_other_program()
{
    local other="$E2E_DIR/other" i
    rm -rf "$other"
    mkdir "$other"
    cp -r "$(e2e_workdir)"/. "$other"/
    rm -f "$other/screen.bmp" "$other/skitter.cfg"
    (cd "$other" && exec env SDL_AUDIODRIVER=dummy "$E2E_PROGRAM" --language en >"$E2E_DIR/other.out" 2>&1) &
    WL_OTHER_PID=$!
    for i in $(seq 100); do
        swaymsg -q "[pid=$WL_OTHER_PID] focus" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "the other program's window never came to take the focus"
}

# wl_key KEY: one key to the Wayland window that has the keyboard (without the pause before it,
# the compositor has not yet given wtype's keyboard to the window and the key is lost).
wl_key() { wtype -s 300 -k "$1"; }

# wl_quit_from_game [PLATFORM]: Esc back to the start window and Esc there, as a player ends the
# program from the game (keys as PLATFORM's windows get them, wayland unless told); the program
# must end with status 0.
wl_quit_from_game()
{
    wl_press "${1:-wayland}" Escape
    e2e_wait_window Skritters 10 >/dev/null
    wl_press "${1:-wayland}" Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"
}

# wl_screenshot FILE: the output as shown, scaled to the desktop's logical pixels.
wl_screenshot()
{
    grim -t png "$1" || e2e_fail "cannot take a screenshot"
    [ "$WL_SCALE" = 1 ] || mogrify -resize "${WL_WIDTH}x${WL_HEIGHT}!" "$1"
}

# wl_play_case PLATFORM PORTAL MODE SCALE START: one game as a player plays it on a fresh desktop.
#   PLATFORM  wayland: the program's own choice in a Wayland session; xwayland: X11 through XWayland
#   PORTAL    screenshots, stock (a portal without screenshots) or none (no session bus at all)
#   MODE      the output's mode, WIDTHxHEIGHT; SCALE its scale
#   START     enter or click: how the start window's play is chosen
# The game must show the desktop's own picture when the portal gives one, the stand-in desk with
# its reason otherwise; over the whole output, the weapon under the pointer, Esc back.
wl_play_case()
{
    local platform=$1 portal=$2 mode=$3 scale=$4 start=$5
    wl_log "case: $platform, portal $portal, $mode at scale $scale, play by $start"
    local desktop="$E2E_DIR/desktop.png" logical="$E2E_DIR/desktop-logical.png" work
    work=$(e2e_workdir)
    if [ "$mode" = 1024x768 ]; then
        e2e_make_office_desktop "$desktop" 1024 768
    else
        e2e_make_desktop_picture "$desktop" "${mode%x*}" "${mode#*x}"
    fi
    wl_start_desktop "$mode" "$scale" "$desktop"
    convert "$desktop" -resize "${WL_WIDTH}x${WL_HEIGHT}!" "$logical"
    [ "$portal" = none ] || wl_start_portal "$portal"
    local shell=xwayland environment=(QT_QPA_PLATFORM=xcb)
    [ "$platform" = wayland ] && shell=xdg_shell environment=()
    wl_start_pointer
    rm -f "$work/screen.bmp" "$work/skitter.cfg" /tmp/out.png

    # The start window on the desktop, on the platform asked for; in English, whose words about
    # the capture are read below.
    E2E_ARGS=(--language en)
    e2e_start_program "${environment[@]}"
    local s sx sy sw sh fs
    read -r s sx sy sw sh fs <<<"$(e2e_wait_window Skritters)"
    [ "$s" = "$shell" ] || e2e_fail "the start window runs on $s, not $shell"
    # The window carries the menu entry's id, the one the build was configured with.
    local app_id
    app_id=$(sed -n 's/^SKITTERS_APP_ID:STRING=//p' "$SKITTERS_BUILD/CMakeCache.txt")
    [ "$(wl_app_id Skritters)" = "$app_id" ] || e2e_fail "the start window's app id is \"$(wl_app_id Skritters)\", not $app_id"
    sleep 0.5
    wl_screenshot "$E2E_DIR/start.png"
    e2e_expect_more_than "$(e2e_diff_region "$logical" "$E2E_DIR/start.png" "${sw}x${sh}+$sx+$sy")" $((sw * sh / 2)) \
        "the start window shows ($s at $sx,$sy ${sw}x$sh)"

    # Where the desktop's own pointer stays during the capture, when the case knows it.
    local pointer_x="" pointer_y=""
    case "$platform/$start" in
        wayland/enter) wl_key Return ;;
        wayland/click)
            pointer_x=$((sx + 204)) pointer_y=$((sy + 132))
            wl_pointer "move $pointer_x $pointer_y" && wl_pointer click ;;
        xwayland/enter) xdotool key Return ;;
        xwayland/click)
            pointer_x=$((sx + 204)) pointer_y=$((sy + 132))
            wl_pointer "move $pointer_x $pointer_y" && wl_pointer click ;;
    esac
    local i
    wl_wait_full_screen "$shell" "$WL_WIDTH" "$WL_HEIGHT"

    # The capture: the desktop's picture at the screen's size in device pixels, or the stand-in.
    for i in $(seq 300); do [ -s "$work/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$work/screen.bmp" ] || e2e_fail "no screen.bmp"
    [ "$(stat -c %a "$work/screen.bmp")" = 600 ] || e2e_fail "screen.bmp is not kept to its owner"
    local size want=${WL_WIDTH}x$WL_HEIGHT expected="$E2E_DIR/expected-capture.png" pixels lines
    [ "$platform" = wayland ] && want=$mode
    size=$(identify -format '%wx%h' "$work/screen.bmp")
    [ "$size" = "$want" ] || e2e_fail "screen.bmp is $size, not $want"
    convert "$desktop" -resize "${size}!" "$expected"
    pixels=$((${size%x*} * ${size#*x}))
    lines=$(grep '^skitters:' "$E2E_DIR/program.err" || true)
    [ "$(grep -c '^skitters:' "$E2E_DIR/program.err")" = 1 ] || e2e_fail "not one line about the capture on stderr: $lines"
    if [ "$portal" = screenshots ]; then
        e2e_expect_at_most "$(e2e_diff_region "$expected" "$work/screen.bmp" "$size+0+0")" $((pixels / 200)) \
            "screen.bmp is the whole desktop picture"
        case "$lines" in *"screenshot portal"*) ;; *) e2e_fail "stderr does not name the portal: $lines" ;; esac
        # The arrow, drawn down and right from its tip, is not painted into the desktop.
        if [ -n "$pointer_x" ]; then
            local ratio=$((${size%x*} / WL_WIDTH)) arrow
            arrow=$((32 * ratio))x$((32 * ratio))+$((pointer_x * ratio))+$((pointer_y * ratio))
            e2e_expect_at_most "$(e2e_diff_region "$expected" "$work/screen.bmp" "$arrow")" $((ratio * ratio * 10)) \
                "screen.bmp shows the desktop where the pointer is ($arrow)"
        fi
        [ ! -e /tmp/out.png ] || e2e_fail "the portal's copy of the screen is left in /tmp"
    else
        e2e_expect_more_than "$(e2e_diff_region "$expected" "$work/screen.bmp" "$size+0+0")" $((pixels / 2)) \
            "screen.bmp is the stand-in, not the desktop"
        local why="takes no screenshots"
        [ "$portal" = none ] && why="no session bus"
        case "$lines" in *"could not be captured"*"$why"*) ;; *) e2e_fail "stderr does not say why: $lines" ;; esac
    fi
    e2e_log "ok: stderr says: $lines"

    # On screen: the captured picture, the score, the weapon icon, the weapon under the pointer.
    local shown="$E2E_DIR/shown.png" shot="$E2E_DIR/game.png"
    convert "$work/screen.bmp" -resize "${WL_WIDTH}x${WL_HEIGHT}!" "$shown"
    wl_move_pointer "$platform" 900 680
    wl_move_pointer "$platform" 910 690
    sleep 1.5
    wl_screenshot "$shot"
    e2e_expect_at_most "$(e2e_diff_region "$shown" "$shot" "${WL_WIDTH}x330+0+110")" 5000 "the picture across the middle"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "120x60+$((WL_WIDTH - 120))+0")" 40 "the score at the top right"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "90x90+0+0")" 150 "the weapon icon at the top left"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "200x200+800+560")" 300 "the weapon at the pointer"
    wl_move_pointer "$platform" 150 600
    wl_move_pointer "$platform" 160 610
    sleep 1
    wl_screenshot "$shot"
    e2e_expect_more_than "$(e2e_diff_region "$shown" "$shot" "200x200+60+520")" 300 "the weapon follows the pointer"
    e2e_expect_at_most "$(e2e_diff_region "$shown" "$shot" "200x200+800+560")" 2000 "the weapon left its old place"

    # Esc back to the start window, Esc there ends the program, which removes its capture.
    wl_press "$platform" Escape
    e2e_wait_window Skritters 10 >/dev/null
    e2e_wait_no_window Skitters
    wl_press "$platform" Escape
    e2e_await_end 10
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS: $(cat "$E2E_DIR/program.err")"
    [ ! -e "$work/screen.bmp" ] || e2e_fail "screen.bmp is still there"
    e2e_log "ok: Esc back to the start window, Esc again ends the program"
    wl_stop
}

# wl_wait_full_screen SHELL WIDTH HEIGHT: after the play button, the game window on that shell
# covers the first output (WIDTH x HEIGHT at the desktop's corner), full screen. It shows first as
# it was made, then hides for the capture and comes back full screen (the portal may take a while
# to start on a busy machine).
wl_wait_full_screen()
{
    local want="$1 0 0 $2 $3 1" game i
    e2e_wait_window Skitters >/dev/null
    e2e_wait_no_window Skritters
    for i in $(seq 300); do
        game=$(wl_window Skitters)
        [ "$game" = "$want" ] && break
        sleep 0.1
    done
    [ "$game" = "$want" ] || wl_screenshot "$E2E_DIR/not-full-screen.png"
    [ "$game" = "$want" ] ||
        e2e_fail "the game window is \"$game\" (shell, place, size, full screen): not the whole output"
    e2e_log "ok: the game window covers the whole output, full screen"
}

# wl_move_pointer PLATFORM X Y / wl_press PLATFORM KEY: input as the platform's windows get it.
wl_move_pointer()
{
    if [ "$1" = wayland ]; then wl_pointer "move $2 $3"; else e2e_move "$2" "$3"; fi
}
wl_press()
{
    if [ "$1" = wayland ]; then wl_key "$2"; else xdotool key "$2"; fi
}
