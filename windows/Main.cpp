#include "Main.h"

#include "Application.h"
#include "Catalogue.h"
#include "DirectDrawSurface.h"
#include "ErrorBox.h"
#include "GameData.h"
#include "GameInput.h"
#include "GameField.h"
#include "ScreenChoice.h"
#include "ScreenPart.h"
#include "ShowHandler.h"
#include "SoundOpt.h"
#include "SpritesData.h"
#include "Start.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <stdexcept>
#include <utility>

TMainForm* MainForm = nullptr;

namespace {

// No cursor over the game. Qt's Wayland platform sends nothing for a blank cursor over a window
// that has shown no cursor yet, and the desktop's arrow stays; a clear picture hides it there.
QCursor NoCursor()
{
    if (!QGuiApplication::platformName().startsWith("wayland"))
        return QCursor(Qt::BlankCursor);
    QPixmap clear(1, 1);
    clear.fill(Qt::transparent);
    return QCursor(clear);
}

// Whether a window covers one output only (Wayland): across several monitors the game then has a
// window on each.
bool WindowPerOutput()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FPresenter(*this)
{
    // The picture collection's palette matters only in 256-colour display modes; the back surface
    // here is always 32-bit, so there is no palette to set up.
    MusicOpened = false;
    setWindowTitle(QStringLiteral("Skitters"));
    resize(640, 427);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Every paint covers what it is asked for with the frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    // A flip shows only what the tick changed.
    DXDraw.OnFlip = [this](const TDirectDrawSurface&, const QRegion& changed) {
        FPresenter.Show(Frame(), changed);
        for (const auto& part : FParts)
            part->ShowChanged(changed);
    };
    DXTimer.Interval = 50;
    DXTimer.ActiveOnly = true;
    DXTimer.OnTimer = [this] { DXTimerTimer(); };
    // The timer pauses while the application is inactive; the looping effects pause with it, and
    // a game under way shows its pause.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            FocusCameBack();
        else {
            StopLoopingEffects();
            FocusLost();
        }
    });
    // A monitor plugged in or out during play: one monitor of several, or the only one now.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &TMainForm::HoldPointer, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TMainForm::HoldPointer, Qt::QueuedConnection);
}

TMainForm::~TMainForm() = default;

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again after the capture, or restored by the window system: not a new showing.
    if (!ShownByGame(*event) || FCapturing)
        return;
    if (GameField == nullptr)
        GameField = new TGameField;
    for (const auto& part : FParts)
        part->ShowOnScreen();
    // The showing paints the whole frame; the first tick then hands over only what it changes.
    DXDraw.WholeFrameShown();
    DXTimer.SetEnabled(true);
    TakeFocus();
    PlayMusic();
    HoldPointer();
}

// The game window shows no sign of the focus: gaining or losing it repaints nothing (a repaint
// there would hand the window system the whole screen again).
void TMainForm::focusInEvent(QFocusEvent*) {}
void TMainForm::focusOutEvent(QFocusEvent*) {}

void TMainForm::closeEvent(QCloseEvent* event)
{
    DXTimer.SetEnabled(false);
    FPointerHold.Release();
    // The banner goes before the weapon's box is painted back: under it lies the frame that the
    // weapon's box belongs to. Continue or a new game then plays on at once.
    if (FPause != TPauseCause::None)
        LeavePause();
    StartForm->XaudioPlayer1.Stop();
    StopLoopingEffects();
    for (const auto& part : FParts)
        part->hide();
    // Without pictures the first tick's weapons cannot be made; a failed first start has none.
    if (FDataLoaded && GameField != nullptr) {
        GameField->PutWeaponAway();
    }
    StartForm->show();
    StartForm->Image5->setVisible(true);
    StartForm->raise();
    StartForm->activateWindow();
    event->accept();
}

// A looping effect (the spray's hiss) would go on over the start window or a paused game; it
// stops, and starts again only with a new strike. The button the player held is no longer known
// to be held, so a spray under way ends at the next tick.
void TMainForm::StopLoopingEffects()
{
    DXWaveList.StopLooped();
    if (GameField != nullptr)
        GameField->MouseDown = false;
}

void TMainForm::DXTimerTimer()
{
    // No tick before the pictures are there, and none inside a tick that lets events run (the
    // red button's fade).
    if (!FDataLoaded || FInCycle || GameField == nullptr)
        return;
    bool failed = false;
    {
        // An error of the tick is shown while the tick still counts as running, so no further
        // tick runs under the error box.
        const QScopedValueRollback<bool> running(FInCycle, true);
        ++FrameCount;
        try {
            GameField->RunCycle();
        } catch (const std::exception& error) {
            ShowErrorBox(error);
            failed = true;
        }
    }
    // A tick that failed leaves a field that would fail the same way at the next one.
    if (failed)
        AbandonGame();
    else if (GameField->ShutDownRequested)
        ShutDown();
    else if (FPendingPause != TPauseCause::None)
        PauseGame(std::exchange(FPendingPause, TPauseCause::None));
}

void TMainForm::PauseGame(TPauseCause cause)
{
    if (FPause != TPauseCause::None || !FDataLoaded || GameField == nullptr || !isVisible() || FCapturing)
        return;
    // The pointer goes free at once, to click with or to leave with.
    FPointerHold.Release();
    // The red button's fade lets events run inside its tick: the pause waits for its end.
    if (FInCycle) {
        FPendingPause = cause;
        return;
    }
    FPause = cause;
    DXTimer.SetEnabled(false);
    GameField->Pause();
    PauseMusic();
    // The arrow, to click with or to leave with.
    ShowArrow(true);
}

void TMainForm::ResumeGame()
{
    if (FPause == TPauseCause::None)
        return;
    LeavePause();
    DXTimer.SetEnabled(true);
    PlayMusic();
    HoldPointer();
}

void TMainForm::LeavePause()
{
    FPause = TPauseCause::None;
    if (GameField != nullptr)
        GameField->Resume();
    ShowArrow(false);
}

void TMainForm::FocusLost()
{
    if (!isVisible() || FCapturing)
        return;
    PauseGame(TPauseCause::Focus);
    // A dialog or a notification that takes the focus comes up over the game, not hidden behind it.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, false);
        window->lower();
    }
}

void TMainForm::FocusCameBack()
{
    if (FPendingPause == TPauseCause::Focus)
        FPendingPause = TPauseCause::None;
    if (!isVisible() || FCapturing)
        return;
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, true);
    // A window manager that took the game out of full screen for the other window (sway) is asked
    // for it again, once for every return.
    if (FullScreenCovers() && !(windowState() & Qt::WindowFullScreen))
        ShowCovering();
    raise();
    // Back with the pointer still on another monitor, where it cannot be held: the game waits for
    // the pointer.
    if (FPause == TPauseCause::Focus && PointerMayLeave() && !TPointerConfinement::Available() && !underMouse())
        FPause = TPauseCause::Away;
    if (FPause == TPauseCause::Focus)
        ResumeGame();
    HoldPointer();
}

void TMainForm::HoldPointer()
{
    // A window of our own over the game (an error box) has the pointer too.
    const bool playing = isVisible() && !FCapturing && FDataLoaded && GameField != nullptr &&
                         FPause == TPauseCause::None && isActiveWindow();
    if (playing && OnOneMonitorOfSeveral())
        FPointerHold.Confine(*windowHandle());
    else
        FPointerHold.Release();
}

bool TMainForm::PointerMayLeave() const
{
    return OnOneMonitorOfSeveral() && !FPointerHold.Held();
}

bool TMainForm::OnOneMonitorOfSeveral() const
{
    // A game over the whole desktop leaves the pointer nowhere to go; a game across every monitor
    // lets it go to any of them (on Wayland into the windows on the other outputs).
    const QWindow* window = windowHandle();
    return FCoverage.Screens.isEmpty() && window != nullptr && window->screen() != nullptr && QGuiApplication::screens().size() > 1 &&
           !geometry().contains(window->screen()->virtualGeometry());
}

void TMainForm::AbandonGame()
{
    ForgetGame();
    close();
    StartForm->Image5->setVisible(false);
}

void TMainForm::ForgetGame()
{
    DXTimer.SetEnabled(false);
    delete GameField;
    GameField = nullptr;
    FDataLoaded = false;
    FParts.clear();
    // The next play is a first start again, with the data loaded anew.
    GameStarted = false;
}

bool TMainForm::ScreenChanged() const
{
    return FScreen.isNull() || FScreen != ScreenUnder(*StartForm) || FScreen->geometry() != FScreenGeometry ||
           FScreen->devicePixelRatio() != FScreenRatio || CoverageOf(*FScreen, AllScreens) != FCoverage;
}

void TMainForm::PrepareScreen()
{
    // The screen is held so that its removal is seen: events run while the desktop repaints and
    // while a portal answers, and a monitor unplugged meanwhile takes its screen along. The game
    // then covers the screen that the start window is on now, captured anew.
    QPointer<QScreen> screen;
    int32_t scale = 1;
    {
        const QScopedValueRollback<bool> capturing(FCapturing, true);
        QImage desktop;
        do {
            screen = ScreenUnder(*StartForm);
            FCoverage = CoverageOf(*screen, AllScreens);
            FScreenGeometry = screen->geometry();
            // Where a window covers one output this one takes the start window's and shows its part.
            const bool parts = !FCoverage.Screens.isEmpty() && WindowPerOutput();
            FPresenter.SetOrigin(parts ? FCoverage.Screens[FCoverage.Home].topLeft() * FCoverage.Scale : QPoint());
            FParts.clear();
            scale = CoverScreen(*this, *screen, FCoverage, CoveredGeometry(), DXDraw);
            FFadePacer.SetRefreshRate(screen->refreshRate());
            FScreen = screen;
            FScreenRatio = screen->devicePixelRatio();
            desktop = CaptureBehind(*this, screen, FCoverage.Geometry);
        } while (screen.isNull());
        // 10-11. Saved first from the surface. The capture's own picture goes as soon as the
        // surface has its pixels.
        Desktop.LoadFromImage(desktop);
        desktop = QImage();
        try {
            FCapture.Write(Desktop.BitmapBytes());
        } catch (...) {
            // No room for the capture fails the start like any missing file.
            AbandonGame();
            throw;
        }

        // 13. Back over the whole screen, painted again.
        setUpdatesEnabled(true);
        ShowCovering();
    }
    InsistOnCovering(*this, screen, CoveredGeometry(), [this] { ShowCovering(); });
    TakeFocus();

    // 14. The back surface carries the background; the capture stays for every new game and the
    // end of a blast to start over the clean desktop.
    DXDraw.Surface.DrawTransparent(0, 0, Desktop);
    // The window, shown again over the whole screen, paints this frame when it comes up.
    DXDraw.WholeFrameShown();
    // 17. The weapon picture takes the cursor's place.
    ShowArrow(false);

    // 18-19. The pictures and the sound effects, with everything the game asks of them: a
    // missing one fails this start, never a tick.
    try {
        LoadData(*this, scale);
    } catch (const std::exception& error) {
        AbandonGame();
        throw std::runtime_error(tr("%1\nБез него игра не может начаться; установка игры заново восстановит её файлы.")
                                     .arg(QString::fromUtf8(error.what()))
                                     .toStdString());
    }
    FDataLoaded = true;
    HoldPointer();
    // What the start-up read, decoded and converted is freed; give it back to the system.
    ReturnFreedMemory();
}

void TMainForm::RemoveCapture()
{
    FCapture.Remove();
}

void TMainForm::TakeFocus()
{
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TMainForm::ShutDown()
{
    DXTimer.SetEnabled(false);
    FPointerHold.Release();
    // A program end asked for during the red button's fade, which lets events run inside a
    // tick, frees the field only when that tick is over.
    if (FInCycle && GameField != nullptr) {
        GameField->ShutDownRequested = true;
        return;
    }
    delete GameField;
    GameField = nullptr;
    Desktop = TDirectDrawSurface();
}

void TMainForm::PlaySound(const std::string& name)
{
    if (SoundOn())
        DXWaveList.Find(name).Play();
}

void TMainForm::PlayMusic()
{
    if (!FormSound->CheckMusic->isChecked())
        return;
    try {
        if (!MusicOpened) {
            StartForm->XaudioPlayer1.InputOpen(DataFiles::GameMusic);
            MusicOpened = true;
        }
        StartForm->XaudioPlayer1.Play();
    } catch (const std::exception&) {
        // Music is a nicety: a missing track or a player failure leaves the game silent.
    }
}

void TMainForm::PauseMusic()
{
    StartForm->XaudioPlayer1.Pause();
}

void TMainForm::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TMainForm::WaitForVerticalBlank()
{
    FFadePacer.Wait();
}

bool TMainForm::SoundOn() const
{
    return FormSound->CheckSound->isChecked();
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        DXTimer.SetEnabled(false);
        close();
        return;
    }
    if (IsPauseKey(*event)) {
        // Held down, the key pauses or resumes once.
        if (KeyRepeat.IsRepeat(*event))
            return;
        if (FPause == TPauseCause::None)
            PauseGame(TPauseCause::Player);
        else
            ResumeGame();
        return;
    }
    const int digit = DigitOfKey(*event);
    if (digit != 0 && KindEarned(KindOfDigit(digit))) {
        GameField->RequestedKind = KindOfDigit(digit);
        GameField->SelectRequest = true;
    }
}

void TMainForm::mousePressEvent(QMouseEvent* event)
{
    // A click ends the pause and strikes nothing. Without the focus no tick runs: the click asks
    // for it (on Wayland only a request made with a click is granted) and the game plays on
    // once it is there.
    if (FPause != TPauseCause::None) {
        if (DXTimer.ApplicationActive())
            ResumeGame();
        else {
            FPause = TPauseCause::Focus;
            TakeFocus();
        }
        return;
    }
    if (event->button() == Qt::RightButton)
        GameField->CycleRequest = true;
    else if (GameField->Weapon != nullptr)
        GameField->Weapon->StrikeRequest = true;
    GameField->MouseDown = true;
}

void TMainForm::mouseMoveEvent(QMouseEvent* event)
{
    PointerAt(event->position(), devicePixelRatioF(), FPresenter.Origin());
}

void TMainForm::PointerAt(QPointF windowPosition, qreal devicePixelRatio, QPoint origin)
{
    const QPoint field = FieldPoint(windowPosition, devicePixelRatio, DXDraw.Surface.Scale(), origin);
    GameField->MouseX = field.x();
    GameField->MouseY = field.y();
}

void TMainForm::mouseReleaseEvent(QMouseEvent*)
{
    GameField->MouseDown = false;
}

void TMainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        HoldPointer();
}

void TMainForm::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Gone to another monitor, where the game cannot follow: it waits for the pointer.
    if (PointerMayLeave())
        PauseGame(TPauseCause::Away);
}

void TMainForm::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (FPendingPause == TPauseCause::Away)
        FPendingPause = TPauseCause::None;
    if (FPause != TPauseCause::Away)
        return;
    // Back while another window has the focus: the game waits for the focus as well.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        ResumeGame();
    else
        FPause = TPauseCause::Focus;
}

void TMainForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintFrame(painter, event->region());
}

void TMainForm::PaintFrame(QPainter& painter, const QRegion& region)
{
    FPresenter.Paint(painter, Frame(), region);
}

TFramePixels TMainForm::Frame() const
{
    const TDirectDrawSurface& surface = DXDraw.Surface;
    return {surface.Bits(), surface.DeviceWidth(), surface.DeviceHeight()};
}

QRect TMainForm::CoveredGeometry() const
{
    return !FCoverage.Screens.isEmpty() && !WindowPerOutput() ? FCoverage.Geometry : FScreenGeometry;
}

bool TMainForm::FullScreenCovers() const
{
    return FCoverage.Screens.isEmpty() || WindowPerOutput();
}

void TMainForm::ShowCovering()
{
    setGeometry(CoveredGeometry());
    if (FullScreenCovers())
        showFullScreen();
    else
        show();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (WindowPerOutput() && FParts.empty() && FCoverage.Screens.size() == screens.size())
        for (qsizetype i = 0; i < screens.size(); ++i)
            if (i != FCoverage.Home)
                FParts.push_back(
                    std::make_unique<TScreenPart>(*this, *screens[i], FCoverage.Screens[i].topLeft() * FCoverage.Scale));
    for (const auto& part : FParts)
        part->ShowOnScreen();
}

void TMainForm::ShowArrow(bool shown)
{
    const QCursor cursor = shown ? QCursor(Qt::ArrowCursor) : NoCursor();
    setCursor(cursor);
    for (const auto& part : FParts)
        part->setCursor(cursor);
}
