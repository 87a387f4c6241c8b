#include "WaylandShmPresenter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <wayland-client.h>

#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Two buffers are enough while the compositor gives each back once the next is shown; the third
// covers one that keeps a buffer a frame longer (as sway does with the first whole frames at 4K),
// and goes again once the two are enough.
constexpr int32_t MostBuffers = 3;

void OnGlobal(void* presenter, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    static_cast<TWaylandShmPresenter*>(presenter)->Announced(registry, name, interface);
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

void OnRelease(void* presenter, wl_buffer* buffer)
{
    static_cast<TWaylandShmPresenter*>(presenter)->Released(buffer);
}

const wl_buffer_listener BufferListener = {OnRelease};

}  // namespace

std::unique_ptr<TWaylandShmPresenter> TWaylandShmPresenter::ForWindow(QWindow& window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForWindow("display", &window)) : nullptr;
    if (display == nullptr)
        return nullptr;
    std::unique_ptr<TWaylandShmPresenter> presenter(new TWaylandShmPresenter(window, display));
    if (presenter->FShm == nullptr)
        return nullptr;
    return presenter;
}

TWaylandShmPresenter::TWaylandShmPresenter(QWindow& window, wl_display* display)
    : FWindow(&window), FDisplay(display), FRing(MostBuffers)
{
    // Our objects' events (the globals, a buffer given back) go to a queue of our own, which only
    // this presenter dispatches, so that Qt's handling of its own never meets them.
    FQueue = wl_display_create_queue(display);
    FDisplayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(FDisplayOnQueue), FQueue);
    FRegistry = wl_display_get_registry(FDisplayOnQueue);
    wl_registry_add_listener(FRegistry, &RegistryListener, this);
    wl_display_roundtrip_queue(display, FQueue);
    window.installEventFilter(this);
}

TWaylandShmPresenter::~TWaylandShmPresenter()
{
    DropBuffers();
    if (FShm != nullptr)
        wl_shm_destroy(FShm);
    wl_registry_destroy(FRegistry);
    wl_proxy_wrapper_destroy(FDisplayOnQueue);
    wl_display_flush(FDisplay);
    wl_event_queue_destroy(FQueue);
}

void TWaylandShmPresenter::Announced(wl_registry* registry, uint32_t name, const char* interface)
{
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && FShm == nullptr)
        FShm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

bool TWaylandShmPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FWindow)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        // Qt destroys the window's surface when the window hides; a new one comes with the next
        // showing.
        FSurface = nullptr;
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            FSurface = nullptr;
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        // Qt paints the window and attaches a buffer of its own: the next frame of ours replaces
        // all of it.
        FRing.DamageAll();
        break;
    default:
        break;
    }
    return false;
}

void TWaylandShmPresenter::Released(wl_buffer* buffer)
{
    for (size_t i = 0; i < FBuffers.size(); ++i)
        if (FBuffers[i].Buffer == buffer)
            FRing.Released(static_cast<int32_t>(i));
}

bool TWaylandShmPresenter::Attach()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", FWindow));
    if (surface == nullptr)
        return false;
    if (surface != FSurface) {
        FSurface = surface;
        FScale = 0;
        // Buffers the old surface may still hold are not drawn into again.
        DropBuffers();
    }
    return true;
}

void TWaylandShmPresenter::DropBuffers()
{
    for (TBuffer& buffer : FBuffers)
        DestroyBuffer(buffer);
    FBuffers.clear();
    FRing.Forget();
}

void TWaylandShmPresenter::DestroyBuffer(TBuffer& buffer)
{
    wl_buffer_destroy(buffer.Buffer);
    munmap(buffer.Pixels, buffer.Bytes);
}

bool TWaylandShmPresenter::MakeBuffer(TBuffer& buffer)
{
    const int32_t stride = FBufferSize.width() * 4;
    buffer.Bytes = static_cast<size_t>(stride) * static_cast<size_t>(FBufferSize.height());
    const int fd = memfd_create("skitters-frame", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(buffer.Bytes)) == 0)
        memory = mmap(nullptr, buffer.Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    // A fresh buffer is all zeros: black where the back surface does not reach.
    buffer.Pixels = static_cast<uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(FShm, fd, static_cast<int32_t>(buffer.Bytes));
    buffer.Buffer = wl_shm_pool_create_buffer(pool, 0, FBufferSize.width(), FBufferSize.height(), stride,
                                              WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(buffer.Buffer), FQueue);
    wl_buffer_add_listener(buffer.Buffer, &BufferListener, this);
    return true;
}

bool TWaylandShmPresenter::Present(const uint32_t* pixels, int32_t strideInPixels, QSize surfaceDeviceSize,
                                   const QRegion& deviceRegion, QPoint origin)
{
    // The buffer counts the window's device pixels, the compositor the surface's own, which
    // are the buffer's divided by a whole scale.
    const QPlatformWindow* platform = FWindow && FWindow->isExposed() ? FWindow->handle() : nullptr;
    const qreal ratio = platform ? platform->devicePixelRatio() : 0;
    const auto scale = static_cast<int32_t>(std::lround(ratio));
    const QSize size = platform ? platform->geometry().size() * scale : QSize();
    const QSizeF device = FWindow ? QSizeF(FWindow->size()) * FWindow->devicePixelRatio() : QSizeF();
    if (scale < 1 || ratio != scale || size.isEmpty() || QSizeF(size) != device || !Attach())
        return false;
    // The part of the buffer that shows the back surface, and the change in buffer pixels.
    const QRect shown = QRect(QPoint(0, 0), surfaceDeviceSize).translated(-origin);
    if (FRing.SetShape(size, shown))
        DropBuffers();
    FBufferSize = size;
    wl_display_dispatch_queue_pending(FDisplay, FQueue);
    const QRegion changed = deviceRegion.translated(-origin);
    if (changed.isEmpty() && !FRing.Pending() && scale == FScale)
        return true;
    std::optional<TShmBufferRing::TFrame> frame = FRing.Next(changed);
    if (!frame) {
        // Every buffer is still the compositor's: ask whether it gave one back meanwhile; if not,
        // Qt's paint shows this frame (the buffers are owed it, and the next frame of ours
        // replaces Qt's whole).
        wl_display_roundtrip_queue(FDisplay, FQueue);
        frame = FRing.Next(QRegion());
        if (!frame)
            return false;
    }
    const auto index = static_cast<size_t>(frame->Index);
    if (frame->Fresh) {
        FBuffers.emplace_back();
        if (!MakeBuffer(FBuffers[index])) {
            FBuffers.pop_back();
            DropBuffers();
            return false;
        }
    }
    TBuffer& buffer = FBuffers[index];
    const auto width = static_cast<size_t>(size.width());
    for (const QRect& box : frame->Copy)
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(buffer.Pixels + static_cast<size_t>(y) * width + box.x(),
                        pixels + static_cast<size_t>(y + origin.y()) * static_cast<size_t>(strideInPixels) +
                            (box.x() + origin.x()),
                        static_cast<size_t>(box.width()) * 4);
    if (scale != FScale) {
        wl_surface_set_buffer_scale(FSurface, scale);
        FScale = scale;
    }
    wl_surface_attach(FSurface, buffer.Buffer, 0, 0);
    for (const QRect& box : frame->Damage) {
        if (wl_surface_get_version(FSurface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
            wl_surface_damage_buffer(FSurface, box.x(), box.y(), box.width(), box.height());
        else
            wl_surface_damage(FSurface, box.x() / scale, box.y() / scale, (box.right() / scale) - box.x() / scale + 1,
                              (box.bottom() / scale) - box.y() / scale + 1);
    }
    wl_surface_commit(FSurface);
    wl_display_flush(FDisplay);
    if (const std::optional<int32_t> spare = FRing.Spare()) {
        DestroyBuffer(FBuffers[static_cast<size_t>(*spare)]);
        FBuffers.erase(FBuffers.begin() + *spare);
        FRing.Drop(*spare);
    }
    return true;
}
