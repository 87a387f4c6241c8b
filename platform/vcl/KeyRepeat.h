// Tells the window system's repeats of a key held down from fresh presses. On X11 every repeat
// comes as a release and a press at the same time, and Qt marks the press a repeat by looking
// ahead, at the release, for the press behind it; on a busy machine that press may not have
// arrived yet, and the repeat then looks like a fresh press. A press at the very time of its key's
// last release is such a repeat too.
#pragma once

#include <QKeyEvent>
#include <QObject>

class TKeyRepeat : public QObject {
public:
    // Watches every key release the application delivers, to any window, from now on.
    TKeyRepeat();

    bool IsRepeat(const QKeyEvent& press) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int FKey = 0;
    quint64 FReleasedAt = 0;  // the window system's time of that release; 0: none seen
};
