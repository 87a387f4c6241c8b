// Keeps the pointer inside the game window while the game plays on one monitor of several, so
// that it cannot wander onto another monitor's live desktop. On X11 it is an active pointer grab
// of the X server confined to the window: the server keeps the pointer within the window's area,
// reports the pointer's events to our windows as before, and ends the grab with the program's
// connection, so no end of the program (a crash or a kill included) leaves the pointer held.
// Other display platforms have no such grab here and the pointer is never held.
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

private:
    void TryGrab();

    QPointer<QWindow> FWindow;  // the window to hold the pointer in, while that is wanted
    QTimer FRetry;
    bool FHeld = false;
};
