// The standard error box: a message box with the error text, for an error that escapes a window
// event. The program goes on after it.
#pragma once

#include <QString>

#include <exception>

void ShowErrorBox(const QString& text);
void ShowErrorBox(const std::exception& error);
