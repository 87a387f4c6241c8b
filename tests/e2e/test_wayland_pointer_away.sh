#!/bin/bash
# Two outputs of a Wayland desktop, the game on the first, on Qt's own Wayland platform or through
# XWayland: the pointer moved onto the second output pauses the game with its banner, and brought
# back it plays on, as the game does while another window has the focus.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

# first_output FILE: what the first output shows.
first_output() { grim -o HEADLESS-1 -t png "$1" || e2e_fail "cannot take a screenshot"; }

# field_moves WHAT: the insects move within a few seconds.
field_moves() { e2e_expect_motion "$FIELD" "$1: the insects move" first_output; }

# away_case PLATFORM: one game on a fresh desktop of two outputs, on the platform asked for
# (wayland: the program's own choice; xwayland: X11 through XWayland).
away_case()
{
    local platform=$1 shell=xwayland environment=(QT_QPA_PLATFORM=xcb) i
    [ "$platform" = wayland ] && shell=xdg_shell environment=()
    wl_log "case: $platform"
    DESKTOP="$E2E_DIR/desktop.png"
    e2e_make_desktop_picture "$DESKTOP" 1024 768
    wl_start_desktop 1024x768 1 "$DESKTOP"
    swaymsg -q create_output && swaymsg -q output HEADLESS-2 mode 1024x768 position 1024 0 ||
        e2e_fail "sway cannot make a second output"
    # The keyboard stays with the game when the pointer leaves it, as on GNOME: only the pointer's
    # going away pauses the game, not a focus that went along.
    swaymsg -q focus_follows_mouse no || e2e_fail "sway cannot keep the focus from the pointer"
    # The pointer spans both outputs; it rests on the first.
    OUTPUT_W=$WL_WIDTH
    WL_WIDTH=$((2 * OUTPUT_W)) wl_start_pointer
    wl_pointer "move 900 700"
    WORK=$(e2e_workdir)

    E2E_ARGS=(--language en)
    e2e_start_program "${environment[@]}"
    e2e_wait_window Skritters >/dev/null
    sleep 0.5
    wl_press "$platform" Return
    wl_wait_full_screen "$shell" "$OUTPUT_W" "$WL_HEIGHT"
    for i in $(seq 100); do [ -s "$WORK/screen.bmp" ] && break; sleep 0.1; done
    [ -s "$WORK/screen.bmp" ] || e2e_fail "no screen.bmp"
    CAPTURE="$E2E_DIR/capture.png"
    convert "$WORK/screen.bmp" "$CAPTURE"
    BANNER="240x56+$(((OUTPUT_W - 240) / 2))+0"
    FIELD="${OUTPUT_W}x500+0+60"
    wl_pointer "move 900 700"
    wl_pointer "move 910 710"
    sleep 2
    field_moves "the pointer on the game"
    first_output "$E2E_DIR/playing.png"
    e2e_expect_at_most "$(e2e_diff_region "$CAPTURE" "$E2E_DIR/playing.png" "$BANNER")" 400 "playing: no banner"

    # The pointer onto the second output: the pause and its banner, and nothing moves.
    wl_pointer "move 1500 400"
    sleep 1
    first_output "$E2E_DIR/away-1.png"
    e2e_expect_more_than "$(e2e_diff_region "$CAPTURE" "$E2E_DIR/away-1.png" "$BANNER")" 6000 "the pointer away: the pause banner"
    sleep 1
    first_output "$E2E_DIR/away-2.png"
    e2e_expect_at_most "$(e2e_diff_region "$E2E_DIR/away-1.png" "$E2E_DIR/away-2.png" "${OUTPUT_W}x${WL_HEIGHT}+0+0")" 0 \
        "the pointer away: nothing moves"

    # Back on the game: the banner goes and the game plays on.
    wl_pointer "move 900 700"
    wl_pointer "move 910 710"
    for i in $(seq 20); do
        first_output "$E2E_DIR/back.png"
        [ "$(e2e_diff_region "$CAPTURE" "$E2E_DIR/back.png" "$BANNER")" -le 400 ] && break
        sleep 0.25
    done
    e2e_expect_at_most "$(e2e_diff_region "$CAPTURE" "$E2E_DIR/back.png" "$BANNER")" 400 "the pointer back: the banner has gone"
    field_moves "the pointer back"

    wl_quit_from_game "$platform"
    wl_stop
}

away_case wayland
away_case xwayland
echo "PASS: the pointer away on Wayland"
