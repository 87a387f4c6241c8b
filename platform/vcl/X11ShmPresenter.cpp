#include "X11ShmPresenter.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWindow>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using TFree = decltype(&std::free);
template <typename T>
using TReply = std::unique_ptr<T, TFree>;

// Each box starts its own small image on a cache line of its own, as the server's copy likes it.
constexpr size_t BoxAlignPixels = 16;
// The smallest image made, so that the first ticks do not grow it again and again.
constexpr size_t FirstImagePixels = 256 * 1024;

size_t Aligned(size_t pixels)
{
    return (pixels + BoxAlignPixels - 1) / BoxAlignPixels * BoxAlignPixels;
}

// The depth of the windows whose pixels are ours.
constexpr uint8_t Depth = 24;

// Whether the window's visual takes our pixels as they are: 8 bits of red, green and blue in a
// 32-bit word, in the byte order of this machine.
bool TakesOurPixels(xcb_connection_t* connection, xcb_window_t window)
{
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), std::free);
    const TReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), std::free);
    if (!attributes || !geometry || geometry->depth != Depth)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t ourOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                          : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != ourOrder)
        return false;
    bool wholeWords = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == Depth)
            wholeWords = format.data->bits_per_pixel == 32;
    if (!wholeWords)
        return false;
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem; xcb_depth_next(&depths))
            for (auto visual = xcb_depth_visuals_iterator(depths.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == attributes->visual)
                    return depths.data->depth == Depth && visual.data->red_mask == 0xff0000 &&
                           visual.data->green_mask == 0xff00 && visual.data->blue_mask == 0xff;
    return false;
}

// Whether WINDOW on Qt's connection is the same window on OURS: the window's parent and place are
// the same through both, so both talk to one server.
bool SameWindow(xcb_connection_t* qt, xcb_connection_t* ours, xcb_window_t window)
{
    const TReply<xcb_get_geometry_reply_t> theirs(
        xcb_get_geometry_reply(qt, xcb_get_geometry(qt, window), nullptr), std::free);
    const TReply<xcb_get_geometry_reply_t> mine(
        xcb_get_geometry_reply(ours, xcb_get_geometry(ours, window), nullptr), std::free);
    return theirs && mine && theirs->root == mine->root && theirs->x == mine->x && theirs->y == mine->y &&
           theirs->width == mine->width && theirs->height == mine->height;
}

// One shared-memory image: the memory, the server's name for it, and the request after its last
// put, whose answer says the server has read it.
struct TShmImage {
    xcb_connection_t* Connection = nullptr;
    xcb_shm_seg_t Segment = 0;
    uint32_t* Pixels = nullptr;
    size_t Capacity = 0;
    bool Mapped = false;  // a mapped memory file, not a System V segment
    std::optional<xcb_get_input_focus_cookie_t> Fence;

    TShmImage() = default;
    TShmImage(const TShmImage&) = delete;
    TShmImage& operator=(const TShmImage&) = delete;
    ~TShmImage() { Release(); }

    // Waits (almost always without waiting: a tick ago the server had long read it) until the
    // server is done with the last put from this image.
    void AwaitServer()
    {
        if (!Fence)
            return;
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(Connection, Fence->sequence, &reply, &error) == 0)
            reply = xcb_get_input_focus_reply(Connection, *Fence, &error);
        std::free(reply);
        std::free(error);
        Fence.reset();
    }

    void Release()
    {
        if (Pixels == nullptr)
            return;
        AwaitServer();
        xcb_shm_detach(Connection, Segment);
        xcb_flush(Connection);
        if (Mapped)
            munmap(Pixels, Capacity * 4);
        else
            shmdt(Pixels);
        Pixels = nullptr;
        Capacity = 0;
    }

    // Makes the image hold at least PIXELS; false where the server cannot share it with us.
    // A memory file goes to a server that takes one (some, XWayland among them, refuse our
    // System V segments), a System V segment to an older one.
    bool Reserve(xcb_connection_t* connection, bool takesFiles, size_t pixels)
    {
        if (pixels <= Capacity)
            return true;
        Release();
        Connection = connection;
        size_t capacity = FirstImagePixels;
        while (capacity < pixels)
            capacity *= 2;
        Segment = xcb_generate_id(connection);
        if (takesFiles && ShareFile(capacity * 4)) {
            Mapped = true;
        } else if (ShareSegment(capacity * 4)) {
            Mapped = false;
        } else {
            return false;
        }
        Capacity = capacity;
        return true;
    }

private:
    bool Attached(xcb_void_cookie_t attach)
    {
        xcb_generic_error_t* error = xcb_request_check(Connection, attach);
        std::free(error);
        return error == nullptr;
    }

    bool ShareFile(size_t bytes)
    {
        const int file = memfd_create("skitters-frame", MFD_CLOEXEC);
        if (file < 0)
            return false;
        void* memory = ftruncate(file, static_cast<off_t>(bytes)) == 0
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                           : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(file);
            return false;
        }
        // The request carries the file and closes it once sent; the mapping holds the memory.
        if (!Attached(xcb_shm_attach_fd_checked(Connection, Segment, file, 0))) {
            munmap(memory, bytes);
            return false;
        }
        Pixels = static_cast<uint32_t*>(memory);
        return true;
    }

    bool ShareSegment(size_t bytes)
    {
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0)
            return false;
        void* memory = shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        const bool attached = Attached(xcb_shm_attach_checked(Connection, Segment, static_cast<uint32_t>(id), 1));
        // Both sides hold it now (or the server never will): it goes when both let go.
        shmctl(id, IPC_RMID, nullptr);
        if (!attached) {
            shmdt(memory);
            return false;
        }
        Pixels = static_cast<uint32_t*>(memory);
        return true;
    }
};

}  // namespace

struct TX11ShmPresenter::TImpl {
    // The game's own connection to the server, which only the game's thread reads: the answers to
    // the fences wait in it until the next tick asks, where on Qt's connection each would wake
    // Qt's reading thread.
    xcb_connection_t* Connection = nullptr;
    xcb_connection_t* QtConnection = nullptr;
    xcb_window_t Window = 0;
    xcb_gcontext_t Context = 0;
    std::array<TShmImage, 2> Images;  // alternating: one is filled while the server may read the other
    size_t Next = 0;
    bool Refused = false;  // the server would not share an image: Qt's route from now on
    bool TakesFiles = false;  // the server maps memory files we send it
    // Qt painted the window since our last put: its paint, sent on its connection, must reach the
    // server before our next put, which would otherwise be overwritten by an older frame.
    bool QtPainted = false;

    ~TImpl()
    {
        for (TShmImage& image : Images)
            image.Release();
        if (Connection != nullptr)
            xcb_disconnect(Connection);
    }
};

std::unique_ptr<TX11ShmPresenter> TX11ShmPresenter::ForWindow(QWindow& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto impl = std::make_unique<TImpl>();
    impl->QtConnection = x11->connection();
    impl->Window = static_cast<xcb_window_t>(window.winId());
    // The same display Qt opened: its window must be there, with the same size.
    impl->Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(impl->Connection) || !SameWindow(impl->QtConnection, impl->Connection, impl->Window))
        return nullptr;
    xcb_connection_t* connection = impl->Connection;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm == nullptr || !shm->present)
        return nullptr;
    const TReply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr), std::free);
    if (!version || !TakesOurPixels(connection, impl->Window))
        return nullptr;
    impl->TakesFiles = version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
    impl->Context = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, impl->Context, impl->Window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // A display on another machine answers the version but cannot share our memory: try one
    // image now, so that such a display uses Qt's route from the start.
    if (!impl->Images[0].Reserve(connection, impl->TakesFiles, FirstImagePixels))
        return nullptr;
    return std::unique_ptr<TX11ShmPresenter>(new TX11ShmPresenter(std::move(impl)));
}

TX11ShmPresenter::TX11ShmPresenter(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TX11ShmPresenter::~TX11ShmPresenter() = default;

QRegion TX11ShmPresenter::PutBoxes(const QRegion& region)
{
    int64_t area = 0;
    for (const QRect& box : region)
        area += static_cast<int64_t>(box.width()) * box.height();
    const QRect bounds = region.boundingRect();
    return static_cast<int64_t>(bounds.width()) * bounds.height() * 2 <= area * 3 ? QRegion(bounds) : region;
}

void TX11ShmPresenter::QtPaints()
{
    TImpl& d = *FImpl;
    for (TShmImage& image : d.Images)
        image.AwaitServer();
    d.QtPainted = true;
}

bool TX11ShmPresenter::Present(const uint32_t* pixels, int32_t strideInPixels, QSize surfaceDeviceSize,
                               const QRegion& deviceRegion, QPoint origin)
{
    TImpl& d = *FImpl;
    if (d.Refused)
        return false;
    const QRegion boxes = PutBoxes(deviceRegion.intersected(QRect(QPoint(0, 0), surfaceDeviceSize)));
    if (boxes.isEmpty())
        return true;
    size_t needed = 0;
    for (const QRect& box : boxes)
        needed += Aligned(static_cast<size_t>(box.width()) * box.height());
    // A whole frame goes through Qt's backing store, which holds one anyway: images of that size
    // here would only double the memory for the few frames that change everywhere.
    const size_t limit = static_cast<size_t>(surfaceDeviceSize.width()) * surfaceDeviceSize.height() / 4;
    if (needed > std::max(limit, FirstImagePixels))
        return false;
    if (d.QtPainted) {
        std::free(xcb_get_input_focus_reply(d.QtConnection, xcb_get_input_focus(d.QtConnection), nullptr));
        d.QtPainted = false;
    }
    TShmImage& image = d.Images[d.Next];
    image.AwaitServer();
    // Nothing but errors comes on this connection (a put into a window already gone): let them go.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(d.Connection))
        std::free(event);
    if (!image.Reserve(d.Connection, d.TakesFiles, needed)) {
        d.Refused = true;
        return false;
    }
    d.Next = (d.Next + 1) % d.Images.size();
    size_t offset = 0;
    for (const QRect& box : boxes) {
        uint32_t* out = image.Pixels + offset;
        const size_t rowBytes = static_cast<size_t>(box.width()) * 4;
        for (int y = box.top(); y <= box.bottom(); ++y, out += box.width())
            std::memcpy(out, pixels + static_cast<ptrdiff_t>(y) * strideInPixels + box.x(), rowBytes);
        xcb_shm_put_image(d.Connection, d.Window, d.Context, static_cast<uint16_t>(box.width()),
                          static_cast<uint16_t>(box.height()), 0, 0, static_cast<uint16_t>(box.width()),
                          static_cast<uint16_t>(box.height()), static_cast<int16_t>(box.x() - origin.x()),
                          static_cast<int16_t>(box.y() - origin.y()), Depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          image.Segment, static_cast<uint32_t>(offset * 4));
        offset += Aligned(static_cast<size_t>(box.width()) * box.height());
    }
    image.Fence = xcb_get_input_focus(d.Connection);
    xcb_flush(d.Connection);
    return true;
}
