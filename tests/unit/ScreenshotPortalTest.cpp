// The desktop portal's screenshots: where the answer arrives, how an answer becomes the picture
// under the game, and which of the portal's files are removed after reading.
#include "EnglishTexts.h"
#include "ScreenshotPortal.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(ScreenshotPortal, RequestPathFollowsTheSenderAndToken)
{
    const struct {
        const char* Sender;
        const char* Token;
        const char* Path;
    } cases[] = {
        {":1.42", "skitters7_1", "/org/freedesktop/portal/desktop/request/1_42/skitters7_1"},
        {":12.3456", "t", "/org/freedesktop/portal/desktop/request/12_3456/t"},
        {":1.2.3", "a_b", "/org/freedesktop/portal/desktop/request/1_2_3/a_b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortalRequestPath(c.Sender, c.Token).toStdString(), c.Path) << c.Sender;
}

// A desktop of four coloured quarters.
QImage Quarters(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(200, 0, 0));
    painter.fillRect(w, 0, size.width() - w, h, QColor(0, 200, 0));
    painter.fillRect(0, h, w, size.height() - h, QColor(0, 0, 200));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(200, 200, 0));
    return image;
}

// The colour in the middle of each quarter of a picture.
std::vector<QRgb> QuarterColours(const QImage& image)
{
    const int w = image.width(), h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

TEST(ScreenshotPortal, PictureInOutputPixelsIsScaledToTheScreenNotCropped)
{
    const QRect screen(0, 0, 320, 200);
    for (const QSize output : {QSize(320, 200), QSize(640, 400), QSize(480, 300), QSize(160, 100)}) {
        const QImage mapped = MapDesktopPicture(Quarters(output), screen, screen, QSize(320, 200));
        ASSERT_EQ(mapped.size(), QSize(320, 200)) << output.width();
        EXPECT_EQ(mapped.format(), QImage::Format_RGB32);
        EXPECT_EQ(QuarterColours(mapped), QuarterColours(Quarters(QSize(320, 200)))) << output.width();
    }
    // A scaled screen whose back surface has twice its logical size.
    const QImage doubled = MapDesktopPicture(Quarters(QSize(640, 400)), screen, screen, QSize(640, 400));
    EXPECT_EQ(doubled, Quarters(QSize(640, 400)));
}

TEST(ScreenshotPortal, EachScreenTakesItsOwnPartOfTheDesktop)
{
    // Two screens side by side; the portal's picture shows both at output scale 2.
    const QRect desktop(0, 0, 640, 200);
    const QImage picture = Quarters(QSize(1280, 400));
    const QImage left = MapDesktopPicture(picture, QRect(0, 0, 320, 200), desktop, QSize(320, 200));
    const QImage right = MapDesktopPicture(picture, QRect(320, 0, 320, 200), desktop, QSize(320, 200));
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(left.pixel(160, 50), qRgb(200, 0, 0));
    EXPECT_EQ(left.pixel(160, 150), qRgb(0, 0, 200));
    EXPECT_EQ(right.pixel(160, 50), qRgb(0, 200, 0));
    EXPECT_EQ(right.pixel(160, 150), qRgb(200, 200, 0));
}

TEST(ScreenshotPortal, PictureOfAnotherShapeIsNoPictureOfTheDesktop)
{
    const QRect screen(0, 0, 320, 200);
    EXPECT_TRUE(MapDesktopPicture(Quarters(QSize(320, 320)), screen, screen, QSize(320, 200)).isNull());
    EXPECT_TRUE(MapDesktopPicture(Quarters(QSize(200, 320)), screen, screen, QSize(320, 200)).isNull());
    EXPECT_TRUE(MapDesktopPicture(QImage(), screen, screen, QSize(320, 200)).isNull());
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A PNG file's bytes of the quarters picture.
QByteArray PngBytes(const QSize& size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Quarters(size).save(&buffer, "PNG");
    return bytes;
}

// A folder for a file that lies in no temporary folder: the build folder, or the home folder
// where the build itself lies in a temporary folder (a clone in /tmp).
QString FolderOutsideTemporaryFolders()
{
    const auto temporary = [](const QString& path) {
        const QString real = QFileInfo(path).canonicalFilePath() + QLatin1Char('/');
        for (const QString& folder : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
            const QString root = QFileInfo(folder).canonicalFilePath();
            if (!root.isEmpty() && real.startsWith(root + QLatin1Char('/')))
                return true;
        }
        return false;
    };
    for (const QString& folder : {QDir::currentPath(), QDir::homePath()})
        if (!temporary(folder) && QFileInfo(folder).isWritable())
            return folder;
    return QString();
}

TEST(ScreenshotPortal, OnlyThePlayersOwnFilesInTemporaryFoldersAreRemoved)
{
    const QString outsideFolder = FolderOutsideTemporaryFolders();
    if (outsideFolder.isEmpty())
        GTEST_SKIP() << "neither the build folder nor the home folder lies outside the temporary folders";
    QTemporaryDir temporary;  // under the temporary folder
    QTemporaryDir kept(outsideFolder + QStringLiteral("/skitters-portal-kept-XXXXXX"));
    ASSERT_TRUE(temporary.isValid());
    ASSERT_TRUE(kept.isValid());
    // A notes file and a picture that were there before the request.
    const QString notes = temporary.filePath("notes.txt");
    const QString oldPicture = temporary.filePath("old.png");
    WriteBytes(notes, "my notes");
    WriteBytes(oldPicture, PngBytes(QSize(8, 8)));
    QThread::msleep(50);
    const int64_t requested = PortalRequestTime();
    const QString newNotes = temporary.filePath("new-notes.txt");
    WriteBytes(newNotes, "my notes");

    const QString own = temporary.filePath("screenshot.png");
    const QString nested = temporary.filePath("portal/screenshot.png");
    const QString outside = kept.filePath("Screenshot.png");
    const QString target = temporary.filePath("target.png");
    const QString link = temporary.filePath("link.png");
    const QString folder = temporary.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(temporary.filePath("portal")));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {own, nested, outside, target})
        WriteBytes(path, PngBytes(QSize(8, 8)));
    ASSERT_TRUE(QFile::link(target, link));

    const struct {
        QString Path;
        bool Removed;
    } cases[] = {
        {own, true}, {nested, true}, {outside, false}, {link, false}, {folder, false},
        {temporary.filePath("missing.png"), false}, {QString(), false},
        {notes, false}, {oldPicture, false}, {newNotes, false},
    };
    const auto there = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    for (const auto& c : cases) {
        const bool before = there(c.Path);
        EXPECT_EQ(RemoveOwnTemporaryFile(c.Path, requested), c.Removed) << c.Path.toStdString();
        EXPECT_EQ(there(c.Path), before && !c.Removed) << c.Path.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(target)) << "the target of a link is not the portal's file";

    // Another user's file in the temporary folder (only root can make one here).
    if (::geteuid() == 0) {
        const QString foreign = temporary.filePath("foreign.png");
        WriteBytes(foreign, PngBytes(QSize(8, 8)));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(RemoveOwnTemporaryFile(foreign, requested));
        EXPECT_TRUE(QFileInfo::exists(foreign));
    }
}

struct ResponseCase {
    const char* What;
    uint32_t Code;
    std::optional<QByteArray> File;  // the bytes of the portal's file, or no uri at all
    bool Picture;                    // a picture of the screen results
    const char* Why;                 // a part of the reason when there is none
};

TEST(ScreenshotPortal, ResponseGivesThePictureOrTheReason)
{
    const TEnglishTexts English;
    const QRect screen(0, 0, 320, 200);
    const auto png = PngBytes;
    const ResponseCase cases[] = {
        {"the screen's picture", 0, png(QSize(320, 200)), true, ""},
        {"the picture at output scale 2", 0, png(QSize(640, 400)), true, ""},
        {"cancelled", 1, png(QSize(320, 200)), false, "cancelled"},
        {"other failure", 2, png(QSize(320, 200)), false, "failed"},
        {"no uri", 0, std::nullopt, false, "no picture file"},
        {"not a picture", 0, QByteArray("no PNG here"), false, "cannot read"},
        {"a picture of another shape", 0, png(QSize(200, 200)), false, "does not fit"},
    };
    for (const ResponseCase& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath("screenshot.png");
        QVariantMap results;
        const int64_t requested = PortalRequestTime();
        if (c.File) {
            WriteBytes(path, *c.File);
            results.insert("uri", QUrl::fromLocalFile(path).toString());
        }
        const TPortalPicture answer = ReadPortalResponse(c.Code, results, screen, screen, screen.size(), requested);
        EXPECT_EQ(!answer.Picture.isNull(), c.Picture) << c.What;
        if (c.Picture) {
            EXPECT_EQ(answer.Picture.size(), screen.size()) << c.What;
            EXPECT_EQ(QuarterColours(answer.Picture), QuarterColours(Quarters(screen.size()))) << c.What;
        } else {
            EXPECT_TRUE(answer.Why.contains(c.Why)) << c.What << ": " << answer.Why.toStdString();
        }
        // A PNG file that was read, whether its picture fits or not, is gone; one never opened (a
        // refusal) or not a PNG file stays.
        if (c.File) {
            EXPECT_EQ(QFileInfo::exists(path), c.Code != 0 || !c.File->startsWith("\x89PNG")) << c.What;
        }
    }
}

TEST(ScreenshotPortal, MissingFileIsAReasonNotACrash)
{
    const TEnglishTexts English;
    const QRect screen(0, 0, 320, 200);
    const TPortalPicture answer =
        ReadPortalResponse(0, {{"uri", QStringLiteral("file:///nonexistent/portal/screenshot.png")}}, screen, screen,
                           screen.size(), PortalRequestTime());
    EXPECT_TRUE(answer.Picture.isNull());
    EXPECT_TRUE(answer.Why.contains("cannot read")) << answer.Why.toStdString();
}

// What a hostile portal may name: nothing blocks, nothing is read through a link, and nothing
// but the picture made for the request is removed.
TEST(ScreenshotPortal, HostileAnswersNeitherWaitNorFollowLinksNorRemoveThePlayersFiles)
{
    const TEnglishTexts english;  // the test reads the message's English words
    const QRect screen(0, 0, 320, 200);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("picture.png");
    const QString hall = folder.filePath("gameres.sav");
    WriteBytes(picture, PngBytes(screen.size()));
    WriteBytes(hall, "the hall of fame");
    const QString fifo = folder.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(picture, folder.filePath("link.png")));
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("linked")));
    // An idle pipe: its writer stays open and never writes.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const QString idlePipe = QStringLiteral("/proc/self/fd/%1").arg(pipe[0]);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    const struct {
        const char* What;
        QString Uri;
        const char* Why;
    } cases[] = {
        {"a FIFO", QUrl::fromLocalFile(fifo).toString(), "not a regular file"},
        {"an idle pipe", QUrl::fromLocalFile(idlePipe).toString(), "symbolic link"},
        {"a link", QUrl::fromLocalFile(folder.filePath("link.png")).toString(), "symbolic link"},
        {"a linked folder", QUrl::fromLocalFile(folder.filePath("linked/picture.png")).toString(), "symbolic link"},
        {"a relative name", QStringLiteral("file:gameres.sav"), "no picture file of its own"},
        {"the player's file", QUrl::fromLocalFile(hall).toString(), "cannot read"},
    };
    const int64_t requested = PortalRequestTime();
    for (const auto& c : cases) {
        QElapsedTimer elapsed;
        elapsed.start();
        const TPortalPicture answer = ReadPortalResponse(0, {{"uri", c.Uri}}, screen, screen, screen.size(), requested);
        EXPECT_LT(elapsed.elapsed(), 2000) << c.What;
        EXPECT_TRUE(answer.Picture.isNull()) << c.What;
        EXPECT_TRUE(answer.Why.contains(c.Why)) << c.What << ": " << answer.Why.toStdString();
    }
    QDir::setCurrent(previous);
    ::close(pipe[0]);
    ::close(pipe[1]);
    EXPECT_TRUE(QFileInfo::exists(hall)) << "the hall of fame was removed";
    EXPECT_TRUE(QFileInfo::exists(picture)) << "a file named through a link was removed";
}

// The environment of one case, put back afterwards.
class TScopedEnvironment {
public:
    TScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
        : FName(name), FOld(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        Set(value);
    }
    ~TScopedEnvironment() { Set(FOld); }

private:
    void Set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(FName, *value);
        else
            qunsetenv(FName);
    }
    const char* FName;
    std::optional<QByteArray> FOld;
};

TEST(ScreenshotPortal, WithoutASessionBusTheRequestFailsAtOnce)
{
    const TEnglishTexts English;
    QTemporaryDir runtime;  // a runtime folder without a bus socket
    ASSERT_TRUE(runtime.isValid());
    const QRect screen(0, 0, 320, 200);
    const struct {
        const char* What;
        std::optional<QByteArray> Address;
        const char* Why;
    } cases[] = {
        {"no address", std::nullopt, "no session bus"},
        {"autolaunch", QByteArray("autolaunch:"), "no session bus"},
        {"a socket that is not there", "unix:path=" + QFile::encodeName(runtime.filePath("none")), "cannot reach"},
    };
    const TScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    for (const auto& c : cases) {
        const TScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", c.Address);
        const TPortalPicture answer = CaptureThroughPortal(screen, screen, screen.size());
        EXPECT_TRUE(answer.Picture.isNull()) << c.What;
        EXPECT_TRUE(answer.Why.contains(c.Why)) << c.What << ": " << answer.Why.toStdString();
    }
}

// How the stand-in portal below answers a request.
enum class TAnswer {
    Later,        // the handle first, the answer a moment later, as portals do
    BeforeReply,  // the answer even before the handle
    OnOtherPath,  // on a request path of its own choosing, named by the handle
    Spoofed,      // as Later, but another peer on the bus first sends a look-alike answer
    Never,        // no answer at all
    Refuse,       // no screenshots on this desktop
};

// A desktop portal on a private bus: answers Screenshot with a file:// uri of a picture it makes
// for the request, and notes a request's Close.
class TFakePortal : public QDBusVirtualObject {
public:
    TFakePortal(TAnswer answer, QString uri, QString spoofUri, QDBusConnection spoofer)
        : FAnswer(answer), FUri(std::move(uri)), FSpoofUri(std::move(spoofUri)), FSpoofer(std::move(spoofer))
    {
    }
    std::atomic<bool> Closed = false;

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("Close")) {
            Closed = true;
            connection.send(message.createReply());
            return true;
        }
        if (message.member() != QLatin1String("Screenshot") || message.arguments().size() != 2)
            return false;
        if (FAnswer == TAnswer::Refuse) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface, "no screenshots here"));
            return true;
        }
        // The portal makes its picture of the screen for this request.
        Quarters(QSize(640, 400)).save(QUrl(FUri).toLocalFile(), "PNG");
        const auto options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        EXPECT_FALSE(options.value("interactive", true).toBool());
        const QString token = options.value("handle_token").toString();
        QString sender = message.service().mid(1);
        sender.replace('.', '_');
        const QString path = FAnswer == TAnswer::OnOtherPath
                                 ? "/org/freedesktop/portal/desktop/request/elsewhere/" + token
                                 : "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        const auto respond = [path](QDBusConnection bus, const QString& uri) {
            QDBusMessage signal = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            signal << 0u << QVariantMap{{"uri", uri}};
            bus.send(signal);
        };
        if (FAnswer == TAnswer::BeforeReply)
            respond(connection, FUri);
        if (FAnswer == TAnswer::Spoofed)
            respond(FSpoofer, FSpoofUri);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        if (FAnswer == TAnswer::Later || FAnswer == TAnswer::OnOtherPath || FAnswer == TAnswer::Spoofed)
            QTimer::singleShot(100, this, [this, respond, connection] { respond(connection, FUri); });
        return true;
    }

private:
    TAnswer FAnswer;
    QString FUri, FSpoofUri;
    QDBusConnection FSpoofer;
};

// A session bus of the test's own, the portal on it, and the pictures it hands out.
class ScreenshotPortalBus : public testing::Test {
protected:
    const TEnglishTexts English;  // the tests read the words of the reasons

    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        // A bus that starts nothing on demand: the machine's own portal must not answer here.
        QFile config(FFolder.filePath("bus.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<busconfig><type>session</type><listen>unix:path=" + QFile::encodeName(FFolder.filePath("bus")) +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                     "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        config.close();
        FBus.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
        ASSERT_TRUE(FBus.waitForStarted(5000)) << "dbus-daemon is not installed";
        ASSERT_TRUE(FBus.waitForReadyRead(5000));
        FAddress = QString::fromLocal8Bit(FBus.readLine()).trimmed();
        ASSERT_FALSE(FAddress.isEmpty());
        QImage spoof(640, 400, QImage::Format_RGB32);
        spoof.fill(Qt::magenta);
        spoof.save(FFolder.filePath("spoof.png"));
    }

    void TearDown() override
    {
        FBus.kill();
        FBus.waitForFinished(5000);
    }

    // One capture of a 320 x 200 screen from the portal answering so; CLOSED tells whether the
    // request was closed. The program's side runs in a thread of its own, as the real portal is a
    // process of its own, while this thread serves the portal.
    TPortalPicture Capture(TAnswer answer, int answerMilliseconds, bool* closed = nullptr, int endAfterMilliseconds = 0)
    {
        TPortalPicture result;
        {
            QDBusConnection portalBus = QDBusConnection::connectToBus(FAddress, "fake-portal");
            QDBusConnection spoofer = QDBusConnection::connectToBus(FAddress, "spoofer");
            EXPECT_TRUE(portalBus.isConnected() && spoofer.isConnected());
            EXPECT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
            TFakePortal portal(answer, QUrl::fromLocalFile(FFolder.filePath("desktop.png")).toString(),
                               QUrl::fromLocalFile(FFolder.filePath("spoof.png")).toString(), spoofer);
            EXPECT_TRUE(portalBus.registerVirtualObject("/org/freedesktop/portal/desktop", &portal,
                                                        QDBusConnection::SubPath));

            const TScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", FAddress.toLocal8Bit());
            const std::unique_ptr<QThread> program(QThread::create([&result, answerMilliseconds, endAfterMilliseconds] {
                const QRect screen(0, 0, 320, 200);
                // The program told to end during the wait: its event loops are ended.
                if (endAfterMilliseconds > 0)
                    QTimer::singleShot(endAfterMilliseconds, [] { QThread::currentThread()->exit(0); });
                result = CaptureThroughPortal(screen, screen, screen.size(), answerMilliseconds);
            }));
            QEventLoop serving;
            QObject::connect(program.get(), &QThread::finished, &serving, &QEventLoop::quit);
            program->start();
            serving.exec();
            // The close of a request left unanswered is sent without waiting.
            const QDeadlineTimer deadline(2000);
            while (closed != nullptr && !portal.Closed && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (closed != nullptr)
                *closed = portal.Closed;
            portalBus.unregisterObject("/org/freedesktop/portal/desktop");
        }
        QDBusConnection::disconnectFromBus("fake-portal");
        QDBusConnection::disconnectFromBus("spoofer");
        return result;
    }

    QTemporaryDir FFolder;
    QProcess FBus;
    QString FAddress;
};

TEST_F(ScreenshotPortalBus, ThePortalsAnswerGivesThePicture)
{
    const struct {
        TAnswer Answer;
        const char* What;
    } cases[] = {
        {TAnswer::Later, "answer after the handle"},
        {TAnswer::BeforeReply, "answer before the handle"},
        {TAnswer::OnOtherPath, "answer on the handle's own path"},
        {TAnswer::Spoofed, "a look-alike answer from another peer first"},
    };
    for (const auto& c : cases) {
        const TPortalPicture result = Capture(c.Answer, 5000);
        ASSERT_FALSE(result.Picture.isNull()) << c.What << ": " << result.Why.toStdString();
        EXPECT_EQ(QuarterColours(result.Picture), QuarterColours(Quarters(QSize(320, 200)))) << c.What;
        EXPECT_FALSE(QFileInfo::exists(FFolder.filePath("desktop.png"))) << "the portal's copy of the screen stays";
    }
    EXPECT_TRUE(QFileInfo::exists(FFolder.filePath("spoof.png"))) << "another peer's file was read and removed";
}

TEST_F(ScreenshotPortalBus, NoAnswerOrNoScreenshotsGiveTheReason)
{
    bool closed = false;
    TPortalPicture result = Capture(TAnswer::Never, 300, &closed);
    EXPECT_TRUE(result.Picture.isNull());
    EXPECT_TRUE(result.Why.contains("did not answer")) << result.Why.toStdString();
    EXPECT_TRUE(closed) << "the unanswered request was left open";

    result = Capture(TAnswer::Refuse, 5000);
    EXPECT_TRUE(result.Picture.isNull());
    EXPECT_TRUE(result.Why.contains("takes no screenshots")) << result.Why.toStdString();
}

TEST_F(ScreenshotPortalBus, AnEndDuringTheWaitIsToldAsTheEndNotAsTheTimeOut)
{
    QElapsedTimer elapsed;
    elapsed.start();
    bool closed = false;
    const TPortalPicture result = Capture(TAnswer::Never, 20000, &closed, 200);
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_TRUE(result.Picture.isNull());
    EXPECT_FALSE(result.Why.contains("did not answer")) << result.Why.toStdString();
    EXPECT_TRUE(result.Why.contains("ended")) << result.Why.toStdString();
    EXPECT_TRUE(closed) << "the request was left open";
}

TEST_F(ScreenshotPortalBus, WithoutAPortalOnTheBusTheReasonSaysSo)
{
    const TScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", FAddress.toLocal8Bit());
    const QRect screen(0, 0, 320, 200);
    const TPortalPicture result = CaptureThroughPortal(screen, screen, screen.size(), 300);
    EXPECT_TRUE(result.Picture.isNull());
    EXPECT_TRUE(result.Why.contains("no desktop portal")) << result.Why.toStdString();
}

}  // namespace
