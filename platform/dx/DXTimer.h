// The game loop: fires OnTimer from the event loop at most once per Interval, only while the
// application is active when ActiveOnly is set. A late tick is not made up.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class TDXTimer {
public:
    TDXTimer();
    ~TDXTimer();

    int Interval = 50;  // milliseconds
    bool ActiveOnly = true;
    std::function<void()> OnTimer;

    void SetEnabled(bool enabled);
    bool Enabled() const;
    // Whether the application counts as active, so that ActiveOnly lets ticks through.
    bool ApplicationActive() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
