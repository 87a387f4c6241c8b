#include "ScreenshotPortal.h"

#include "CheckedFile.h"
#include "SessionBus.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <vector>

namespace {

constexpr const char* PortalService = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* ScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* RequestInterface = "org.freedesktop.portal.Request";
constexpr const char* BusName = "skitters-screenshot-portal";
// The method itself answers at once with the request's handle.
constexpr int CallMilliseconds = 10000;
// Output pixels and the screen's pixels may differ by a scale, never in shape (beyond rounding).
constexpr double ShapeTolerance = 0.02;

// The folders where a file is only ever a passing copy.
bool InTemporaryFolder(const QString& canonicalFolder)
{
    for (const QString& folder : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        const QString temporary = QFileInfo(folder).canonicalFilePath();
        if (!temporary.isEmpty() &&
            (canonicalFolder == temporary || canonicalFolder.startsWith(temporary + QLatin1Char('/'))))
            return true;
    }
    return false;
}

int64_t NanosecondsOf(const timespec& time)
{
    return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

// Whether the file NAME, which lstat found as STATUS, begins as a PNG file does.
bool IsPngFile(const QByteArray& name, const struct stat& status)
{
    static constexpr char Signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    char start[sizeof Signature] = {};
    const bool png = ::fstat(fd, &opened) == 0 && opened.st_dev == status.st_dev && opened.st_ino == status.st_ino &&
                     ::read(fd, start, sizeof start) == static_cast<ssize_t>(sizeof start) &&
                     std::memcmp(start, Signature, sizeof start) == 0;
    ::close(fd);
    return png;
}

QString PictureSize(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// One request to the portal: catches its Response signal and ends the wait.
class TPortalRequest : public QObject {
    Q_OBJECT
public:
    QEventLoop Loop;
    bool Answered = false;
    uint Code = 0;
    QVariantMap Results;

public Q_SLOTS:
    void Response(uint code, const QVariantMap& results)
    {
        Answered = true;
        Code = code;
        Results = results;
        Loop.quit();
    }
};

bool Subscribe(QDBusConnection& bus, const QString& path, TPortalRequest& request)
{
    return bus.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), &request,
                       SLOT(Response(uint, QVariantMap)));
}

void Unsubscribe(QDBusConnection& bus, const QString& path, TPortalRequest& request)
{
    bus.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), &request,
                   SLOT(Response(uint, QVariantMap)));
}

// A token of the letters an object path allows, new for every request of this run.
QString NewHandleToken()
{
    static int count = 0;
    return QStringLiteral("skitters%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

TPortalPicture Refused(const QString& why)
{
    return TPortalPicture{QImage(), why};
}

TPortalPicture Exchange(QDBusConnection& bus, const QRect& screenGeometry, const QRect& desktopGeometry,
                        const QSize& size, int answerMilliseconds)
{
    // Asking for the portal by name starts it where the desktop starts it on demand.
    QDBusConnectionInterface* busInterface = bus.interface();
    if (busInterface == nullptr)
        return Refused(QCoreApplication::translate("ScreenshotPortal", "сеансовая шина не отвечает"));
    const QDBusReply<bool> registered = busInterface->isServiceRegistered(PortalService);
    if (!registered.isValid() || !registered.value()) {
        const QDBusReply<void> started = busInterface->startService(PortalService);
        if (!started.isValid())
            return Refused(QCoreApplication::translate("ScreenshotPortal", "портала рабочего стола нет (%1)")
                    .arg(started.error().message()));
    }

    // Listen before asking, so that a quick answer is not missed.
    const QString token = NewHandleToken();
    QString path = PortalRequestPath(bus.baseService(), token);
    TPortalRequest request;
    if (!Subscribe(bus, path, request))
        return Refused(QCoreApplication::translate("ScreenshotPortal", "не удаётся ждать ответа портала"));

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ScreenshotInterface,
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                     {QStringLiteral("interactive"), false}};
    const int64_t requested = PortalRequestTime();
    const QDBusMessage reply = bus.call(call, QDBus::Block, CallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        Unsubscribe(bus, path, request);
        return Refused(QCoreApplication::translate("ScreenshotPortal", "портал рабочего стола не делает снимков экрана (%1)")
                .arg(reply.errorMessage()));
    }
    // An older portal may answer on a path of its own choosing.
    const QString handle = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && handle != path) {
        Unsubscribe(bus, path, request);
        path = handle;
        if (!Subscribe(bus, path, request))
            return Refused(QCoreApplication::translate("ScreenshotPortal", "не удаётся ждать ответа портала"));
    }

    // The wait also ends when the program is told to end meanwhile.
    bool timedOut = false;
    if (!request.Answered) {
        QTimer::singleShot(answerMilliseconds, &request.Loop, [&request, &timedOut] {
            timedOut = true;
            request.Loop.quit();
        });
        request.Loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    Unsubscribe(bus, path, request);
    if (!request.Answered) {
        bus.call(QDBusMessage::createMethodCall(PortalService, path, RequestInterface, QStringLiteral("Close")),
                 QDBus::NoBlock);
        if (!timedOut)
            return Refused(QCoreApplication::translate("ScreenshotPortal",
                                                       "игру закрыли раньше, чем ответил портал снимков экрана"));
        return Refused(QCoreApplication::translate("ScreenshotPortal", "портал снимков экрана не ответил за %1 с")
                .arg(answerMilliseconds / 1000.0));
    }
    return ReadPortalResponse(request.Code, request.Results, screenGeometry, desktopGeometry, size, requested);
}

}  // namespace

QString PortalRequestPath(const QString& uniqueName, const QString& token)
{
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QImage MapDesktopPicture(const QImage& picture, const QRect& screenGeometry, const QRect& desktopGeometry,
                         const QSize& size)
{
    if (picture.isNull() || desktopGeometry.isEmpty() || size.isEmpty())
        return QImage();
    const double scaleX = double(picture.width()) / desktopGeometry.width();
    const double scaleY = double(picture.height()) / desktopGeometry.height();
    if (std::abs(scaleX / scaleY - 1.0) > ShapeTolerance)
        return QImage();
    const QRect onScreen = screenGeometry.translated(-desktopGeometry.topLeft());
    const QRect part(qRound(onScreen.x() * scaleX), qRound(onScreen.y() * scaleY),
                     qRound(onScreen.width() * scaleX), qRound(onScreen.height() * scaleY));
    QImage mapped = picture.copy(part.intersected(picture.rect())).convertToFormat(QImage::Format_RGB32);
    if (mapped.size() != size)
        mapped = mapped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    mapped.setDevicePixelRatio(1.0);
    return mapped;
}

int64_t PortalRequestTime()
{
    // The file system stamps files from the coarse clock, which may lag the precise one.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return NanosecondsOf(now);
}

bool RemoveOwnTemporaryFile(const QString& path, int64_t requested)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (path.isEmpty() || ::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || NanosecondsOf(status.st_mtim) < requested ||
        NanosecondsOf(status.st_ctim) < requested)
        return false;
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !InTemporaryFolder(folder) || !IsPngFile(name, status))
        return false;
    return ::unlink(name.constData()) == 0;
}

TPortalPicture ReadPortalResponse(uint32_t code, const QVariantMap& results, const QRect& screenGeometry,
                                  const QRect& desktopGeometry, const QSize& size, int64_t requested)
{
    if (code == 1)
        return Refused(QCoreApplication::translate("ScreenshotPortal", "снимок экрана отменён"));
    if (code != 0)
        return Refused(QCoreApplication::translate("ScreenshotPortal", "портал снимков экрана не справился (ответ %1)")
                .arg(code));
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return Refused(QCoreApplication::translate("ScreenshotPortal", "портал снимков экрана не дал файла снимка"));
    const QString path = uri.toLocalFile();
    // A relative name would be a file of the game's own folder (its hall of fame).
    if (!QDir::isAbsolutePath(path))
        return Refused(QCoreApplication::translate("ScreenshotPortal", "портал снимков экрана не назвал своего файла снимка (%1)")
                .arg(path));

    QByteArray bytes;
    try {
        const std::vector<uint8_t> file = ReadWholeFile(QFile::encodeName(path).toStdString(), TLinks::Refuse);
        bytes = QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    } catch (const EInOutError& error) {
        return Refused(QCoreApplication::translate("ScreenshotPortal", "не удаётся прочитать снимок портала %1: %2")
                .arg(path, QString::fromStdString(error.Problem())));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage picture = reader.read();
    RemoveOwnTemporaryFile(path, requested);
    if (picture.isNull())
        return Refused(QCoreApplication::translate("ScreenshotPortal", "не удаётся прочитать снимок портала %1: %2")
                .arg(path, reader.errorString()));
    QImage mapped = MapDesktopPicture(picture, screenGeometry, desktopGeometry, size);
    if (mapped.isNull())
        return Refused(QCoreApplication::translate("ScreenshotPortal", "снимок портала размером %1 не подходит к рабочему столу размером %2")
                           .arg(PictureSize(picture.size()), PictureSize(desktopGeometry.size())));
    return TPortalPicture{mapped, QString()};
}

TPortalPicture CaptureThroughPortal(const QRect& screenGeometry, const QRect& desktopGeometry, const QSize& size,
                                    int answerMilliseconds)
{
    const QString address = SessionBusAddress();
    if (address.isEmpty())
        return Refused(QCoreApplication::translate("ScreenshotPortal", "нет сеансовой шины"));
    TPortalPicture result;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, BusName);
        result = bus.isConnected() ? Exchange(bus, screenGeometry, desktopGeometry, size, answerMilliseconds)
                                   : Refused(QCoreApplication::translate("ScreenshotPortal", "сеансовая шина недоступна (%1)")
                                           .arg(bus.lastError().message()));
    }
    QDBusConnection::disconnectFromBus(BusName);
    return result;
}

#include "ScreenshotPortal.moc"
