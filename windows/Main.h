// The game window: borderless over the whole screen, it shows the play field drawn over the
// captured desktop and runs the game loop. It holds no game rules: its timer runs the game
// field's cycle, its mouse and key events only set requests.
#pragma once

#include "DXTimer.h"
#include "DesktopCapture.h"
#include "FramePacer.h"
#include "FramePresenter.h"
#include "GameHost.h"
#include "KeyRepeat.h"
#include "PointerConfinement.h"
#include "ScreenChoice.h"

#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <vector>

class TScreenPart;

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
    // Whether the screen the game would cover now is not the one it covers (another monitor, a
    // new size or scale): a new game then starts as the first did.
    bool ScreenChanged() const;
    // Drops the game and its data; the next play is a first start.
    void ForgetGame();
    // Tear-down at program end.
    void ShutDown();
    // Removes the desktop capture of this run, and nothing that stands in its place.
    void RemoveCapture();
    // The window over what the game covers: full screen on one monitor; across several a plain
    // window over their bounding box, which a window manager's full screen would cut to one, or,
    // where a window covers one output, full screen on its own with a window on each other monitor.
    // Every showing asks for it anew: a window manager may have taken the window out of full
    // screen while another window had the focus, and the window keeps that state across a hide.
    void ShowCovering();
    // The pack form's restore of a saved window placement (none is ever saved).
    void RestorePlacement() {}
    // The window's paint of a region (in its own pixels) of the frame, with a painter on the window
    // or on a picture laid out like it.
    void PaintFrame(QPainter& painter, const QRegion& region);
    // The finished frame, the back surface's pixels, that every window of the game shows part of.
    TFramePixels Frame() const;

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
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The pointer over a window of the game whose corner shows the back surface's device pixel
    // ORIGIN.
    void PointerAt(QPointF windowPosition, qreal devicePixelRatio, QPoint origin);

private:
    void DXTimerTimer();
    // Ends a game that failed (a first start that found a file missing, a tick that raised): the
    // field goes, the start window comes back without "continue", and the next play starts anew.
    void AbandonGame();
    void TakeFocus();
    // Why the play stands still: the player's pause key, another window that has the focus
    // (which ends when the game has it again), or the pointer gone to another monitor (which ends
    // when it comes back).
    enum class TPauseCause { None, Player, Focus, Away };
    void PauseGame(TPauseCause cause);
    void ResumeGame();
    // The banner goes and the weapon takes the cursor's place again; the timer and the music are
    // the caller's.
    void LeavePause();
    // Another program's window took the focus: the game pauses and stops covering it; and back.
    void FocusLost();
    void FocusCameBack();
    // The pointer stays on the game's monitor while the game plays on one monitor of several,
    // and is free whenever it does not play.
    void HoldPointer();
    // Whether the pointer can go to another monitor now, away from the game.
    bool PointerMayLeave() const;
    // Whether the game covers less than the whole desktop of several monitors.
    bool OnOneMonitorOfSeveral() const;
    void StopLoopingEffects();
    // Whether the window covers as a full screen window (else as a plain one over every monitor).
    bool FullScreenCovers() const;
    // The place the game window takes: the bounding box of the monitors where one window spans
    // them, else its monitor.
    QRect CoveredGeometry() const;
    // The weapon in the cursor's place over every window of the game, or the arrow (a pause).
    void ShowArrow(bool shown);

    TKeyRepeat KeyRepeat;
    TPointerConfinement FPointerHold;
    TFramePresenter FPresenter;  // the back surface shown in this window
    TCaptureFile FCapture;        // "screen.bmp" as this run wrote it
    TFramePacer FFadePacer;  // the red button's fade, at the screen's refresh rate
    QPointer<QScreen> FScreen;  // the screen the game covers, with its place and scale then
    QRect FScreenGeometry;
    qreal FScreenRatio = 1;
    TCoverage FCoverage;
    std::vector<std::unique_ptr<TScreenPart>> FParts;  // the windows on the other monitors
    bool FDataLoaded = false;  // the pictures and sounds are there: the timer may tick
    bool FInCycle = false;     // a tick is running (and may let events run)
    bool FCapturing = false;   // out of sight for the capture; showing again is no new showing
    TPauseCause FPause = TPauseCause::None;
    TPauseCause FPendingPause = TPauseCause::None;  // asked for inside a tick, made when it is over
};

extern TMainForm* MainForm;
