// The capture of the desktop at the game's first start: the game window covers the screen, steps
// out of sight while the desktop repaints, and the screen's picture is taken; with what window
// managers need on the way (a window hidden before it is mapped, a full screen forgotten across a
// hide).
#pragma once

#include "CheckedFile.h"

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

// Steps 1-3 of the first start: the window and the play field take the screen's place and size;
// the game's scale there.
int32_t CoverScreen(QWidget& window, QScreen& screen, TDXDraw& draw);
// Steps 4-9: the window out of sight while the desktop repaints, then the screen's picture; a null
// picture when the screen went away meanwhile.
QImage CaptureBehind(QWidget& window, const QPointer<QScreen>& screen);
// Asks the window manager once more for the full screen, should it have shown the window again as
// the ordinary window it was before.
void InsistOnFullScreen(QWidget& window, const QPointer<QScreen>& screen);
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
