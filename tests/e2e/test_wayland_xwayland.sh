#!/bin/bash
# The game on a Wayland desktop through XWayland, where the X server hands out only black: over
# the desktop's picture from the desktop's portal, scaled whole from the output's pixels where the
# output is scaled; over the stand-in desk with the reason on stderr without a session bus.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland.sh"
e2e_init "$1"
wl_init

#            platform portal      mode      scale play by
wl_play_case xwayland screenshots 1024x768  1     click
wl_play_case xwayland none        1024x768  1     enter
wl_play_case xwayland screenshots 2048x1536 2     click
echo "PASS: XWayland"
