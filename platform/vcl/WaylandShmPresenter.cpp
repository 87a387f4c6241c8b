#include "WaylandShmPresenter.h"

#include "WaylandLayerShell.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <wayland-client.h>

#include <cmath>
#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Two buffers are enough while the compositor gives each back once the next is shown; the third
// covers one that keeps a buffer a frame longer (as sway does with the first whole frames at 4K),
// and goes again once the two are enough.
constexpr int32_t MostBuffers = 3;

using TConnection = TWaylandShmPresenter::TConnection;

struct TRegistryData {
    TWaylandShmPresenter* Presenter;
    TConnection* Connection;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* registryData = static_cast<TRegistryData*>(data);
    registryData->Presenter->Announced(*registryData->Connection, registry, name, interface, version);
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

void OnRelease(void* presenter, wl_buffer* buffer)
{
    static_cast<TWaylandShmPresenter*>(presenter)->Released(buffer);
}

const wl_buffer_listener BufferListener = {OnRelease};

void OnConfigure(void* presenter, wl_proxy*, uint32_t serial, uint32_t width, uint32_t height)
{
    static_cast<TWaylandShmPresenter*>(presenter)->Configured(serial, width, height);
}

void OnClosed(void* presenter, wl_proxy*)
{
    static_cast<TWaylandShmPresenter*>(presenter)->Closed();
}

const LayerShell::TSurfaceListener LayerListener = {OnConfigure, OnClosed};

void OnOutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                      int32_t)
{
}
void OnOutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OnOutputDone(void*, wl_output*) {}
void OnOutputScale(void*, wl_output*, int32_t) {}
void OnOutputName(void* presenter, wl_output* output, const char* name)
{
    static_cast<TWaylandShmPresenter*>(presenter)->OutputNamed(output, name);
}
void OnOutputDescription(void*, wl_output*, const char*) {}

// Whether two sockets lead to the same process.
bool SamePeer(int a, int b)
{
    ucred first{}, second{};
    socklen_t size = sizeof first;
    if (getsockopt(a, SOL_SOCKET, SO_PEERCRED, &first, &size) != 0)
        return false;
    size = sizeof second;
    return getsockopt(b, SOL_SOCKET, SO_PEERCRED, &second, &size) == 0 && first.pid != 0 && first.pid == second.pid;
}

const wl_output_listener OutputListener = {OnOutputGeometry, OnOutputMode,  OnOutputDone,
                                           OnOutputScale,    OnOutputName, OnOutputDescription};

}  // namespace

std::unique_ptr<TWaylandShmPresenter> TWaylandShmPresenter::ForWindow(QWindow& window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForWindow("display", &window)) : nullptr;
    if (display == nullptr)
        return nullptr;
    std::unique_ptr<TWaylandShmPresenter> presenter(new TWaylandShmPresenter(window));
    if (!presenter->Open(presenter->FQt, display, false))
        return nullptr;
    return presenter;
}

void TWaylandShmPresenter::OpenOwn()
{
    FOwnTried = true;
    wl_display* own = wl_display_connect(nullptr);
    if (own == nullptr)
        return;
    // It must reach the very compositor Qt's connection reaches: Qt may have been handed a socket
    // of its own, and the name in the environment may then lead elsewhere.
    if (!SamePeer(wl_display_get_fd(FQt.Display), wl_display_get_fd(own))) {
        wl_display_disconnect(own);
        return;
    }
    if (!Open(FOwn, own, true) || FOwn.Compositor == nullptr || FOwn.LayerShell == nullptr)
        Close(FOwn);
}

TWaylandShmPresenter::TWaylandShmPresenter(QWindow& window) : FWindow(&window), FRing(MostBuffers)
{
    window.installEventFilter(this);
}

TWaylandShmPresenter::~TWaylandShmPresenter()
{
    DestroyOverlay();
    DropBuffers();
    Close(FOwn);
    Close(FQt);
}

bool TWaylandShmPresenter::Open(TConnection& connection, wl_display* display, bool own)
{
    connection.Display = display;
    connection.Own = own;
    // Our objects' events (the globals, a buffer given back) go to a queue of our own, which only
    // this presenter dispatches, so that Qt's handling of its own never meets them.
    connection.Queue = wl_display_create_queue(display);
    connection.OnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(connection.OnQueue), connection.Queue);
    connection.Registry = wl_display_get_registry(connection.OnQueue);
    TRegistryData data{this, &connection};
    wl_registry_add_listener(connection.Registry, &RegistryListener, &data);
    wl_display_roundtrip_queue(display, connection.Queue);
    // The outputs' names come after their announcement.
    if (own && !connection.Outputs.empty())
        wl_display_roundtrip_queue(display, connection.Queue);
    wl_registry_destroy(connection.Registry);
    connection.Registry = nullptr;
    return connection.Shm != nullptr && wl_display_get_error(display) == 0;
}

void TWaylandShmPresenter::Close(TConnection& connection)
{
    if (connection.Display == nullptr)
        return;
    for (const auto& output : connection.Outputs)
        wl_output_destroy(output->Output);
    if (connection.LayerShell != nullptr)
        wl_proxy_destroy(connection.LayerShell);
    if (connection.Compositor != nullptr)
        wl_compositor_destroy(connection.Compositor);
    if (connection.Shm != nullptr)
        wl_shm_destroy(connection.Shm);
    wl_proxy_wrapper_destroy(connection.OnQueue);
    wl_display_flush(connection.Display);
    wl_event_queue_destroy(connection.Queue);
    if (connection.Own)
        wl_display_disconnect(connection.Display);
    connection = TConnection();
}

void TWaylandShmPresenter::Announced(TConnection& connection, wl_registry* registry, uint32_t name,
                                     const char* interface, uint32_t version)
{
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && connection.Shm == nullptr)
        connection.Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    if (!connection.Own)
        return;
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && connection.Compositor == nullptr)
        connection.Compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min<uint32_t>(version, 4)));
    else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && connection.LayerShell == nullptr)
        connection.LayerShell =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<TOutput>();
        output->Output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 4)));
        wl_output_add_listener(output->Output, &OutputListener, this);
        connection.Outputs.push_back(std::move(output));
    }
}

void TWaylandShmPresenter::OutputNamed(wl_output* output, const char* name)
{
    for (const auto& known : FOwn.Outputs)
        if (known->Output == output)
            known->Name = QString::fromUtf8(name);
}

bool TWaylandShmPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FWindow)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        // A new showing may have the overlay again.
        FOverlayRefused = false;
        WindowSurfaceGone();
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            WindowSurfaceGone();
        break;
    case QEvent::FocusOut:
        // Whatever takes the focus comes up over the game: our surface must not hide it.
        Withdraw(true);
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        // Qt paints the window and attaches a buffer of its own: the next frame of ours there
        // replaces all of it.
        if (FRoute == &FQt)
            FRing.DamageAll();
        if (!FWindow->isExposed())
            Withdraw(false);
        break;
    default:
        break;
    }
    return false;
}

void TWaylandShmPresenter::WindowSurfaceGone()
{
    // Qt destroys the window's surface when the window hides; a new one comes with the next
    // showing.
    Withdraw(false);
    if (FRoute == &FQt)
        FSurface = nullptr;
}

void TWaylandShmPresenter::Released(wl_buffer* buffer)
{
    for (size_t i = 0; i < FBuffers.size(); ++i)
        if (FBuffers[i].Buffer == buffer)
            FRing.Released(static_cast<int32_t>(i));
}

void TWaylandShmPresenter::Configured(uint32_t serial, uint32_t width, uint32_t height)
{
    LayerShell::AckConfigure(FLayer, serial);
    FConfigured = true;
    FConfiguredSize = QSize(static_cast<int>(width), static_cast<int>(height));
}

void TWaylandShmPresenter::Closed()
{
    // The frame goes to the window's own surface from now on, and ours goes after it.
    FOverlayRefused = true;
}

bool TWaylandShmPresenter::AttachToWindow()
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

wl_output* TWaylandShmPresenter::OutputOf(const QScreen* screen) const
{
    if (screen == nullptr)
        return nullptr;
    for (const auto& output : FOwn.Outputs)
        if (!output->Name.isEmpty() && output->Name == screen->name())
            return output->Output;
    // A compositor that names no output: the only one is the window's.
    return FOwn.Outputs.size() == 1 && FOwn.Outputs.front()->Name.isEmpty() ? FOwn.Outputs.front()->Output : nullptr;
}

bool TWaylandShmPresenter::OverlayFits(QSize logicalSize) const
{
    const QScreen* screen = FWindow->screen();
    return FOwn.LayerShell != nullptr && wl_display_get_error(FOwn.Display) == 0 && !FOverlayRefused &&
           (FLayer == nullptr || FConfiguredSize == logicalSize) && FullScreenWithFocus() && screen != nullptr &&
           screen->geometry().size() == logicalSize && OutputOf(screen) != nullptr;
}

bool TWaylandShmPresenter::FullScreenWithFocus() const
{
    return FWindow->isActive() && FWindow->windowStates().testFlag(Qt::WindowFullScreen);
}

bool TWaylandShmPresenter::MakeOverlay(QSize logicalSize)
{
    if (FLayer != nullptr)
        return true;
    wl_output* output = OutputOf(FWindow->screen());
    FOverlaySurface = wl_compositor_create_surface(FOwn.Compositor);
    // It takes no pointer: the pointer stays Qt's window's, with its cursor.
    wl_region* nowhere = wl_compositor_create_region(FOwn.Compositor);
    wl_surface_set_input_region(FOverlaySurface, nowhere);
    wl_region_destroy(nowhere);
    FLayer = LayerShell::GetLayerSurface(FOwn.LayerShell, FOverlaySurface, output, LayerShell::OverlayLayer,
                                         "skitters");
    LayerShell::AddListener(FLayer, LayerListener, this);
    LayerShell::SetAnchor(FLayer, LayerShell::AllEdges);
    LayerShell::SetExclusiveZone(FLayer, -1);
    LayerShell::SetKeyboardInteractivity(FLayer, 0);
    FConfigured = false;
    wl_surface_commit(FOverlaySurface);
    wl_display_roundtrip_queue(FOwn.Display, FOwn.Queue);
    if (!FConfigured || FConfiguredSize != logicalSize || wl_display_get_error(FOwn.Display) != 0) {
        FOverlayRefused = true;
        DestroyOverlay();
        return false;
    }
    return true;
}

void TWaylandShmPresenter::Withdraw(bool repaint)
{
    if (FLayer == nullptr)
        return;
    if (repaint && FRepaint && FWindow && FWindow->isVisible()) {
        FRepaint();
        // Qt's paint reaches the compositor before our surface goes, so no stale picture shows
        // between.
        wl_display_roundtrip_queue(FQt.Display, FQt.Queue);
    }
    DestroyOverlay();
}

void TWaylandShmPresenter::DestroyOverlay()
{
    if (FLayer == nullptr)
        return;
    if (FRoute == &FOwn) {
        DropBuffers();
        FRoute = nullptr;
        FSurface = nullptr;
    }
    LayerShell::Destroy(FLayer);
    wl_surface_destroy(FOverlaySurface);
    wl_display_flush(FOwn.Display);
    FLayer = nullptr;
    FOverlaySurface = nullptr;
}

void TWaylandShmPresenter::ReadOwnEvents()
{
    wl_display* display = FOwn.Display;
    while (wl_display_prepare_read_queue(display, FOwn.Queue) != 0)
        if (wl_display_dispatch_queue_pending(display, FOwn.Queue) < 0)
            return;
    wl_display_flush(display);
    pollfd socket{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&socket, 1, 0) > 0)
        wl_display_read_events(display);
    else
        wl_display_cancel_read(display);
    wl_display_dispatch_queue_pending(display, FOwn.Queue);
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
    wl_shm_pool* pool = wl_shm_create_pool(FRoute->Shm, fd, static_cast<int32_t>(buffer.Bytes));
    buffer.Buffer = wl_shm_pool_create_buffer(pool, 0, FBufferSize.width(), FBufferSize.height(), stride,
                                              WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(buffer.Buffer), FRoute->Queue);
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
    const QSize logical = platform ? platform->geometry().size() : QSize();
    const QSize size = logical * scale;
    const QSizeF device = FWindow ? QSizeF(FWindow->size()) * FWindow->devicePixelRatio() : QSizeF();
    if (scale < 1 || ratio != scale || size.isEmpty() || QSizeF(size) != device) {
        Withdraw(platform != nullptr);
        return false;
    }
    // What came on our own connection: buffers given back, a new size, the surface closed.
    if (FLayer != nullptr)
        ReadOwnEvents();
    // Our own connection is opened the first time the window could use it.
    if (!FOwnTried && FullScreenWithFocus())
        OpenOwn();
    TConnection* route = &FQt;
    if (OverlayFits(logical) && MakeOverlay(logical))
        route = &FOwn;
    if (route != FRoute) {
        // The other connection's buffers are of no use here.
        DropBuffers();
        FRoute = route;
        FSurface = route == &FOwn ? FOverlaySurface : nullptr;
        FScale = 0;
    }
    if (route == &FQt && !AttachToWindow()) {
        Withdraw(false);
        return false;
    }
    // The part of the buffer that shows the back surface, and the change in buffer pixels.
    const QRect shown = QRect(QPoint(0, 0), surfaceDeviceSize).translated(-origin);
    if (FRing.SetShape(size, shown))
        DropBuffers();
    FBufferSize = size;
    if (route == &FQt)
        wl_display_dispatch_queue_pending(FQt.Display, FQt.Queue);
    const QRegion changed = deviceRegion.translated(-origin);
    if (changed.isEmpty() && !FRing.Pending() && scale == FScale)
        return true;
    std::optional<TShmBufferRing::TFrame> frame = FRing.Next(changed);
    if (!frame) {
        // Every buffer is still the compositor's: ask whether it gave one back meanwhile; if not,
        // Qt's paint shows this frame (the buffers are owed it, and the next frame of ours
        // replaces Qt's whole).
        wl_display_roundtrip_queue(route->Display, route->Queue);
        frame = FRing.Next(QRegion());
        if (!frame) {
            Withdraw(true);
            return false;
        }
    }
    const auto index = static_cast<size_t>(frame->Index);
    if (frame->Fresh) {
        FBuffers.emplace_back();
        if (!MakeBuffer(FBuffers[index])) {
            FBuffers.pop_back();
            Withdraw(true);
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
    wl_display_flush(route->Display);
    if (route == &FQt && FLayer != nullptr) {
        // The window's own surface shows the whole frame before ours goes.
        wl_display_roundtrip_queue(FQt.Display, FQt.Queue);
        DestroyOverlay();
    }
    if (const std::optional<int32_t> spare = FRing.Spare()) {
        DestroyBuffer(FBuffers[static_cast<size_t>(*spare)]);
        FBuffers.erase(FBuffers.begin() + *spare);
        FRing.Drop(*spare);
    }
    return true;
}
