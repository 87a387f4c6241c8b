#include "ScreenChoice.h"

#include "Collections.h"
#include "ScreenCapture.h"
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
    // A Wayland window does not know its place on the desktop, only the output it is shown on.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) && window.screen() != nullptr)
        return window.screen();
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

namespace {

// A coordinate of the window system as a field coordinate, counted from ORIGIN.
int32_t FieldCoordinate(int coordinate, int origin, double ratio, int32_t scale)
{
    return static_cast<int32_t>(std::lround((coordinate - origin) * ratio)) / scale;
}

}  // namespace

TScreenSpan SpanOfScreens(const QList<QRect>& screens, double ratio, int32_t scale)
{
    TScreenSpan span;
    for (const QRect& screen : screens)
        span.Desktop |= screen;
    for (const QRect& screen : screens) {
        const QPoint origin = span.Desktop.topLeft();
        const int32_t left = FieldCoordinate(screen.x(), origin.x(), ratio, scale);
        const int32_t top = FieldCoordinate(screen.y(), origin.y(), ratio, scale);
        const int32_t right = FieldCoordinate(screen.x() + screen.width(), origin.x(), ratio, scale);
        const int32_t bottom = FieldCoordinate(screen.y() + screen.height(), origin.y(), ratio, scale);
        span.Field.push_back(QRect(left, top, right - left, bottom - top));
    }
    return span;
}

QString SpanProblem(const QStringList& names, const QList<double>& ratios)
{
    QStringList scales;
    bool mixed = false;
    for (qsizetype i = 0; i < ratios.size() && i < names.size(); ++i) {
        scales << QStringLiteral("%1: %2").arg(names[i]).arg(ratios[i]);
        mixed = mixed || ratios[i] != ratios.front();
    }
    if (!mixed)
        return QString();
    return TranslatedText("ScreenChoice", QT_TRANSLATE_NOOP("ScreenChoice", "на всех мониторах сразу игра идёт только при "
                                                                     "одном масштабе, а у мониторов он разный (%1); "
                                                                     "игра идёт на мониторе начального окна"))
        .arg(scales.join(QStringLiteral(", ")));
}

QString AllScreensProblem()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        return QString();
    QStringList names;
    QList<double> ratios;
    for (const QScreen* screen : screens) {
        names << screen->name();
        ratios << screen->devicePixelRatio();
    }
    return SpanProblem(names, ratios);
}

TCoverage CoverageOf(QScreen& start, bool allScreens)
{
    TCoverage coverage;
    const double ratio = start.devicePixelRatio();
    coverage.Scale = GameScale(ratio);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!allScreens || screens.size() < 2 || !AllScreensProblem().isEmpty()) {
        coverage.Geometry = start.geometry();
        coverage.DeviceSize = ScreenDeviceSize(&start);
        return coverage;
    }
    QList<QRect> boxes;
    for (const QScreen* screen : screens) {
        boxes << screen->geometry();
        if (screen == &start)
            coverage.Home = boxes.size() - 1;
    }
    const TScreenSpan span = SpanOfScreens(boxes, ratio, coverage.Scale);
    coverage.Geometry = span.Desktop;
    coverage.DeviceSize = AreaDeviceSize(span.Desktop, ratio);
    coverage.Screens = span.Field;
    return coverage;
}
