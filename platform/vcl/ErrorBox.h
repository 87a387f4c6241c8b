// The standard error box: a message box with the error text, for an error that escapes a window
// event. The program goes on after it.
#pragma once

#include <QString>

#include <exception>
#include <functional>

void ShowErrorBox(const QString& text);
void ShowErrorBox(const std::exception& error);

// Tests receive the texts instead of a modal box; an empty observer restores the box.
void SetErrorBoxObserver(std::function<void(const QString&)> observer);
