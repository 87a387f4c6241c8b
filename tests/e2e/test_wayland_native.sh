#!/bin/bash
# The game on a Wayland desktop on Qt's own Wayland platform, as the program chooses it there:
# over the desktop's picture when the desktop's portal hands one out, over the stand-in desk with
# the reason on stderr when it does not.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

#            platform portal      mode     scale play by
wl_play_case wayland  screenshots 1024x768 1     enter
wl_play_case wayland  screenshots 1024x768 1     click
wl_play_case wayland  stock       1024x768 1     click
echo "PASS: native Wayland"
