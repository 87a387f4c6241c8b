// The capture of the desktop at the game's first start: the game window covers the screen, steps
// out of sight while the desktop repaints, and the screen's picture is taken; with what window
// managers need on the way (a window hidden before it is mapped, a full screen forgotten across a
// hide).
#pragma once

#include "CheckedFile.h"
#include "ScreenChoice.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class TDXDraw;

// The desktop capture of the first start.
inline constexpr const char* CaptureFileName = "screen.bmp";

// Steps 1-3 of the first start: the window takes the place GEOMETRY on the screen, and the play
// field the size and the monitors of what the game covers; the game's scale there.
int32_t CoverScreen(QWidget& window, QScreen& screen, const TCoverage& coverage, const QRect& geometry,
                    TDXDraw& draw);
// Steps 4-9: the window out of sight while the desktop repaints, then the picture of the AREA of the
// desktop the game covers, read through the screen; a null picture when the screen went away
// meanwhile.
QImage CaptureBehind(QWidget& window, const QPointer<QScreen>& screen, const QRect& area);
// Asks the window manager once more for the window's place GEOMETRY (COVER shows it there), should
// it show the window again as the ordinary window it was before, now or within a few seconds.
void InsistOnCovering(QWidget& window, const QPointer<QScreen>& screen, const QRect& geometry,
                      const std::function<void()>& cover);
// Lets pending events run for a while so the desktop repaints what the windows covered.
void LetDesktopRepaint();
// Lets pending events run for at least MILLISECONDS and then until DONE holds (or, at the most, a
// few seconds).
void ProcessEventsFor(int milliseconds, const std::function<bool()>& done);

// "screen.bmp" as this run wrote it.
class TCaptureFile {
public:
    // Into a new file for the owner alone: whoever holds an old "screen.bmp" open never reads the
    // new capture through it. Raises when it cannot be written.
    void Write(const QByteArray& bitmap);
    // Removes the capture of this run, and nothing that stands in its place.
    void Remove();

private:
    std::optional<TFileIdentity> FIdentity;
};
