// Which of Qt's display platforms the program runs on. In a Wayland session it is the native
// Wayland platform when its plugin is installed, with X11 through XWayland behind it should the
// compositor refuse; without the plugin, X11 through XWayland. A platform that the player named
// in QT_QPA_PLATFORM stays.
#pragma once

#include <QByteArray>
#include <QStringList>

// The QT_QPA_PLATFORM to set, or empty to leave Qt's own choice: from the player's
// QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE and the folders that hold the platform
// plugins.
QByteArray ChosenDisplayPlatform(const QByteArray& playerPlatform, const QByteArray& waylandDisplay,
                                 const QByteArray& sessionType, const QStringList& pluginFolders);

// Sets QT_QPA_PLATFORM from this process's environment and Qt's plugin folders; runs before the
// application object is made.
void ChooseDisplayPlatform();
