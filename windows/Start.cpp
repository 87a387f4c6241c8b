#include "Start.h"

#include "AboutGame.h"
#include "Catalogue.h"
#include "Centre.h"
#include "ErrorBox.h"
#include "FixedSize.h"
#include "GameField.h"
#include "GameHost.h"
#include "HelpWindow.h"
#include "Language.h"
#include "Main.h"
#include "SoundOpt.h"
#include "Statist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>


TStartForm* StartForm = nullptr;

namespace {

// The buttons of the menu: where each lies and what it shows.
struct TButtonPlace {
    TPictureButton* TStartForm::*Button;
    const char* Picture;
    int Left, Top, Width, Height;
};

constexpr TButtonPlace Buttons[] = {
    // button             picture                left  top  width height
    {&TStartForm::Image2, "start/play.png",      112, 112, 185, 41},
    {&TStartForm::Image8, "start/sound.png",     280, 160, 105, 41},
    {&TStartForm::Image4, "start/heroes.png",    280, 208, 105, 41},
    {&TStartForm::Image3, "start/about.png",     280, 256, 105, 41},
    {&TStartForm::Image6, "start/quit.png",      280, 304, 105, 41},
    {&TStartForm::Image7, "start/help.png",       24, 264, 161, 33},
    {&TStartForm::Image5, "start/continue.png",   24, 304, 161, 33},
};

} // namespace

TStartForm::TStartForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Image1(new QLabel(this))
{
    StartForm = this;
    setWindowTitle(QStringLiteral("Skritters"));
    SetFixedWindowSize(*this, 402, 359);
    setFocusPolicy(Qt::StrongFocus);

    Pictures.Place(*Image1, QStringLiteral("start/background.jpg"), 0, 0, 402, 359);
    for (const TButtonPlace& place : Buttons) {
        auto* button = new TPictureButton(this);
        Pictures.Place(*button, QString::fromLatin1(place.Picture), place.Left, place.Top, place.Width, place.Height);
        this->*place.Button = button;
    }
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->raise();
    Image5->hide();

    const auto handle = [this](TPictureButton* button, void (TStartForm::*handler)()) {
        connect(button, &TPictureButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    handle(Image2, &TStartForm::Image2Click);
    handle(Image5, &TStartForm::Image5Click);
    handle(Image4, &TStartForm::Image4Click);
    handle(Image8, &TStartForm::Image8Click);
    handle(Image3, &TStartForm::Image3Click);
    handle(Image7, &TStartForm::Image7Click);
    handle(Image6, &TStartForm::Image6Click);
    XaudioPlayer1.OnNotifyInputPosition = [this](TXaudioPlayer* sender, uint32_t offset, uint32_t range) {
        XaudioPlayer1NotifyInputPosition(sender, offset, range);
    };

    try {
        XaudioPlayer1.OutputModuleRegister("dsound_output_module_register@xa_dsound_output.dll");
        XaudioPlayer1.SetPlayerEnvironmentInteger("OUTPUT.DIRECTSOUND.WINDOW", static_cast<int64_t>(winId()));
        XaudioPlayer1.SetOutputName("/dev/dsound/0");
    } catch (const std::exception&) {
        MusicUnavailable = true;
    }

    CentreOnScreen(*this);
}

TStartForm::~TStartForm()
{
    XaudioPlayer1.OnNotifyInputPosition = nullptr;
    if (StartForm == this)
        StartForm = nullptr;
}

void TStartForm::Image2Click()
{
    XaudioPlayer1.Stop();
    hide();
    // A new game takes the screen as it is now.
    if (GameStarted && MainForm->ScreenChanged())
        MainForm->ForgetGame();
    if (!GameStarted) {
        MainForm->show();
        MainForm->PrepareScreen();
        GameStarted = true;
    } else {
        GameField->NewGame();
        MainForm->ShowCovering();
    }
    MainForm->RestorePlacement();
}

void TStartForm::Image5Click()
{
    hide();
    MainForm->ShowCovering();
    MainForm->RestorePlacement();
}

void TStartForm::Image4Click()
{
    ShowHallOfFame();
}

void TStartForm::Image8Click()
{
    FormSound->show();
}

void TStartForm::Image3Click()
{
    FormAbout->show();
}

void TStartForm::Image7Click()
{
    ShowHelp();
}

void TStartForm::Image6Click()
{
    close();
}

void TStartForm::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Image2Click();
        break;
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_F1:
        ShowHelp();
        break;
    default:
        break;
    }
}

// The game music starts again at its end while the game window is shown; the menu music, which
// plays while it is hidden, ends after one pass.
void TStartForm::XaudioPlayer1NotifyInputPosition(TXaudioPlayer* Sender, uint32_t Offset, uint32_t Range)
{
    if (!MainForm->isVisible() || !FormSound->CheckMusic->isChecked() || Offset != Range - 1)
        return;
    try {
        Sender->InputSeek(0, Range);
        Sender->Play();
    } catch (const std::exception&) {
        // A music failure leaves the game silent of music, nothing more.
    }
}

void TStartForm::FormClose()
{
    MainForm->ShutDown();
    // The capture goes first: an error box about the settings may be ended by a signal.
    MainForm->RemoveCapture();
    // The game field is gone by now, so the program ends even when the settings cannot be kept.
    try {
        FormSound->WriteSettings();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

void TStartForm::ShowHelp()
{
    if (!HelpWindow)
        HelpWindow = new THelpWindow(this);
    HelpWindow->ShowContents(QString::fromStdString(LanguageFile(DataFiles::Help, CurrentLanguage())));
}

void TStartForm::keyPressEvent(QKeyEvent* event)
{
    // Esc held down in the game repeats into this window once the game window has gone, where it
    // would quit: only a fresh press acts here.
    if (KeyRepeat.IsRepeat(*event))
        return;
    // Keys typed with Enter reach this window after Enter has hidden it for the game: Esc among
    // them would quit the program the player just started playing.
    if (isHidden())
        return;
    RunGuarded([&] { FormKeyDown(event->key()); });
}

void TStartForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void ShowHallOfFame()
{
    FormStatist->show();
}
