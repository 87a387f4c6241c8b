#include "SessionBus.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket named by the first local-socket entry of a D-Bus address ("unix:path=..." or
// "unix:abstract=..."); false when there is none.
bool SocketOfAddress(const QString& address, sockaddr_un& socketAddress, socklen_t& length)
{
    for (const QString& entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1String("unix:")))
            continue;
        for (const QString& key : entry.mid(5).split(QLatin1Char(','))) {
            const bool abstract = key.startsWith(QLatin1String("abstract="));
            if (!abstract && !key.startsWith(QLatin1String("path=")))
                continue;
            const QByteArray path = QByteArray::fromPercentEncoding(key.mid(key.indexOf(QLatin1Char('=')) + 1).toLocal8Bit());
            if (path.size() + 2 > static_cast<qsizetype>(sizeof socketAddress.sun_path))
                return false;
            socketAddress = {};
            socketAddress.sun_family = AF_UNIX;
            std::memcpy(socketAddress.sun_path + (abstract ? 1 : 0), path.constData(), static_cast<size_t>(path.size()));
            length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
            return true;
        }
    }
    return false;
}

// Waits until the socket is ready for EVENTS or the deadline passes.
bool Ready(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd wait{fd, events, 0};
    int result = 0;
    do
        result = ::poll(&wait, 1, static_cast<int>(deadline.remainingTime()));
    while (result < 0 && errno == EINTR);
    return result > 0 && (wait.revents & events) != 0;
}

}  // namespace

QString SessionBusAddress()
{
    const QString address = QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    if (!address.isEmpty())
        return address.startsWith(QLatin1String("autolaunch:")) ? QString() : address;
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    struct stat status {};
    const QString socket = runtime + QLatin1String("/bus");
    if (!runtime.isEmpty() && ::stat(QFile::encodeName(socket).constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        return QLatin1String("unix:path=") + socket;
    return QString();
}

bool SessionBusAnswers(const QString& address, int milliseconds)
{
    sockaddr_un socketAddress{};
    socklen_t length = 0;
    if (!SocketOfAddress(address, socketAddress, length))
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const QDeadlineTimer deadline(milliseconds);
    // A bus that cannot be reached at all fails its clients at once; only a silent one is told.
    bool answered = true;
    const int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&socketAddress), length);
    // A full queue of connections no one takes: a blocking client would wait in the queue.
    if (connected != 0 && errno == EAGAIN) {
        answered = false;
    } else if (connected == 0 || errno == EINPROGRESS) {
        // The first words of every client: a NUL byte and an offer to authenticate as this user.
        const QByteArray greeting = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                                    QByteArray::number(static_cast<qulonglong>(::geteuid())).toHex() + "\r\n";
        char reply[64];
        answered = Ready(fd, POLLOUT, deadline) &&
                   ::send(fd, greeting.constData(), static_cast<size_t>(greeting.size()), MSG_NOSIGNAL) == greeting.size() &&
                   Ready(fd, POLLIN, deadline) && ::recv(fd, reply, sizeof reply, 0) > 0;
    }
    ::close(fd);
    return answered;
}
