// The sound settings: "skitter.cfg" read into the two boxes at creation, recreated when unusable,
// written as 1 and 0 at the end; the menu music started as the file allows.
#include "MenuFixture.h"

#include "SoundOpt.h"
#include "Start.h"
#include "XaudioPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Each test gets its own working directory holding the menu track, and a start window whose player
// the sound window drives. The sound window is left to the test, because its constructor already
// reads the settings file and may start music, so the file and flags must be in place before it is
// made.
class SoundOptTest : public testing::Test {
protected:
    void SetUp() override
    {
        MusicUnavailable = false;
        TWorkingDir::CopyDataFile("sector.mp3");
        Start = std::make_unique<TStartForm>();
    }
    // The sound window goes before the start window, the reverse of their creation. The music flag
    // is global and would otherwise carry over into the next test.
    void TearDown() override
    {
        Sound.reset();
        Start.reset();
        MusicUnavailable = false;
    }

    // Constructed before SetUp and destroyed after TearDown, so the windows live wholly within
    // this directory.
    TWorkingDir Dir;
    std::unique_ptr<TStartForm> Start;
    std::unique_ptr<TFormSound> Sound;
};

struct TSettingsCase {
    const char* Name;
    std::optional<std::vector<uint8_t>> File;  // none: no file at start
    bool SoundChecked;
    bool MusicChecked;
    std::vector<uint8_t> AfterStart;
    // Tells whether the track was opened, not whether it plays: a usable file with music off still
    // opens it.
    bool MenuMusicOpened;
};

// Fewer than two bytes make a file unusable: it is replaced by two zeros, yet both boxes come up
// checked. A usable file stays untouched at start, even with a third byte, and any nonzero byte
// checks its box, as 2 and 255 do.
const TSettingsCase SettingsCases[] = {
    // name             file at start            sound  music  on disk after start  menu music opened
    {"missing",         std::nullopt,            true,  true,  {0, 0},              false},
    {"one byte",        std::vector<uint8_t>{5}, true,  true,  {0, 0},              false},
    {"empty",           std::vector<uint8_t>{},  true,  true,  {0, 0},              false},
    {"sound only",      std::vector<uint8_t>{2, 0},   true,  false, {2, 0},         true},
    {"music only",      std::vector<uint8_t>{0, 255}, false, true,  {0, 255},       true},
    {"three bytes",     std::vector<uint8_t>{1, 1, 7}, true, true,  {1, 1, 7},      true},
    {"both off",        std::vector<uint8_t>{0, 0},   false, false, {0, 0},         true},
};

TEST_F(SoundOptTest, FileContentsGiveTheBoxesAndTheFileAfterStartAndClose)
{
    for (const TSettingsCase& c : SettingsCases) {
        SCOPED_TRACE(c.Name);
        // The previous row left its written settings here, which would spoil the "missing" row.
        QFile::remove(SettingsFileName);
        if (c.File)
            WriteBytes(SettingsFileName, *c.File);
        Start->XaudioPlayer1.Stop();
        Sound = std::make_unique<TFormSound>();
        EXPECT_EQ(FormSound, Sound.get());
        EXPECT_EQ(Sound->CheckSound->isChecked(), c.SoundChecked);
        EXPECT_EQ(Sound->CheckMusic->isChecked(), c.MusicChecked);
        EXPECT_EQ(ReadBytes(SettingsFileName), c.AfterStart);
        EXPECT_EQ(Start->XaudioPlayer1.InputName() == "sector.mp3", c.MenuMusicOpened);
        // Menu music plays only from a usable file with music on.
        EXPECT_EQ(Start->XaudioPlayer1.IsPlaying(), c.MenuMusicOpened && c.MusicChecked);

        Sound->WriteSettings();
        // The written bytes come from the boxes, not from the old file: {2, 0} becomes {1, 0}, {1,
        // 1, 7} shrinks to {1, 1}, and the {0, 0} made for a missing file becomes {1, 1}.
        const std::vector<uint8_t> written{uint8_t(c.SoundChecked ? 1 : 0), uint8_t(c.MusicChecked ? 1 : 0)};
        EXPECT_EQ(ReadBytes(SettingsFileName), written);
        Sound.reset();
        // A new player has no input name left from this row, so the next row's check of the opened
        // track starts clean.
        Start = std::make_unique<TStartForm>();
    }
}

TEST_F(SoundOptTest, BoxesChangedByThePlayerAreWrittenAsOneAndZero)
{
    // Both bytes are nonzero, so both boxes start checked; clearing only sound must then give {0,
    // 1}, with 200 reduced to 1.
    WriteBytes(SettingsFileName, {9, 200});
    Sound = std::make_unique<TFormSound>();
    Sound->CheckSound->setChecked(false);
    Sound->WriteSettings();
    EXPECT_EQ(ReadBytes(SettingsFileName), (std::vector<uint8_t>{0, 1}));
    Sound->CheckSound->setChecked(true);
    Sound->CheckMusic->setChecked(false);
    Sound->WriteSettings();
    EXPECT_EQ(ReadBytes(SettingsFileName), (std::vector<uint8_t>{1, 0}));
}

TEST_F(SoundOptTest, NoMenuMusicPlaysWhenMusicIsUnavailable)
{
    WriteBytes(SettingsFileName, {1, 1});
    // Set before the window is made, since its constructor is what would start the music. The
    // saved choice still shows in the box.
    MusicUnavailable = true;
    Sound = std::make_unique<TFormSound>();
    EXPECT_TRUE(Sound->CheckMusic->isChecked());
    EXPECT_FALSE(Start->XaudioPlayer1.IsPlaying());
}

TEST_F(SoundOptTest, AMissingMenuTrackIsIgnored)
{
    // Takes away the copy SetUp made; the settings stay usable, so only the track is at fault.
    QFile::remove("sector.mp3");
    WriteBytes(SettingsFileName, {1, 1});
    TBoxCatcher boxes;
    Sound = std::make_unique<TFormSound>();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
    EXPECT_FALSE(Start->XaudioPlayer1.IsPlaying());
}

TEST_F(SoundOptTest, AFileThatCannotBeMadeShowsTheErrorAndTheWindowStillComes)
{
    // A folder in the file's place can be neither read as settings nor replaced.
    ASSERT_TRUE(QDir().mkdir(SettingsFileName));
    // Must exist before the window, because the message comes up during construction.
    TBoxCatcher boxes;
    Sound = std::make_unique<TFormSound>();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(SettingsFileName)) << boxes.Texts[0].toStdString();
    EXPECT_TRUE(Sound->CheckSound->isChecked());
    EXPECT_TRUE(Sound->CheckMusic->isChecked());
    EXPECT_FALSE(Start->XaudioPlayer1.IsPlaying());
    EXPECT_EQ(Sound->windowTitle(), QStringLiteral("Звуковая"));
}

TEST_F(SoundOptTest, TheWindowWearsTheDesktopsMenuColour)
{
    WriteBytes(SettingsFileName, {1, 1});
    // A desktop whose menus differ from its windows.
    const QPalette desktopMenus = QApplication::palette("QMenu");
    QPalette menus = desktopMenus;
    const QColor menu(200, 170, 90);
    menus.setColor(QPalette::Window, menu);
    QApplication::setPalette(menus, "QMenu");
    Sound = std::make_unique<TFormSound>();
    // Restored before any assertion can leave the test, as the palette is shared by the whole
    // application. The grab below must therefore show a colour the window took while being made.
    QApplication::setPalette(desktopMenus, "QMenu");
    // If ordinary windows had the same colour, the pixel checks would pass without proving
    // anything.
    ASSERT_NE(QApplication::palette().color(QPalette::Window), menu);
    const QImage shown = Sound->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(2, 2)), menu);
    EXPECT_EQ(QColor(shown.pixel(100, 110)), menu);
}

} // namespace
