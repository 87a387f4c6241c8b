/*
 * Reads the environment and the plugin folders in one place and leaves the decision to a function
 * that depends only on its arguments and the folders' contents. An empty answer leaves the
 * environment untouched.
 */
#include "DisplayPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>

namespace {

bool WaylandPluginIn(const QStringList& pluginFolders)
{
    for (const QString& folder : pluginFolders)
        if (!QDir(folder + QLatin1String("/platforms")).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

}  // namespace

QByteArray ChosenDisplayPlatform(const QByteArray& playerPlatform, const QByteArray& waylandDisplay,
                                 const QByteArray& sessionType, const QStringList& pluginFolders)
{
    if (!playerPlatform.isEmpty())
        return QByteArray();
    // Either sign of Wayland is enough: with WAYLAND_DISPLAY empty, a session type of "wayland"
    // still leads to the plugin check.
    if (waylandDisplay.isEmpty() && sessionType != "wayland")
        return QByteArray();
    // Qt tries the names from left to right, so xcb is the fallback.
    return WaylandPluginIn(pluginFolders) ? QByteArrayLiteral("wayland;xcb") : QByteArrayLiteral("xcb");
}

void ChooseDisplayPlatform()
{
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QByteArray platform = ChosenDisplayPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                                      qgetenv("XDG_SESSION_TYPE"), folders);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
