// The desktop's screenshot portal: where the display server gives programs no picture of the
// screen (Wayland, XWayland), the desktop hands one out as a PNG file on request over D-Bus.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// A picture of the screen from the portal, or why there is none.
struct TPortalPicture {
    QImage Picture;  // Format_RGB32 at the asked size; null when there is none
    QString Why;     // for the player, when Picture is null
};

// Where the portal answers a request: the request object's path, predicted from the caller's
// unique bus name (":1.42" gives "1_42") and the request's handle token.
QString PortalRequestPath(const QString& uniqueName, const QString& token);

// The portal's picture of the whole desktop (in output pixels, whatever their scale) mapped onto
// one screen: the part of the picture that the screen's geometry covers in the desktop's
// geometry, scaled to SIZE. Null when the picture's shape is not the desktop's.
QImage MapDesktopPicture(const QImage& picture, const QRect& screenGeometry, const QRect& desktopGeometry,
                         const QSize& size);

// The time now as the file system stamps files (nanoseconds since 1970): a file made after this
// moment never bears an earlier time.
int64_t PortalRequestTime();

// Removes the file at PATH when it is the picture the portal made for a request sent at
// REQUESTED: a PNG file, not a link, the player's own, inside a temporary folder (where the portal
// leaves its copy of the screen), written and changed no earlier than the request. Anything else
// (a file of the player's that the portal names) is left alone. Whether it went.
bool RemoveOwnTemporaryFile(const QString& path, int64_t requested);

// The portal's Response signal to a request sent at REQUESTED, read: code 0 with a file:// uri of
// the picture, mapped onto the screen. The uri must name a regular file by an absolute path with
// no link on the way; it is opened without waiting and read to a bound. The portal's file is
// removed after reading when RemoveOwnTemporaryFile allows it.
TPortalPicture ReadPortalResponse(uint32_t code, const QVariantMap& results, const QRect& screenGeometry,
                                  const QRect& desktopGeometry, const QSize& size, int64_t requested);

// How long the portal may take to answer: long enough for a person to answer a desktop's "may
// Skitters take screenshots?" question.
constexpr int PortalAnswerMilliseconds = 45000;

// The whole exchange on the session bus: the request, the wait for the answer and the reading of
// the picture. Without a session bus it fails at once, never starting a bus of its own; only the
// portal's own answer counts, not a look-alike signal from another peer on the bus.
TPortalPicture CaptureThroughPortal(const QRect& screenGeometry, const QRect& desktopGeometry, const QSize& size,
                                    int answerMilliseconds = PortalAnswerMilliseconds);
