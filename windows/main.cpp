// The program: six windows, of which only the start window is shown, and the event loop.
#include "AboutGame.h"
#include "Application.h"
#include "DisplayPlatform.h"
#include "GameHost.h"
#include "Main.h"
#include "Random.h"
#include "Saver.h"
#include "SoundOpt.h"
#include "Start.h"
#include "Statist.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* Usage =
    "Usage: skitters [--help] [--version]\n"
    "Squash the insects that crawl over a picture of your desktop.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The game reads and writes its files in the working directory.\n"
    "SKITTERS_SEED=N replays the game that the number N seeds.\n";

// --help and --version answer and end the program; every other argument is left to Qt.
bool AnswerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("skitters %s\n", SKITTERS_VERSION);
            return true;
        }
    }
    return false;
}

// Ends the event loop once its window has been closed (a close that the window refuses leaves it
// shown and the program running).
class TQuitWithWindow : public QObject {
public:
    explicit TQuitWithWindow(QWidget* window) : FWindow(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            QMetaObject::invokeMethod(this, [this] {
                if (!FWindow->isVisible())
                    QCoreApplication::quit();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* FWindow;
};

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
    if (AnswerCommandLine(argc, argv))
        return 0;
    ChooseDisplayPlatform();
    TApplication application(argc, argv);
    SeedRandom();

    // The order matters: the sound settings window uses the start window's player as it is made.
    TStartForm startForm;
    StartForm = &startForm;
    TMainForm mainForm;
    MainForm = &mainForm;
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
    TQuitWithWindow quitWithStart(&startForm);

    startForm.show();
    return application.exec();
}
