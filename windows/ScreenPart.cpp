/*
 * Frames flow out and input flows back: each flip or paint event fetches the game window's current
 * frame for the presenter to draw, while keys and mouse events go straight into the game's own
 * handlers.
 */
#include "ScreenPart.h"

#include "Main.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

TScreenPart::TScreenPart(TMainForm& game, QScreen& screen, QPoint origin)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Game(game),
      FScreen(&screen),
      FPresenter(*this, origin)
{
    setWindowTitle(game.windowTitle());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(game.cursor());
}

void TScreenPart::ShowOnScreen()
{
    // Qt clears this pointer when the screen object is destroyed, as when a monitor is unplugged.
    if (FScreen.isNull())
        return;
    // Makes the native window now; before that windowHandle() is null.
    create();
    windowHandle()->setScreen(FScreen);
    setGeometry(FScreen->geometry());
    setCursor(Game.cursor());
    showFullScreen();
}

void TScreenPart::ShowChanged(const QRegion& surfaceRegion)
{
    FPresenter.Show(Game.Frame(), surfaceRegion);
}

void TScreenPart::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    FPresenter.Paint(painter, Game.Frame(), event->region());
}

void TScreenPart::keyPressEvent(QKeyEvent* event)
{
    Game.keyPressEvent(event);
}

void TScreenPart::mousePressEvent(QMouseEvent* event)
{
    Game.mousePressEvent(event);
}

void TScreenPart::mouseMoveEvent(QMouseEvent* event)
{
    // The position is local and in logical pixels, so ratio and origin go along: at ratio 2, x 100
    // lies 200 device pixels into this part.
    Game.PointerAt(event->position(), devicePixelRatioF(), FPresenter.Origin());
}

void TScreenPart::mouseReleaseEvent(QMouseEvent* event)
{
    Game.mouseReleaseEvent(event);
}
