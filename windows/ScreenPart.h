// A window of the game on one more monitor, where the game covers every monitor and a window
// covers one output (Wayland): full screen there, it shows its part of the one back surface and
// hands the player's pointer, buttons and keys to the game window.
#pragma once

#include "FramePresenter.h"

#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QWidget>

class TMainForm;

class TScreenPart : public QWidget {
public:
    // The part that shows the back surface from ORIGIN (its device pixels) on, on SCREEN.
    TScreenPart(TMainForm& game, QScreen& screen, QPoint origin);

    // Full screen on its monitor (again, after the game window was away).
    void ShowOnScreen();
    // Repaints what a flip changed of its part (the region in the back surface's device pixels).
    void ShowChanged(const QRegion& surfaceRegion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TMainForm& Game;
    QPointer<QScreen> FScreen;
    TFramePresenter FPresenter;
};
