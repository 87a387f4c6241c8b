// The screen the game covers, and the whole scale it draws at there.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class QScreen;
class QWidget;

// The index of the screen box that holds the largest part of window; -1 when it lies on none.
int MostCoveringScreen(const QRect& window, const QList<QRect>& screens);
// The screen that holds most of the window (the player started the game there); the window's
// own screen when it lies on none.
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
