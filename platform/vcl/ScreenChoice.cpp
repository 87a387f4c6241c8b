#include "ScreenChoice.h"

#include "Collections.h"
#include "Translation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string_view>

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

namespace {

QString ServedScales()
{
    return TranslatedText("ScreenChoice", QT_TRANSLATE_NOOP("ScreenChoice", "игра идёт при масштабе от %1 до %2 на экранах "
                                                                     "до %3 точек по стороне"))
        .arg(MinServedScale)
        .arg(MaxServedScale)
        .arg(MaxServedScreenSide);
}

bool ServedScale(double scale)
{
    return std::isfinite(scale) && scale >= MinServedScale && scale <= MaxServedScale;
}

}  // namespace

QString ScaleSettingProblem(const char* name, const QByteArray& value)
{
    QList<QByteArray> factors = {value};
    if (std::string_view(name) == "QT_SCREEN_SCALE_FACTORS") {
        factors.clear();
        for (const QByteArray& entry : value.split(';'))
            for (const QByteArray& factor : entry.split(','))
                factors << factor.mid(factor.lastIndexOf('=') + 1);
    }
    for (const QByteArray& factor : factors) {
        bool number = false;
        const double scale = factor.trimmed().toDouble(&number);
        if (!factor.trimmed().isEmpty() && (!number || !ServedScale(scale)))
            return TranslatedText("ScreenChoice",
                                  QT_TRANSLATE_NOOP("ScreenChoice", "%1=%2 задаёт масштаб, при котором игра не идёт; %3"))
                .arg(QString::fromLatin1(name), QString::fromLocal8Bit(value), ServedScales());
    }
    return QString();
}

QString ScreenProblem(const QString& screenName, double scale, const QSize& deviceSize)
{
    if (ServedScale(scale) && deviceSize.width() <= MaxServedScreenSide && deviceSize.height() <= MaxServedScreenSide)
        return QString();
    return TranslatedText("ScreenChoice", QT_TRANSLATE_NOOP("ScreenChoice", "у экрана «%1» масштаб %2 и %3 x %4 точек, на "
                                                                     "таком игра не идёт; %5"))
        .arg(screenName)
        .arg(scale)
        .arg(deviceSize.width())
        .arg(deviceSize.height())
        .arg(ServedScales());
}
