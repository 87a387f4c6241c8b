// The desktop under the game: a capture of the whole screen, or, where the display server gives
// none (Wayland, XWayland), the desktop's screenshot portal's picture, or else (no portal, the
// offscreen platform) a stand-in picture of the screen's size.
#pragma once

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;
class QScreen;

// The screen's size in device pixels: on a scaled desktop its logical size times the scale.
QSize ScreenDeviceSize(const QScreen* screen);
// The device size of an area of the desktop (in the window system's coordinates) at that scale.
QSize AreaDeviceSize(const QRect& area, double ratio);
// An area of the desktop as it looks now, at device-pixel size (Format_RGB32), read through the
// screen (its scale): the screen's own box, or the bounding box of every monitor in one read of
// the root window. Null when the display server gives no picture.
QImage GrabDesktop(QScreen* screen, const QRect& area);
// The capture fitted to the size worked out for the screen. At a fractional scale the screen's
// logical size is rounded, so that size may be a pixel more than the screen's own (2561 for 2560
// at 1.5): a capture short by at most a pixel is widened with copies of its last column and row.
// Any other capture comes back as it is.
QImage FittedCapture(const QImage& capture, const QSize& size);
// Whether a capture can stand for the desktop: it has the screen's size and is not all one colour
// (a display that cannot be read answers with a blank picture).
bool IsUsableCapture(const QImage& capture, const QSize& size);
// One line of the stand-in desk's grain: its points, GrainStep pixels apart across the desk from
// its left edge, and its pen.
struct TGrainLine {
    std::vector<QPointF> Points;
    QPen Pen;
};
inline constexpr int GrainStep = 24;
// The grain of a desk of that size, each line as a painter would stroke it whole.
std::vector<TGrainLine> GrainLines(const QSize& size);
// Draws that grain (antialiased), every pixel as the lines stroked whole would leave it, but in a
// time that grows with the desk's size and not with its square.
void DrawGrain(QPainter& painter, const QSize& size);
// A light wooden desk with a soft grain; the same picture for the same size every time.
QImage StandInDesktop(const QSize& size);
// The capture of an area of the desktop (the screen's box, or all monitors' bounding box) when it
// is usable, else the portal's picture of it, else the stand-in; says on stderr which when it is
// not the display's own capture.
QImage DesktopPicture(QScreen* screen, const QRect& area);
