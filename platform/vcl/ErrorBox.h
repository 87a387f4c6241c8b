// The standard error box: a message box with the error text, for an error that escapes a window
// event. The program goes on after it.
#pragma once

#include <QString>

#include <exception>
#include <functional>

void ShowErrorBox(const QString& text);
void ShowErrorBox(const std::exception& error);

// Runs a window event's handler. An error that escapes it ends the event with the standard error
// box here, so that it never unwinds through the toolkit's own code (which is not built for it).
template <typename Handler>
void RunGuarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

// Tests receive the texts instead of a modal box; an empty observer restores the box.
void SetErrorBoxObserver(std::function<void(const QString&)> observer);
