// The display platform chosen at program start: native Wayland in a Wayland session when the
// plugin is there, X11 (through XWayland) when it is not, and the player's own choice always.
#include "DisplayPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds two throwaway plugin folders, one with a Wayland plugin file and one without, then runs a
// table of session settings through ChosenDisplayPlatform and compares each answer. All inputs are
// passed as arguments, so the cases do not depend on the session the test runs in.
TEST(DisplayPlatform, WaylandSessionsRunNativelyWhenThePluginIsThere)
{
    QTemporaryDir withPlugin, withoutPlugin;
    ASSERT_TRUE(withPlugin.isValid() && withoutPlugin.isValid());
    // QFile creates a file but not its parent folder, so "platforms" must exist before the opens
    // below.
    ASSERT_TRUE(QDir().mkpath(withPlugin.filePath("platforms")) && QDir().mkpath(withoutPlugin.filePath("platforms")));
    for (const char* plugin : {"platforms/libqxcb.so", "platforms/libqwayland-generic.so"}) {
        QFile file(withPlugin.filePath(plugin));
        // Opening for writing is enough to create the file; it stays empty, so only its name and
        // place can count.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile xcb(withoutPlugin.filePath("platforms/libqxcb.so"));
    ASSERT_TRUE(xcb.open(QIODevice::WriteOnly));
    // The folder lacking the Wayland plugin comes first in `with`, so a search that stopped there
    // would fail the "wayland;xcb" cases.
    const QStringList with{withoutPlugin.path(), withPlugin.path()}, without{withoutPlugin.path()};

    const struct {
        const char* What;
        QByteArray Player, WaylandDisplay, SessionType;
        QStringList Folders;
        QByteArray Chosen;
    } cases[] = {
        {"X11 session", "", "", "x11", with, ""},
        {"no session type, no Wayland display", "", "", "", with, ""},
        {"Wayland display", "", "wayland-1", "", with, "wayland;xcb"},
        {"Wayland session type", "", "", "wayland", with, "wayland;xcb"},
        {"Wayland without the plugin", "", "/run/user/1000/wayland-0", "wayland", without, "xcb"},
        {"the player's choice", "xcb", "wayland-1", "wayland", with, ""},
        {"the player's choice without the plugin", "wayland", "wayland-1", "wayland", without, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenDisplayPlatform(c.Player, c.WaylandDisplay, c.SessionType, c.Folders), c.Chosen) << c.What;
}

}  // namespace
