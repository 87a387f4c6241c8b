/*
 * An application-wide event filter keeps the key and time of the latest release, and IsRepeat
 * compares a press with that pair.
 */
#include "KeyRepeat.h"

#include <QCoreApplication>

TKeyRepeat::TKeyRepeat()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool TKeyRepeat::IsRepeat(const QKeyEvent& press) const
{
    // Events made by the program itself carry no time.
    return press.isAutoRepeat() || (press.timestamp() != 0 && press.timestamp() == FReleasedAt && press.key() == FKey);
}

bool TKeyRepeat::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<const QKeyEvent*>(event);
        FKey = release->key();
        FReleasedAt = release->timestamp();
    }
    // False lets the release travel on to its window; the filter only watches.
    return false;
}
