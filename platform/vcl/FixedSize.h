// A window of one size: the window manager offers neither a maximise button nor a resize. Qt tells
// the window manager the one size, but on X11 it also announces the window as resizable in the
// Motif hints that some window managers go by; those are corrected here.
#pragma once

#include <QWidget>

void SetFixedWindowSize(QWidget& window, int width, int height);
