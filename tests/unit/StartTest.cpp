// The start window: the looping of the game music, the continue button, the keys, the help, and
// the saving steps of its close. A real first start (desktop capture, pictures) is left to the
// end-to-end test; here the working directory holds no pictures, so a first start fails at them.
#include "MenuFixture.h"
#include "PlantedFiles.h"

#include "EnglishTexts.h"
#include "AboutGame.h"
#include "GameField.h"
#include "GameHost.h"
#include "HelpWindow.h"
#include "Main.h"
#include "SoundOpt.h"
#include "Start.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class StartTest : public testing::Test, protected TMenuWindows {
protected:
    void SetUp() override
    {
        TWorkingDir::CopyDataFile("sector.mp3");
        TWorkingDir::CopyDataFile("music.mp3");
        WriteBytes(SettingsFileName, {1, 1});
        MakeStartAndGame();
        MakeSoundAndAbout();
    }
    void TearDown() override { FreeWindows(); }

    void PressKey(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Start.get(), &press);
    }

    TWorkingDir Dir;
};

struct TLoopCase {
    const char* Name;
    bool GameVisible;
    bool MusicChecked;
    uint32_t Offset;
    bool Unavailable;
    bool Loops;
};

constexpr uint32_t Range = 1000;

const TLoopCase LoopCases[] = {
    // name                       game shown  music on  offset        unavailable  loops
    {"end of track in the game",  true,       true,     Range - 1,   false,       true},
    {"game window hidden",        false,      true,     Range - 1,   false,       false},
    {"music switched off",        true,       false,    Range - 1,   false,       false},
    {"music unavailable",         true,       true,     Range - 1,   true,        false},
    {"before the end",            true,       true,     Range - 2,   false,       false},
    {"at the start",              true,       true,     0,            false,       false},
};

TEST_F(StartTest, GameMusicStartsAgainOnlyAtItsEndWhileTheGameIsShownWithMusicOn)
{
    Start->XaudioPlayer1.InputOpen("music.mp3");
    for (const TLoopCase& c : LoopCases) {
        SCOPED_TRACE(c.Name);
        Game->setVisible(c.GameVisible);
        FormSound->CheckMusic->setChecked(c.MusicChecked);
        MusicUnavailable = c.Unavailable;
        Start->XaudioPlayer1.Stop();
        Start->XaudioPlayer1.OnNotifyInputPosition(&Start->XaudioPlayer1, c.Offset, Range);
        EXPECT_EQ(Start->XaudioPlayer1.IsPlaying(), c.Loops);
    }
}

TEST_F(StartTest, ContinueAppearsAtTheFirstReturnFromAGameAndStays)
{
    EXPECT_TRUE(Start->Image5->isHidden());
    Start->show();
    Game->show();
    Start->hide();
    EXPECT_TRUE(Start->Image5->isHidden());
    Game->close();
    EXPECT_TRUE(Start->isVisible());
    EXPECT_TRUE(Start->Image5->isVisible());

    // Continuing keeps the running game and its music.
    GameField->LevelPoints = 123;
    TGameField* const field = GameField;
    Start->Image5Click();
    EXPECT_FALSE(Start->isVisible());
    EXPECT_TRUE(Game->isVisible());
    EXPECT_EQ(GameField, field);
    EXPECT_EQ(GameField->LevelPoints, 123);
    EXPECT_TRUE(Start->XaudioPlayer1.IsPlaying());
    Game->close();
    EXPECT_TRUE(Start->Image5->isVisible());
}

TEST_F(StartTest, EnterAndThePlayButtonStopTheMenuMusicAndShowTheGameWindow)
{
    // The game window's showing starts the game music when music is on.
    const struct {
        const char* Name;
        bool ByKey;
        bool MusicOn;
    } cases[] = {{"Enter, music off", true, false},
                 {"play button, music off", false, false},
                 {"Enter, music on", true, true},
                 {"play button, music on", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FormSound->CheckMusic->setChecked(c.MusicOn);
        Start->show();
        if (!Game->MusicOpened) {
            Start->XaudioPlayer1.InputOpen("sector.mp3");
            Start->XaudioPlayer1.Play();
        }
        // Without the picture collection the first start ends in an error after the window came
        // and its music started; the start window is back, and the music stopped with the game.
        if (c.ByKey)
            EXPECT_THROW(Start->FormKeyDown(Qt::Key_Return), std::exception);
        else
            EXPECT_THROW(Start->Image2Click(), std::exception);
        EXPECT_FALSE(Start->XaudioPlayer1.IsPlaying());
        EXPECT_EQ(Start->XaudioPlayer1.InputName(), c.MusicOn ? "music.mp3" : "sector.mp3");
        EXPECT_TRUE(Start->isVisible());
        EXPECT_FALSE(Game->isVisible());
        EXPECT_FALSE(Start->Image5->isVisible()) << "there is no game to continue";
        EXPECT_FALSE(GameStarted);
    }
}

TEST_F(StartTest, EscEndsTheProgramWritingTheSettingsAndLeavingAPictureItDidNotCapture)
{
    // The player's own "screen.bmp": no game ran, so it is no capture of this run.
    WriteBytes("screen.bmp", {'B', 'M'});
    FormSound->CheckSound->setChecked(false);
    Start->show();
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(Start->isVisible());
    EXPECT_EQ(ReadBytes(SettingsFileName), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(ReadBytes("screen.bmp"), (std::vector<uint8_t>{'B', 'M'}));
}

TEST_F(StartTest, AnAutoRepeatedKeyDoesNotActOnTheStartWindow)
{
    // Esc held down in the game repeats on into the start window.
    TBoxCatcher boxes;
    Start->show();
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Start.get(), &repeated);
        EXPECT_TRUE(Start->isVisible()) << key;
        EXPECT_FALSE(Game->isVisible()) << key;
    }
    EXPECT_TRUE(boxes.Texts.isEmpty()) << "a repeated Enter tried to start a game";
    // A repeat whose press Qt did not see coming: the release (here to the game window, which
    // had the key) and a press at the very same time, neither marked as a repeat.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    release.setTimestamp(5000);
    QApplication::sendEvent(Game.get(), &release);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    again.setTimestamp(5000);
    QApplication::sendEvent(Start.get(), &again);
    EXPECT_TRUE(Start->isVisible()) << "a press at the time of the key's release is its repeat";
    QKeyEvent later(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    later.setTimestamp(5400);
    QApplication::sendEvent(Start.get(), &later);
    EXPECT_FALSE(Start->isVisible()) << "a fresh press still quits";
}

TEST_F(StartTest, QuitWithoutACaptureStillWritesTheSettings)
{
    QFile::remove(SettingsFileName);
    Start->show();
    Start->Image6Click();
    EXPECT_FALSE(Start->isVisible());
    EXPECT_EQ(ReadBytes(SettingsFileName), (std::vector<uint8_t>{1, 1}));
}

TEST_F(StartTest, ASettingsFileThatCannotBeWrittenIsShownAndTheCloseGoesOn)
{
    WriteBytes("screen.bmp", {'B', 'M'});
    ASSERT_TRUE(QFile::remove(SettingsFileName));
    ASSERT_TRUE(QDir().mkdir(SettingsFileName));
    Game->show();
    Game->hide();
    TBoxCatcher boxes;
    Start->show();
    Start->close();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(SettingsFileName)) << boxes.Texts[0].toStdString();
    EXPECT_FALSE(Start->isVisible());
    EXPECT_EQ(GameField, nullptr);
    EXPECT_TRUE(QFile::exists("screen.bmp")) << "not this run's capture";
}

// The help of the game's language, from its contents, by F1 and by the help button.
TEST_F(StartTest, F1AndTheHelpButtonShowTheHelpOfTheLanguageFromItsContents)
{
    const struct {
        TLanguage Language;
        QString Title, Contents, OtherContents;
    } cases[] = {
        {TLanguage::Russian, QStringLiteral("Skitters — помощь"), QStringLiteral("Содержание"), QStringLiteral("Contents")},
        {TLanguage::English, QStringLiteral("Skitters — help"), QStringLiteral("Contents"), QStringLiteral("Содержание")},
    };
    TWorkingDir::CopyDataFile("skithelp.hlp");
    TWorkingDir::CopyDataFile("skithelp_en.hlp");
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageCode(c.Language));
        const TLanguageScope language(c.Language);
        Start->show();
        PressKey(Qt::Key_F1);
        ASSERT_NE(Start->HelpWindow, nullptr);
        EXPECT_TRUE(Start->HelpWindow->isVisible());
        EXPECT_EQ(Start->HelpWindow->windowTitle(), c.Title);
        const QString text = Start->HelpWindow->Browser->toPlainText();
        EXPECT_TRUE(text.contains(c.Contents));
        EXPECT_FALSE(text.contains(c.OtherContents));
        Start->HelpWindow->hide();
        Start->Image7Click();
        EXPECT_TRUE(Start->HelpWindow->isVisible());
        Start->HelpWindow->hide();
    }
}

TEST_F(StartTest, AMissingHelpFileIsNamedInAMessage)
{
    TBoxCatcher boxes;
    Start->ShowHelp();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("skithelp.hlp")) << boxes.Texts[0].toStdString();
    EXPECT_FALSE(Start->HelpWindow != nullptr && Start->HelpWindow->isVisible());
}

TEST_F(StartTest, SomethingPlantedUnderTheHelpFileIsNamedInAMessageAtOnce)
{
    const TEnglishTexts english;  // the test reads the message's English words
    for (const TPlantedDataCase& c : kPlantedDataCases) {
        SCOPED_TRACE(c.What);
        Plant("skithelp.hlp", c.Kind);
        TBoxCatcher boxes;
        Start->ShowHelp();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains("skithelp.hlp")) << boxes.Texts[0].toStdString();
        EXPECT_TRUE(boxes.Texts[0].contains(c.Told)) << boxes.Texts[0].toStdString();
        EXPECT_FALSE(Start->HelpWindow != nullptr && Start->HelpWindow->isVisible());
    }
    std::filesystem::remove_all("skithelp.hlp");
}

// The window's whole frame stands in the middle of the screen.
void ExpectCentred(const QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.left(), screen.width() / 2 - frame.width() / 2);
    EXPECT_EQ(frame.top(), screen.height() / 2 - frame.height() / 2);
}

TEST_F(StartTest, MenuButtonsOpenTheirWindowsCentred)
{
    ExpectCentred(*Start);
    FormAbout->move(0, 0);
    Start->Image3Click();
    EXPECT_TRUE(FormAbout->isVisible());
    ExpectCentred(*FormAbout);
    FormSound->move(0, 0);
    Start->Image8Click();
    EXPECT_TRUE(FormSound->isVisible());
    ExpectCentred(*FormSound);
    // Shown again after being moved, a window comes back to the middle.
    FormSound->close();
    FormSound->move(5, 5);
    Start->Image8Click();
    ExpectCentred(*FormSound);
}

} // namespace
