// The program: six windows, of which only the start window is shown, and the event loop.
#include "AboutGame.h"
#include "Application.h"
#include "CommandLine.h"
#include "DisplayPlatform.h"
#include "ErrorBox.h"
#include "GameHost.h"
#include "Main.h"
#include "Random.h"
#include "ScreenCapture.h"
#include "ScreenChoice.h"
#include "SessionBus.h"
#include "Saver.h"
#include "SoundOpt.h"
#include "Start.h"
#include "Statist.h"
#include "Translation.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Answers --help, --version and a faulty command line, which end the program: the status to end
// with, or nothing to play. Sets the language before any text is shown.
std::optional<int> AnswerCommandLine(const TCommandLine& commandLine)
{
    // The platform the player names counts as the environment's would: no display of our choice
    // is asked for then.
    if (!commandLine.Platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(commandLine.Platform));
    SetCurrentLanguage(commandLine.Language);
    LoadTranslation();
    switch (commandLine.Action) {
    case TCommandLine::TAction::Help:
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return 0;
    case TCommandLine::TAction::Version:
        std::printf("skitters %s\n", SKITTERS_VERSION);
        return 0;
    case TCommandLine::TAction::Fault:
        std::fprintf(stderr, "%s\n%s", FaultText(commandLine).toUtf8().constData(),
                     UsageText().toUtf8().constData());
        return 2;
    case TCommandLine::TAction::Play:
        break;
    }
    return std::nullopt;
}

// The program's start window: closing it ends the program, once its own close has run (an error
// box about the settings included, whose event loop must not be the one that ends).
class TProgramStartForm : public TStartForm {
public:
    bool Ending() const { return FEnding; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        FEnding = true;
        TStartForm::closeEvent(event);
        if (event->isAccepted())
            QCoreApplication::exit(0);
        else
            FEnding = false;
    }

private:
    bool FEnding = false;
};

// SIGTERM, SIGHUP (a logout) and SIGINT end the program as Esc on the start window does: the
// settings are kept and the capture removed. The handler only writes to a pipe; the event loop
// reads it.
int SignalPipe[2] = {-1, -1};
// A signal before the event loop runs is read once it runs, so that the settings are kept then
// too. A start-up held up meanwhile (a second signal, or no loop within a few seconds) is ended
// by the signal as it would be without the handler.
volatile sig_atomic_t LoopRunning = 0;
volatile sig_atomic_t PendingSignal = 0;
constexpr unsigned StartUpSeconds = 10;

void EndBySignal(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnStartUpAlarm(int)
{
    if (LoopRunning == 0 && PendingSignal != 0)
        EndBySignal(PendingSignal);
}

void OnEndSignal(int signal)
{
    if (LoopRunning == 0) {
        if (PendingSignal != 0) {
            EndBySignal(signal);
            return;
        }
        PendingSignal = signal;
        ::alarm(StartUpSeconds);
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = saved;
}

void CatchEndSignals()
{
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    action.sa_handler = OnStartUpAlarm;
    ::sigaction(SIGALRM, &action, nullptr);
}

void EndOnSignal(TProgramStartForm& startForm, QObject& owner)
{
    QTimer::singleShot(0, &owner, [] {
        LoopRunning = 1;
        ::alarm(0);
    });
    if (SignalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [&startForm] {
        char bytes[16];
        while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A signal while the program already ends (its error box open) ends it at once.
        if (startForm.Ending())
            QCoreApplication::exit(0);
        else
            startForm.close();
    });
}

constexpr const char* NoDisplaySet = QT_TRANSLATE_NOOP(
    "main", "skitters: игре нужен графический рабочий стол (X11 или Wayland), а дисплей не задан "
            "(DISPLAY, WAYLAND_DISPLAY).");
constexpr const char* NoDisplayReached = QT_TRANSLATE_NOOP(
    "main", "skitters: игре нужен графический рабочий стол (X11 или Wayland), а подключиться к нему не удалось.");

// A session bus that takes connections and never answers (its daemon stopped) would hold the
// start for ever: the sound library joins it as it starts. Such a bus is told and left out; the
// game plays without it, as without a desktop portal.
constexpr int SessionBusMilliseconds = 3000;

void LeaveOutSilentSessionBus()
{
    const QString address = SessionBusAddress();
    if (address.isEmpty() || SessionBusAnswers(address, SessionBusMilliseconds))
        return;
    std::fprintf(stderr, "%s\n",
                 TranslatedText("main", QT_TRANSLATE_NOOP("main", "skitters: сеанс D-Bus (%1) не отвечает; игра "
                                                                  "идёт без него"))
                     .arg(address)
                     .toUtf8()
                     .constData());
    // An address of no kind the D-Bus library knows fails every client at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Without a display Qt would end the program with an abort; the player is told what is missing.
bool DisplayNamed()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;  // a platform of its own (offscreen) needs no display
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// A display that is named but not there fails inside the application's construction with a fatal
// message; it ends the program with the same words and status 1 instead of an abort.
QtMessageHandler PreviousHandler = nullptr;

void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        PreviousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", TranslatedText("main", NoDisplayReached).toUtf8().constData());
    std::_Exit(1);
}

// A scale the game cannot play at would give no window at all, or windows that need many
// gigabytes: the player is told the setting's name and the scales the game plays at. The settings
// are looked at before Qt uses them, the screens (whose scale may also come from the desktop's own
// settings) once the application knows them.
bool ScaleServed()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        const QString problem = ScaleSettingProblem(name, qgetenv(name));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "skitters: %s.\n", qPrintable(problem));
            return false;
        }
    }
    return true;
}

// All screens asked for where the game cannot have them: the player learns why before the game
// plays on one monitor.
void TellAllScreensRefused()
{
    const QString problem = AllScreensProblem();
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "skitters: %s.\n", qPrintable(problem));
    ShowErrorBox(problem + QLatin1Char('.'));
}

bool ScreensServed()
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QString problem = ScreenProblem(screen->name(), screen->devicePixelRatio(), ScreenDeviceSize(screen));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "skitters: %s.\n", qPrintable(problem));
            return false;
        }
    }
    return true;
}

// One copy of the game plays in a folder at a time: two would lose each other's records. The lock
// lies on the folder itself, so it needs no file of its own and goes with the program.
bool LockFolder()
{
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return true;  // a folder that cannot be opened fails the game's own files, with their names
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return true;
    ::close(folder);
    return false;
}

// Every end of the program removes this run's capture: one asked for while the first start still
// captured (the capture is written after the end was asked for), and one that skips the event
// loop's return (Qt exits at once when the connection to the X server breaks).
TMainForm* CaptureOwner = nullptr;

void RemoveCaptureAtExit()
{
    if (CaptureOwner != nullptr)
        CaptureOwner->RemoveCapture();
}

void SeedRandom()
{
    if (const char* seed = std::getenv("SKITTERS_SEED"))
        RandSeed(std::strtoull(seed, nullptr, 10));
    else
        RandSeed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace

int main(int argc, char** argv)
{
    const TCommandLine commandLine = ParseCommandLine(argc - 1, argv + 1);
    if (const auto status = AnswerCommandLine(commandLine))
        return *status;
    if (!DisplayNamed()) {
        std::fprintf(stderr, "%s\n", TranslatedText("main", NoDisplaySet).toUtf8().constData());
        return 1;
    }
    if (!ScaleServed())
        return 1;
    ChooseDisplayPlatform();
    CatchEndSignals();
    PreviousHandler = qInstallMessageHandler(NoDisplayHandler);
    TApplication application(argc, argv);
    qInstallMessageHandler(PreviousHandler);
    // The windows carry the menu entry's id, as their class on X11 and their app id on Wayland, so
    // that docks and task switchers link the running game to its entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SKITTERS_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(SKITTERS_APP_ID));
    LoadTranslation();
    if (!ScreensServed())
        return 1;
    if (!LockFolder()) {
        ShowErrorBox(QCoreApplication::translate("main", "Скиттерс уже запущен в этой папке (%1). В одной папке "
                                                         "играет только одна копия игры, чтобы ни одна не потеряла "
                                                         "рекорды другой.")
                         .arg(QDir::currentPath()));
        return 1;
    }
    LeaveOutSilentSessionBus();
    SeedRandom();
    if (commandLine.AllScreens)
        TellAllScreensRefused();

    // The order matters: the sound settings window uses the start window's player as it is made.
    TProgramStartForm startForm;
    StartForm = &startForm;
    TMainForm mainForm;
    MainForm = &mainForm;
    mainForm.AllScreens = commandLine.AllScreens;
    GameHost = &mainForm;
    TFormStatist formStatist;
    FormStatist = &formStatist;
    TFormHero formHero;
    FormHero = &formHero;
    TFormSound formSound;
    FormSound = &formSound;
    TFormAbout formAbout;
    FormAbout = &formAbout;

    // Closing the start window ends the program, whichever other windows are open; closing any
    // other window (an error box over the game included) never does.
    application.setQuitOnLastWindowClosed(false);
    EndOnSignal(startForm, application);

    CaptureOwner = &mainForm;
    std::atexit(RemoveCaptureAtExit);

    startForm.show();
    const int status = application.exec();
    RemoveCaptureAtExit();
    CaptureOwner = nullptr;
    return status;
}
