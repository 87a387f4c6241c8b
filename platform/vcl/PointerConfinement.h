// Keeps the pointer inside the game window while the game plays on one monitor of several, so
// that it cannot wander onto another monitor's live desktop. On X11 it is an active pointer grab
// of the X server confined to the window: the server keeps the pointer within the window's area,
// reports the pointer's events to our windows as before, and ends the grab with the program's
// connection, so no end of the program (a crash or a kill included) leaves the pointer held.
// A player who leaves the game alone for a while gets the pointer back meanwhile, so that a
// screen locker, which needs the pointer to itself, can lock the screen; the next move or key
// holds it again.
// Other display platforms have no such grab here, and through XWayland the grab is taken but the
// compositor's pointer may leave all the same: there the pointer never counts as held.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

class TPointerConfinement : public QObject {
public:
    TPointerConfinement();

    // Holds the pointer inside WINDOW's area from now on; while the X server refuses (the window
    // is not on the screen yet, another program holds a grab) it asks again a moment later.
    void Confine(QWindow& window);
    // Lets the pointer go at once.
    void Release();
    // Whether the pointer is held inside the window now.
    bool Held() const;
    // Whether this display platform can hold the pointer at all.
    static bool Available();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TryGrab();
    void Ungrab();
    // Left alone for a while: the pointer goes free until the next move or key.
    void Rest();

    QPointer<QWindow> FWindow;  // the window to hold the pointer in, while that is wanted
    QTimer FRetry;
    QTimer FIdle;
    bool FHeld = false;
    bool FResting = false;
};
