#include "FramePresenter.h"

#include <QEvent>
#include <QExposeEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWindow>

#include <cmath>
#include <cstring>

// A window the X server maps is reported exposed twice: Qt's platform reports the map as an expose
// of its own, and the server's expose of the new window comes in the same read. Qt answers each by
// handing the whole window over, and the second hands over again what the first has just painted.
//
// The events that Qt's platform reads in one go it delivers in one go, before the event loop comes
// round to its posted events again: the later ones of a batch were all made before the paint that
// answers the first went out, so what they report lost is repaired by it. An expose that lies
// within what this pass already let through, while the window stayed exposed, is one of those and
// goes no further. The memory ends with the pass, at the first posted event after it; a real
// expose (the window uncovered, restored, shown again) is read in a later pass and goes through.
class TExposeFilter : public QObject {
public:
    explicit TExposeFilter(QWidget& widget) : FWidget(widget) { widget.installEventFilter(this); }

    // What the game puts itself never reaches Qt's backing store: every expose let through is
    // then painted anew from the frame rather than answered from that store.
    void RepaintOnExpose() { FRepaint = true; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget's window exists once the widget is shown, before the window system maps it.
        if (watched == &FWidget && event->type() == QEvent::Show && FWidget.windowHandle() != FWindow) {
            FWindow = FWidget.windowHandle();
            FWindow->installEventFilter(this);
            FAnswered = QRegion();
        }
        if (watched != FWindow || event->type() != QEvent::Expose)
            return false;
        const QRegion region = ExposedRegion(*static_cast<QExposeEvent*>(event));
        // Covered, unmapped: what was let through is no longer on the screen.
        if (region.isEmpty() || !FWindow->isExposed()) {
            FAnswered = QRegion();
            return false;
        }
        if (!FAnswered.isEmpty() && region.subtracted(FAnswered).isEmpty())
            return true;
        // Only a widget that paints answers the expose with a flush.
        if (FWidget.isVisible() && FWidget.updatesEnabled()) {
            if (FAnswered.isEmpty())
                QMetaObject::invokeMethod(this, [this] { FAnswered = QRegion(); }, Qt::QueuedConnection);
            FAnswered += region;
        }
        if (FRepaint)
            FWidget.update();
        return false;
    }

private:
    // The region an expose reports. Qt marks its getter as deprecated (a window should repaint
    // whole), and a region is just what this filter needs.
    static QRegion ExposedRegion(const QExposeEvent& event)
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return event.region();
        QT_WARNING_POP
    }

    QWidget& FWidget;
    QPointer<QWindow> FWindow;
    QRegion FAnswered;  // what the exposes let through in this pass of the event loop reported
    bool FRepaint = false;
};

TFramePresenter::TFramePresenter(QWidget& window, QPoint origin)
    : FWindow(window), FOrigin(origin), FExposeFilter(std::make_unique<TExposeFilter>(window))
{
}

TFramePresenter::~TFramePresenter() = default;

QRegion TFramePresenter::WindowRegion(const QRegion& frameRegion) const
{
    const qreal ratio = FWindow.devicePixelRatioF();
    const QRegion shown = frameRegion.translated(-FOrigin);
    if (ratio == 1.0)
        return shown;
    QRegion window;
    for (const QRect& box : shown)
        window += QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio).toAlignedRect();
    return window;
}

bool TFramePresenter::CopyIntoBackingStore(QPainter& painter, const TFramePixels& frame, const QRegion& region) const
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    const bool sameLayout = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied;
    // A window box of whole pixels must cover whole device pixels: the picture's scale is a
    // whole number, and the painter only scales by it and moves by whole device pixels.
    const qreal ratio = target->devicePixelRatio();
    const int scale = static_cast<int>(ratio);
    const QTransform& toDevice = painter.deviceTransform();
    if (!sameLayout || scale != ratio || scale < 1 || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() != ratio || toDevice.m22() != ratio || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return false;
    const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    const QRect source(0, 0, frame.Width, frame.Height);
    // A box of the window at device pixel (x, y) shows the frame's pixels at (x, y) + origin.
    const QPoint toTarget = offset - FOrigin;
    const QRect destination = target->rect().translated(-toTarget);
    const size_t stride = static_cast<size_t>(frame.Width);
    for (const QRect& box : region) {
        const QRect deviceBox(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale);
        const QRect part = deviceBox.translated(FOrigin).intersected(source).intersected(destination);
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(target->scanLine(y + toTarget.y()) + static_cast<size_t>(part.x() + toTarget.x()) * 4,
                        frame.Bits + static_cast<size_t>(y) * stride + part.x(), static_cast<size_t>(part.width()) * 4);
    }
    return true;
}

void TFramePresenter::Show(const TFramePixels& frame, const QRegion& changed)
{
    const bool presented = PresentOwn(frame, changed);
    // What the platform's presenter showed last, the window's own picture lacks: the first paint
    // after it is a whole one.
    if (!presented)
        FWindow.update(FPresented ? QRegion(FWindow.rect()) : WindowRegion(changed));
    FPresented = presented;
}

bool TFramePresenter::PresentOwn(const TFramePixels& frame, const QRegion& changed)
{
    if (!FPlatformLooked && FWindow.windowHandle() != nullptr) {
        QWindow& window = *FWindow.windowHandle();
        FWayland = TWaylandShmPresenter::ForWindow(window);
        if (FWayland)
            FWayland->OnWithdrawn([this] {
                FPresented = false;
                FWindow.repaint();
            });
        FX11 = TX11ShmPresenter::ForWindow(window);
        if (FX11)
            FExposeFilter->RepaintOnExpose();
        FPlatformLooked = true;
    }
    const QSize size(frame.Width, frame.Height);
    if (FX11)
        return FX11->Present(frame.Bits, frame.Width, size, changed, FOrigin);
    return FWayland && FWayland->Present(frame.Bits, frame.Width, size, changed, FOrigin);
}

void TFramePresenter::Paint(QPainter& painter, const TFramePixels& frame, const QRegion& region)
{
    if (FX11)
        FX11->QtPaints();
    if (frame.Width <= 0 || frame.Height <= 0) {
        painter.fillRect(FWindow.rect(), Qt::black);
        return;
    }
    // The frame is opaque, so its pixels are shown as they are, a straight copy without blending;
    // one frame pixel is one device pixel. Only the boxes asked for are copied: after a flip that
    // is what the tick changed, after an expose what the window system lost. Where the painter
    // paints on a picture of the frame's own layout (as the X11 and Wayland backing stores are)
    // at a whole scale, the rows are copied straight in: Qt's image draw hands tall boxes to its
    // thread pool, and waking those threads twenty times a second costs more than the copy.
    if (CopyIntoBackingStore(painter, frame, region))
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    QImage picture(reinterpret_cast<const uchar*>(frame.Bits), frame.Width, frame.Height, frame.Width * 4,
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    for (const QRect& box : region)
        painter.drawImage(QRectF(box), picture,
                          QRectF(box.x() * ratio + FOrigin.x(), box.y() * ratio + FOrigin.y(), box.width() * ratio,
                                 box.height() * ratio));
}
