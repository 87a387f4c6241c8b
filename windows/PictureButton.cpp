/*
 * Finds a menu picture among the program's resources, fits it to a screen's pixel ratio and keeps
 * it fitted while its window moves between screens. Placing a picture records its label and path,
 * and the window's show and screen-change events lead to a reload of the recorded pictures when
 * the ratio differs. A picture label also becomes a button by pairing a left press with a release
 * inside it.
 */
#include "PictureButton.h"

#include "Collections.h"
#include "JpegPicture.h"
#include "Language.h"
#include "WindowPicturePath.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

QPixmap ReadPicture(const QString& resource)
{
    if (!resource.endsWith(QStringLiteral(".jpg")))
        return QPixmap(resource);
    // The start window's background is a JPEG, which libjpeg reads.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return QPixmap::fromImage(DecodeJpeg(file.readAll()));
    } catch (const std::exception&) {
        // An undecodable JPEG counts as missing, and FindPicture looks no further, since it goes
        // by existence alone.
        return {};
    }
}

// The first of the places a picture may lie that holds it: in the language, then without words;
// at the scale, then at 1.
QPixmap FindPicture(const QString& path, int scale, int& found)
{
    // Scale outranks language: for scale 2 in another language the order is 2 in that language, 2
    // Russian, 1 in that language, 1 Russian.
    for (const int at : {scale, 1})
        for (const TLanguage language : {CurrentLanguage(), TLanguage::Russian}) {
            const QString resource = QStringLiteral(":/winpics/") + WindowPicturePath(path, at, language);
            if (QFile::exists(resource)) {
                found = at;
                return ReadPicture(resource);
            }
        }
    found = 1;
    return {};
}

}  // namespace

int WindowPictureScale(qreal devicePixelRatio)
{
    // A ratio a hair over a whole number (2.0001 from a rounded setting) still counts as it.
    const auto whole = static_cast<int>(std::ceil(devicePixelRatio - 1e-3));
    return std::clamp(whole, 1, MaxPictureScale);
}

QPixmap WindowPicture(const QString& path, qreal devicePixelRatio)
{
    const int wanted = WindowPictureScale(devicePixelRatio);
    int scale = 1;
    QPixmap picture = FindPicture(path, wanted, scale);
    if (picture.isNull() || scale != wanted)
        return picture;
    if (std::abs(devicePixelRatio - scale) > 1e-3) {
        // At ratio 1.5 the scale 2 picture of 200x100 becomes 150x75 and, with its ratio set,
        // still takes 100x50 in layout units.
        const QSize size = (QSizeF(picture.size()) / scale * devicePixelRatio).toSize();
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(devicePixelRatio);
    } else {
        picture.setDevicePixelRatio(scale);
    }
    return picture;
}

TWindowPictures::TWindowPictures(QWidget& window) : FWindow(window), FRatio(window.devicePixelRatioF())
{
    FWindow.installEventFilter(this);
}

void TWindowPictures::Place(QLabel& label, const QString& path, int left, int top, int width, int height)
{
    label.setPixmap(WindowPicture(path, FRatio));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(left, top, width, height);
    // Only the pointer is kept, so the label must outlive any later call of Show.
    FPictures.emplace_back(&label, path);
}

bool TWindowPictures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FWindow && event->type() == QEvent::Show) {
        QWindow* handle = FWindow.windowHandle();
        // The native window may not exist before the first show, so the connection waits until
        // here; the flag stops later shows from adding another.
        if (!FFollowing && handle != nullptr) {
            connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
                if (screen != nullptr)
                    Show(screen->devicePixelRatio());
            });
            FFollowing = true;
        }
        Show(FWindow.devicePixelRatioF());
    }
    return false;
}

void TWindowPictures::Show(qreal ratio)
{
    if (ratio == FRatio)
        return;
    FRatio = ratio;
    for (auto& [label, path] : FPictures)
        label->setPixmap(WindowPicture(path, ratio));
}

void TPictureButton::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears this, which cancels the click.
    FPressed = event->button() == Qt::LeftButton;
}

void TPictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        emit clicked();
}
