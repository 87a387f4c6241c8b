#include "ScreenChoice.h"

#include "Collections.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

int MostCoveringScreen(const QRect& window, const QList<QRect>& screens)
{
    int best = -1;
    int64_t bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = window.intersected(screens[i]);
        const int64_t area = common.isEmpty() ? 0 : static_cast<int64_t>(common.width()) * common.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

QScreen* ScreenUnder(const QWidget& window)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> boxes;
    for (const QScreen* screen : screens)
        boxes.push_back(screen->geometry());
    const int best = MostCoveringScreen(window.frameGeometry(), boxes);
    if (best >= 0)
        return screens[best];
    return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

int32_t GameScale(double devicePixelRatio)
{
    // A ratio a hair under a whole number (1.9999 from a rounded setting) still counts as it.
    const auto whole = static_cast<int32_t>(std::floor(devicePixelRatio + 1e-6));
    return std::clamp(whole, 1, MaxPictureScale);
}
