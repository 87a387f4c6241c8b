// The screen the game covers, and the whole scale it draws at there.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

class QScreen;
class QWidget;

// The index of the screen box that holds the largest part of window; -1 when it lies on none.
int MostCoveringScreen(const QRect& window, const QList<QRect>& screens);
// The screen that holds most of the window (the player started the game there); the window's
// own screen when it lies on none, and on Wayland, where a window knows only its output.
QScreen* ScreenUnder(const QWidget& window);
// The scale the game draws at on a screen of this device pixel ratio: rounded down (1.5 draws at
// 1), at least 1 and at most the largest scale the pictures are made for.
int32_t GameScale(double devicePixelRatio);

// The scales (device pixels to a logical pixel) and screen sides the game plays at: beyond them
// its windows would need more pixels than any real screen has, or none at all.
inline constexpr double MinServedScale = 0.25;
inline constexpr double MaxServedScale = 8;
inline constexpr int MaxServedScreenSide = 16384;

// Why the scale setting NAME=VALUE (QT_SCALE_FACTOR, or QT_SCREEN_SCALE_FACTORS with its list of
// factors, each alone or after a screen's name and "=") asks for a scale the game cannot play at;
// empty when it asks for none such.
QString ScaleSettingProblem(const char* name, const QByteArray& value);
// Why the game cannot play on a screen of this scale and size in device pixels; empty when it can.
QString ScreenProblem(const QString& screenName, double scale, const QSize& deviceSize);

// The game across every monitor: one field over their bounding box.
struct TScreenSpan {
    QRect Desktop;       // the bounding box, in the window system's coordinates
    QList<QRect> Field;  // each monitor's box in field pixels, from the bounding box's top-left corner
};
// The span of monitors with these boxes (the window system's coordinates), RATIO device pixels to
// one of its pixels, the field counting SCALE device pixels to one of its own. The boxes meet where
// the monitors meet: each edge is worked out once, from the bounding box's corner.
TScreenSpan SpanOfScreens(const QList<QRect>& screens, double ratio, int32_t scale);
// Why the game cannot play across these monitors at once (their scales differ: one back surface
// has one scale); empty when it can.
QString SpanProblem(const QStringList& names, const QList<double>& ratios);

// What the game covers: the start window's monitor, or, across all screens, every monitor.
struct TCoverage {
    QRect Geometry;            // the game window's, in the window system's coordinates
    QSize DeviceSize;          // the back surface's, in device pixels
    int32_t Scale = 1;         // the game's whole scale
    QList<QRect> Screens;      // the monitors in field pixels when it covers more than one
    qsizetype Home = 0;        // of them, the start window's
    bool operator==(const TCoverage&) const = default;
};
// Why the game cannot cover every monitor here (monitors of different scales); empty when it can
// or there is one monitor.
QString AllScreensProblem();
// The coverage with the game started from the window on START: every monitor when ALLSCREENS asks
// for it and they allow it, else START alone.
TCoverage CoverageOf(QScreen& start, bool allScreens);
