#include "DXTimer.h"

#include <QGuiApplication>
#include <QTimer>

// Whether the application counts as active. A display without a window manager never reports
// the application active, so only an explicit loss of activation (or a hidden or suspended
// application) pauses the timer; once the application was active and then lost it, it is
// inactive until it becomes active again.
struct TDXTimer::TImpl {
    QTimer Timer;
    bool Deactivated = false;

    bool IsActive() const
    {
        if (!qGuiApp)
            return true;
        const Qt::ApplicationState state = QGuiApplication::applicationState();
        return state != Qt::ApplicationSuspended && state != Qt::ApplicationHidden && !Deactivated;
    }
};

TDXTimer::TDXTimer() : FImpl(std::make_unique<TImpl>())
{
    FImpl->Timer.setTimerType(Qt::PreciseTimer);
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &FImpl->Timer,
                         [impl = FImpl.get()](Qt::ApplicationState state) {
                             impl->Deactivated = state != Qt::ApplicationActive;
                         });
    QObject::connect(&FImpl->Timer, &QTimer::timeout, [this] {
        // A change of Interval takes effect from the next tick.
        if (FImpl->Timer.interval() != Interval)
            FImpl->Timer.setInterval(Interval);
        if (ActiveOnly && !FImpl->IsActive())
            return;
        if (OnTimer)
            OnTimer();
    });
}

TDXTimer::~TDXTimer() = default;

void TDXTimer::SetEnabled(bool enabled)
{
    if (enabled) {
        if (!FImpl->Timer.isActive()) {
            FImpl->Timer.setInterval(Interval);
            FImpl->Timer.start();
        }
    } else {
        FImpl->Timer.stop();
    }
}

bool TDXTimer::Enabled() const
{
    return FImpl->Timer.isActive();
}

bool TDXTimer::ApplicationActive() const
{
    return FImpl->IsActive();
}
