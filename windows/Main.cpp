#include "Main.h"

#include "Application.h"
#include "Catalogue.h"
#include "CheckedFile.h"
#include "Decoder.h"
#include "ErrorBox.h"
#include "FieldScreens.h"
#include "GameField.h"
#include "GameResources.h"
#include "Language.h"
#include "ScreenCapture.h"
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
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

TMainForm* MainForm = nullptr;

namespace {

// The time the desktop gets to repaint what the start window and the game window covered.
constexpr int RepaintMilliseconds = 300;
// The longest wait for the window system to put the game window on the screen.
constexpr int WindowSystemMilliseconds = 3000;

// The weapon kind that a digit key 1 to 7 of the main keyboard asks for.
uint8_t KindOfDigit(int digit)
{
    return KindNumber(SelectionOrder[static_cast<size_t>(digit - 1)]);
}

// The digit 1 to 7 of a key of the main keyboard's digit row, or 0. The physical key counts, as a
// virtual-key code does: on another layout (AZERTY) or with Shift the row types other characters,
// and X11 and Wayland number the row's keys 1 to 7 as key codes 10 to 16.
int DigitOfKey(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::KeypadModifier)
        return 0;
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_7)
        return event.key() - Qt::Key_0;
    const QString platform = QGuiApplication::platformName();
    const quint32 code = event.nativeScanCode();
    if ((platform == "xcb" || platform.startsWith("wayland")) && code >= 10 && code <= 16)
        return static_cast<int>(code) - 9;
    return 0;
}

// P (the key of that place on any layout) and Pause.
bool IsPauseKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Pause || event.key() == Qt::Key_P)
        return true;
    // X11 and Wayland number the key of P on a US layout 33.
    const QString platform = QGuiApplication::platformName();
    return (platform == "xcb" || platform.startsWith("wayland")) && event.nativeScanCode() == 33;
}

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

// The rolled newspaper is always at hand; the others once earned (they exist from the first tick).
bool KindEarned(uint8_t kind)
{
    const TWeapon* weapon = WeaponOfKind(kind);
    return kind == KindNumber(TWeaponKind::TruthPaper) || (weapon != nullptr && weapon->Earned);
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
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
        update(WindowRegion(changed.translated(-FOrigin)));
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
    DXTimer.SetEnabled(true);
    TakeFocus();
    PlayMusic();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    DXTimer.SetEnabled(false);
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
        GameField->RestoreWeaponBackground();
        GameField->Weapon->PosX = ScreenWidth;
        GameField->Weapon->PosY = ScreenHeight;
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
    raise();
    if (FPause == TPauseCause::Focus)
        ResumeGame();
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

int32_t TMainForm::CoverScreen(QScreen& screen)
{
    // 1-3. Cover the screen the player started the game on. The play field counts in the pixels
    // the pictures were made for, the screen's device pixels divided by the game's scale; the
    // back surface keeps every device pixel.
    // The window's own screen, not the widget's: the widget keeps a screen it is given for a window
    // made later, and would make one on a screen that has gone away.
    // Across all monitors the field is their bounding box, the score on the start window's one.
    // Where a window covers one output this one takes the start window's and shows its part.
    show();
    windowHandle()->setScreen(&screen);
    FCoverage = CoverageOf(screen, AllScreens);
    const int32_t scale = FCoverage.Scale;
    FScreenGeometry = screen.geometry();
    const bool parts = !FCoverage.Screens.isEmpty() && WindowPerOutput();
    FOrigin = parts ? FCoverage.Screens[FCoverage.Home].topLeft() * scale : QPoint();
    FParts.clear();
    setGeometry(CoveredGeometry());
    TDirectDrawSurface::SetScreenScale(scale);
    ScreenWidth = FCoverage.DeviceSize.width() / scale;
    ScreenHeight = FCoverage.DeviceSize.height() / scale;
    SetFieldScreens(FCoverage.Screens, FCoverage.Home);
    DXDraw.SetSize(ScreenWidth, ScreenHeight);
    FFadePacer.SetRefreshRate(screen.refreshRate());
    FScreen = &screen;
    FScreenRatio = screen.devicePixelRatio();
    return scale;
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
            scale = CoverScreen(*screen);
            // 4-9. Out of sight while the desktop repaints, then the capture. Hidden only once the
            // window manager has put it on the screen: a window hidden before that is mapped
            // anyway, and its later request to fill the screen is lost (a busy sway through
            // XWayland then tiles the game).
            ProcessEventsFor(0, [this] { return windowHandle() != nullptr && windowHandle()->isExposed(); });
            hide();
            LetDesktopRepaint();
            if (!screen.isNull())
                desktop = DesktopPicture(screen, FCoverage.Geometry);
        } while (screen.isNull());
        // 10-11. Saved first from the surface, into a new file for the owner alone: whoever
        // holds an old "screen.bmp" open never reads the new capture through it. The capture's
        // own picture goes as soon as the surface has its pixels.
        Desktop.LoadFromImage(desktop);
        desktop = QImage();
        try {
            const QByteArray bitmap = Desktop.BitmapBytes();
            FCapture = ReplaceFile(CaptureFileName, bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
        } catch (...) {
            // No room for the capture fails the start like any missing file.
            AbandonGame();
            throw;
        }

        // 13. Back over the whole screen.
        ShowCovering();
    }
    // Some window managers take a window shown again as the ordinary window it was before
    // (wlroots through XWayland keeps its own idea of the window's state across a hide): once it
    // is on the screen, such a manager is asked again.
    QTimer::singleShot(RepaintMilliseconds, this, [this, screen] {
        if (!screen.isNull() && isVisible() && geometry() != CoveredGeometry()) {
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            ShowCovering();
        }
    });
    TakeFocus();

    // 14. The back surface carries the background; the capture stays for every new game and the
    // end of a blast to start over the clean desktop.
    DXDraw.Surface.DrawTransparent(0, 0, Desktop);
    // 17. The weapon picture takes the cursor's place.
    ShowArrow(false);

    // 18-19. The pictures and the sound effects, with everything the game asks of them: a
    // missing one fails this start, never a tick.
    try {
        LoadData(scale);
    } catch (const std::exception& error) {
        AbandonGame();
        throw std::runtime_error(tr("%1\nБез него игра не может начаться; установка игры заново восстановит её файлы.")
                                     .arg(QString::fromUtf8(error.what()))
                                     .toStdString());
    }
    FDataLoaded = true;
    // What the start-up read, decoded and converted is freed; give it back to the system.
    ReturnFreedMemory();
}

QRect TMainForm::CoveredGeometry() const
{
    return !FCoverage.Screens.isEmpty() && !WindowPerOutput() ? FCoverage.Geometry : FScreenGeometry;
}

void TMainForm::ShowCovering()
{
    setGeometry(CoveredGeometry());
    if (FCoverage.Screens.isEmpty() || WindowPerOutput())
        showFullScreen();
    else
        show();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (WindowPerOutput() && FParts.empty() && FCoverage.Screens.size() == screens.size())
        for (qsizetype i = 0; i < screens.size(); ++i)
            if (i != FCoverage.Home)
                FParts.push_back(std::make_unique<TScreenPart>(*this, *screens[i], FCoverage.Screens[i].topLeft() * FCoverage.Scale));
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

void TMainForm::LoadData(int32_t scale)
{
    const auto loadPictures = [](const std::string& fileName, const std::function<void(const uint8_t*, size_t)>& load) {
        std::vector<uint8_t> archive = ReadWholeFile(fileName, TLinks::Follow);
        Decoder::Decode(archive.data(), archive.size());
        try {
            load(archive.data(), archive.size());
        } catch (const std::exception& error) {
            throw std::runtime_error(fileName + ": " + error.what());
        }
    };
    loadPictures(DataFiles::Pictures, [&](const uint8_t* data, size_t size) { ImageList.LoadFromStream(data, size, scale); });
    // The pictures with words come in Russian with the others; another language brings its own.
    if (CurrentLanguage() != TLanguage::Russian)
        loadPictures(LanguageFile(DataFiles::Pictures, CurrentLanguage()),
                     [&](const uint8_t* data, size_t size) { ImageList.ReplaceFromStream(data, size, scale); });
    const std::vector<uint8_t> sounds = ReadWholeFile(DataFiles::Sounds, TLinks::Follow);
    try {
        DXWaveList.LoadFromBytes(sounds.data(), sounds.size());
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(DataFiles::Sounds) + ": " + error.what());
    }
    CheckGameResources(ImageList, DXWaveList);
}

void TMainForm::RemoveCapture()
{
    if (FCapture)
        RemoveIfSame(CaptureFileName, *FCapture);
    FCapture.reset();
}

void TMainForm::LetDesktopRepaint()
{
    ProcessEventsFor(RepaintMilliseconds, [] { return true; });
}

void TMainForm::ProcessEventsFor(int milliseconds, const std::function<bool()>& done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds || (!done() && elapsed.elapsed() < WindowSystemMilliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

void TMainForm::TakeFocus()
{
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TMainForm::NewGame()
{
    GameField->ClearField();
    GameField->ResetLevel();
    GameField->SelectWeapon(TWeaponKind::TruthPaper);
    GameField->Weapon->IconSaved = false;
}

void TMainForm::ShutDown()
{
    DXTimer.SetEnabled(false);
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
    if (!FormSound->CheckMusic->isChecked() || MusicUnavailable)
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
    if (!MusicUnavailable)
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
    // A click ends the pause and strikes nothing.
    if (FPause != TPauseCause::None) {
        ResumeGame();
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
    // The window's events count in the window system's logical pixels, the play field in device
    // pixels divided by the game's whole scale (the two differ on a screen of scale 1.5).
    PointerAt(event->position() * devicePixelRatioF() + FOrigin);
}

void TMainForm::PointerAt(QPointF surfacePosition)
{
    const QPointF field = surfacePosition / DXDraw.Surface.Scale();
    GameField->MouseX = static_cast<int32_t>(std::floor(field.x()));
    GameField->MouseY = static_cast<int32_t>(std::floor(field.y()));
}

void TMainForm::mouseReleaseEvent(QMouseEvent*)
{
    GameField->MouseDown = false;
}

QRegion TMainForm::WindowRegion(const QRegion& surfaceRegion) const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0)
        return surfaceRegion;
    QRegion window;
    for (const QRect& box : surfaceRegion)
        window += QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio).toAlignedRect();
    return window;
}

void TMainForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintFrame(painter, event->region(), FOrigin);
}

bool TMainForm::CopyIntoBackingStore(QPainter& painter, const QRegion& region, QPoint origin) const
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    const bool sameLayout = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied;
    const TDirectDrawSurface& surface = DXDraw.Surface;
    const QTransform& toDevice = painter.deviceTransform();
    if (!sameLayout || devicePixelRatioF() != 1 || target->devicePixelRatio() != 1 ||
        toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return false;
    const QPoint offset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    const QRect source(0, 0, surface.DeviceWidth(), surface.DeviceHeight());
    // A box of the window at (x, y) shows the surface's pixels at (x, y) + origin.
    const QPoint toTarget = offset - origin;
    const QRect destination = target->rect().translated(-toTarget);
    const size_t stride = static_cast<size_t>(surface.DeviceWidth());
    for (const QRect& box : region) {
        const QRect part = box.translated(origin).intersected(source).intersected(destination);
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(target->scanLine(y + toTarget.y()) + static_cast<size_t>(part.x() + toTarget.x()) * 4,
                        surface.Bits() + static_cast<size_t>(y) * stride + part.x(),
                        static_cast<size_t>(part.width()) * 4);
    }
    return true;
}

void TMainForm::PaintFrame(QPainter& painter, const QRegion& region, QPoint origin) const
{
    const TDirectDrawSurface& surface = DXDraw.Surface;
    if (surface.Width() <= 0 || surface.Height() <= 0) {
        painter.fillRect(region.boundingRect(), Qt::black);
        return;
    }
    // The back surface is opaque, so its pixels are shown as they are, a straight copy without
    // blending; one surface pixel is one device pixel. Only the boxes asked for are copied: after
    // a flip that is what the tick changed, after an expose what the window system lost. Where
    // the painter paints on a picture of the surface's own layout (as the X11 and Wayland backing
    // stores are), the rows are copied straight in: Qt's image draw hands tall boxes to its thread
    // pool, and waking those threads twenty times a second costs more than the copy.
    if (CopyIntoBackingStore(painter, region, origin))
        return;
    const qreal ratio = devicePixelRatioF();
    QImage frame(reinterpret_cast<const uchar*>(surface.Bits()), surface.DeviceWidth(), surface.DeviceHeight(),
                 surface.DeviceWidth() * 4, QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    for (const QRect& box : region)
        painter.drawImage(QRectF(box), frame,
                          QRectF(box.x() * ratio + origin.x(), box.y() * ratio + origin.y(), box.width() * ratio,
                                 box.height() * ratio));
}
