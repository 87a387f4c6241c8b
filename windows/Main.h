// The game window: borderless over the whole screen, it shows the play field drawn over the
// captured desktop and runs the game loop. It holds no game rules: its timer runs the game
// field's cycle, its mouse and key events only set requests.
#pragma once

#include "CheckedFile.h"
#include "DXTimer.h"
#include "DirectDrawSurface.h"
#include "FramePacer.h"
#include "GameHost.h"
#include "KeyRepeat.h"
#include "ScreenChoice.h"

#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TScreenPart;

// The desktop capture of the first start.
inline constexpr const char* CaptureFileName = "screen.bmp";

class TMainForm : public QWidget, public TGameHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);  // FormCreate
    ~TMainForm() override;

    TDXTimer DXTimer;
    bool MusicOpened = false;
    // The player asked for every monitor (--all-screens), not only the start window's.
    bool AllScreens = false;

    // First start: cover the screen, capture the desktop into "screen.bmp" and onto the back
    // surface, hide the cursor, load "graphic.trk" and "snd.dxw". Throws on a bad data file.
    void PrepareScreen();
    // Reset of the play field for a new game.
    void NewGame();
    // Whether the screen the game would cover now is not the one it covers (another monitor, a
    // new size or scale): a new game then starts as the first did.
    bool ScreenChanged() const;
    // Drops the game and its data; the next play is a first start.
    void ForgetGame();
    // Tear-down at program end.
    void ShutDown();
    // Removes the desktop capture of this run, and nothing that stands in its place.
    void RemoveCapture();
    // The pack form's restore of a saved window placement (none is ever saved).
    void RestorePlacement() {}
    // The window's paint of a region (in its own pixels) of the frame, with a painter on the window
    // or on a picture laid out like it; a window whose corner shows the back surface's device pixel
    // ORIGIN (one of several over the monitors) paints from there.
    void PaintFrame(QPainter& painter, const QRegion& region, QPoint origin = QPoint()) const;

    void PlaySound(const std::string& name) override;
    void PlayMusic() override;
    void PauseMusic() override;
    void ProcessMessages() override;
    void WaitForVerticalBlank() override;
    bool SoundOn() const override;

protected:
    friend class TScreenPart;  // the game's windows on the other monitors hand their input on

    void showEvent(QShowEvent* event) override;    // FormShow
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override; // DXDrawKeyDown
    void mousePressEvent(QMouseEvent* event) override;   // DXDrawMouseDown
    void mouseMoveEvent(QMouseEvent* event) override;    // DXDrawMouseMove
    void mouseReleaseEvent(QMouseEvent* event) override; // DXDrawMouseUp
    void paintEvent(QPaintEvent* event) override;
    // The pointer over a window of the game, at that place of the back surface (device pixels).
    void PointerAt(QPointF surfacePosition);

private:
    // The copy of the region's boxes straight into the picture the painter paints on; false
    // (nothing done) where that picture is not of the back surface's layout and scale.
    bool CopyIntoBackingStore(QPainter& painter, const QRegion& region, QPoint origin) const;
    void DXTimerTimer();
    // Reads "graphic.trk" (the 1x pictures and those of the scale), in a language other than
    // Russian its pictures with words ("graphic_en.trk"), and "snd.dxw", and checks that they hold
    // all the game uses.
    void LoadData(int32_t scale);
    // Steps 1-3 of the first start: the window and the play field take the place and size of the
    // screen (or of every monitor); the game's scale there.
    int32_t CoverScreen(QScreen& screen);
    // The window back over what it covers: full screen on one monitor; across several a plain
    // window over their bounding box, which a window manager's full screen would cut to one.
    void ShowCovering();
    // The weapon in the cursor's place over every window of the game, or the arrow (a pause).
    void ShowArrow(bool shown);
    // The place the game window takes: the bounding box of the monitors where one window spans
    // them, else its monitor.
    QRect CoveredGeometry() const;
    // Ends a game that failed (a first start that found a file missing, a tick that raised): the
    // field goes, the start window comes back without "continue", and the next play starts anew.
    void AbandonGame();
    // Lets pending events run for a while so the desktop repaints what the windows covered.
    void LetDesktopRepaint();
    // Lets pending events run for at least MILLISECONDS and then until DONE holds (or, at the
    // most, a few seconds).
    void ProcessEventsFor(int milliseconds, const std::function<bool()>& done);
    void TakeFocus();
    // Why the play stands still: the player's pause key, or another window that has the focus
    // (which ends when the game has it again).
    enum class TPauseCause { None, Player, Focus };
    void PauseGame(TPauseCause cause);
    void ResumeGame();
    // The banner goes and the weapon takes the cursor's place again; the timer and the music are
    // the caller's.
    void LeavePause();
    // Another program's window took the focus: the game pauses and stops covering it; and back.
    void FocusLost();
    void FocusCameBack();
    // The window's boxes that show a region of the back surface (which counts device pixels).
    QRegion WindowRegion(const QRegion& surfaceRegion) const;
    void StopLoopingEffects();

    TKeyRepeat KeyRepeat;
    std::optional<TFileIdentity> FCapture;  // "screen.bmp" as this run wrote it
    TFramePacer FFadePacer;  // the red button's fade, at the screen's refresh rate
    QPointer<QScreen> FScreen;  // the screen the game covers, with its place and scale then
    QRect FScreenGeometry;
    qreal FScreenRatio = 1;
    TCoverage FCoverage;
    // Where a window covers one output: this window's corner in the back surface (device pixels),
    // and the windows on the other monitors.
    QPoint FOrigin;
    std::vector<std::unique_ptr<TScreenPart>> FParts;
    bool FDataLoaded = false;  // the pictures and sounds are there: the timer may tick
    bool FInCycle = false;     // a tick is running (and may let events run)
    bool FCapturing = false;   // out of sight for the capture; showing again is no new showing
    TPauseCause FPause = TPauseCause::None;
    TPauseCause FPendingPause = TPauseCause::None;  // asked for inside a tick, made when it is over
};

extern TMainForm* MainForm;
