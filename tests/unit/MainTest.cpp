// The game window: leaving the game with Esc or the application losing the foreground (which
// pauses the game) silences the spray's hiss, while one-shot effects play on; and its first start
// with the game's own data files, where everything the game uses is checked as it loads and a
// game that fails (at its start or in a tick) ends with one error box and leaves the start window
// to go on from.
#include "EnglishTexts.h"
#include "MenuFixture.h"
#include "PlantedFiles.h"

#include "Collections.h"
#include "Decoder.h"
#include "ErrorBox.h"
#include "GameField.h"
#include "GameHost.h"
#include "Main.h"
#include "ScorePanel.h"
#include "SoundOpt.h"
#include "Start.h"
#include "TestWave.h"

#include <QGuiApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class MainTest : public testing::Test, protected TMenuWindows {
protected:
    void SetUp() override
    {
        WriteBytes(SettingsFileName, {1, 1});
        MakeStartAndGame();
        MakeSoundAndAbout();
        // A hiss that loops and a long one-shot effect.
        const auto bytes = EncodeWaveCollection({{"gaz", true, MakeWave(500)}, {"grenade", false, MakeWave(22050 * 30)}});
        Game->DXWaveList.LoadFromBytes(bytes.data(), bytes.size());
        GameField = new TGameField;
    }
    void TearDown() override { FreeWindows(); }

    TWorkingDir Dir;
};

struct TPauseCase {
    const char* What;
    std::function<void(TMainForm&)> Pause;
};

const TPauseCase Pauses[] = {
    {"Esc leaves the game",
     [](TMainForm& game) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&game, &esc);
     }},
    {"the application loses the foreground",
     [](TMainForm&) {
         emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
         emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
     }},
};

TEST_F(MainTest, LeavingOrPausingTheGameStopsTheLoopingEffectsOnly)
{
    ASSERT_TRUE(AudioDevice::Open()) << "the dummy sound output is needed";
    TWave& hiss = Game->DXWaveList.Find("gaz");
    TWave& bang = Game->DXWaveList.Find("grenade");
    for (const TPauseCase& c : Pauses) {
        SCOPED_TRACE(c.What);
        Game->show();
        hiss.Play();
        bang.Play();
        GameField->MouseDown = true;
        ASSERT_EQ(hiss.Playing(), 1);
        ASSERT_EQ(bang.Playing(), 1);
        c.Pause(*Game);
        EXPECT_EQ(hiss.Playing(), 0);
        EXPECT_EQ(bang.Playing(), 1);
        EXPECT_FALSE(GameField->MouseDown);
        bang.Stop();
    }
}

// The window's paint of a tick's region, onto pictures of the window system's usual layouts (copied
// straight in) and of others (drawn by Qt), with and without an offset, at the whole scales of a
// screen (where the window's boxes count in logical pixels and the back surface in device pixels):
// every device pixel of the region's boxes shows the back surface's, every other pixel stays as it
// was.
TEST_F(MainTest, PaintingARegionShowsExactlyItsBoxesOnPicturesOfEveryLayoutAndScale)
{
    constexpr int W = 40, H = 30;
    const QRegion region = QRegion(2, 3, 10, 7) + QRegion(30, 20, 15, 15);  // the second runs off the surface
    const QColor before(0x11, 0x22, 0x33);
    for (const int scale : {1, 2, 3}) {
        TDirectDrawSurface& back = Game->DXDraw.Surface;
        back.SetSize(W, H, scale);
        for (int y = 0; y < back.DeviceHeight(); ++y)
            for (int x = 0; x < back.DeviceWidth(); ++x)
                back.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 6 & 0xff) << 16 | (y * 8 & 0xff) << 8 | ((x ^ y) & 0xff)));
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
                                      QImage::Format_RGB16, QImage::Format_RGB888})
            for (const QPoint offset : {QPoint(0, 0), QPoint(4, 3)}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", format " << format << ", offset "
                                                << offset.x() << "," << offset.y());
                QImage window((W + 10) * scale, (H + 10) * scale, format);
                window.setDevicePixelRatio(scale);
                window.fill(before);
                {
                    QPainter painter(&window);
                    painter.translate(offset);
                    Game->PaintFrame(painter, region);
                }
                for (int y = 0; y < window.height(); ++y)
                    for (int x = 0; x < window.width(); ++x) {
                        const QPoint device(x - offset.x() * scale, y - offset.y() * scale);
                        const QPoint logical(device.x() >= 0 ? device.x() / scale : -1,
                                             device.y() >= 0 ? device.y() / scale : -1);
                        QImage expected(1, 1, format);
                        expected.fill(region.contains(logical) && back.ClientRect().contains(logical)
                                          ? QColor::fromRgb(back.Pixel(device.x(), device.y()))
                                          : before);
                        ASSERT_EQ(window.pixel(x, y), expected.pixel(0, 0)) << "at " << x << "," << y;
                    }
            }
    }
}

class MainDataTest : public testing::Test, protected TMenuWindows {
protected:
    TWorkingDir Dir;
    QStringList Boxes;

    void SetUp() override
    {
        TWorkingDir::CopyDataFile("graphic.trk");
        TWorkingDir::CopyDataFile("snd.dxw");
        WriteBytes(SettingsFileName, {0, 0});
        SetErrorBoxObserver([this](const QString& text) { Boxes << text; });
        MakeStartAndGame();
        MakeSoundAndAbout();
    }
    void TearDown() override
    {
        FreeWindows();
        SetErrorBoxObserver({});
    }

    // Enter on the start window, as the player starts a game.
    void Play()
    {
        Start->show();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Start.get(), &press);
    }

    void ExpectBackAtTheStart(const char* what)
    {
        EXPECT_TRUE(Start->isVisible()) << what;
        EXPECT_FALSE(Game->isVisible()) << what;
        EXPECT_FALSE(Start->Image5->isVisible()) << what << ": there is no game to continue";
        EXPECT_FALSE(GameStarted) << what;
        EXPECT_EQ(GameField, nullptr) << what;
    }
};

std::vector<TPictureItem> Pictures()
{
    std::vector<uint8_t> bytes = ReadBytes("graphic.trk");
    Decoder::Decode(bytes.data(), bytes.size());
    return DecodePictureCollection(bytes.data(), bytes.size());
}

void WritePictures(const std::vector<TPictureItem>& items)
{
    std::vector<uint8_t> bytes = EncodePictureCollection(items);
    Decoder::Encode(bytes.data(), bytes.size());
    WriteBytes("graphic.trk", bytes);
}

void DropWave(const std::string& name)
{
    const std::vector<uint8_t> bytes = ReadBytes("snd.dxw");
    std::vector<TWaveItem> items = DecodeWaveCollection(bytes.data(), bytes.size());
    std::erase_if(items, [&](const TWaveItem& item) { return item.Name == name; });
    WriteBytes("snd.dxw", EncodeWaveCollection(items));
}

TEST_F(MainDataTest, ACollectionThatLacksWhatTheGameUsesFailsTheStartOnceNamingFileAndItem)
{
    const TEnglishTexts English;  // the box is read for its words
    const std::vector<TPictureItem> whole = Pictures();
    const std::vector<uint8_t> sounds = ReadBytes("snd.dxw");
    const struct {
        const char* Missing;
        const char* File;
        const char* Named;
    } cases[] = {
        {"white66x126", "graphic.trk", "\"white66x126\""},  // the first tick's weapons
        {"whiteant", "graphic.trk", "\"whiteant\""},        // an insect of the first level
        {"picture 127 on", "graphic.trk", "number 127"},    // the blast and the death pictures
        {"NewAdd", "snd.dxw", "\"NewAdd\""},                // a sound of the first unlock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Missing);
        Boxes.clear();
        std::vector<TPictureItem> pictures = whole;
        if (std::string(c.Missing) == "picture 127 on")
            pictures.resize(127);
        else
            std::erase_if(pictures, [&](const TPictureItem& item) { return item.Name == c.Missing; });
        WritePictures(pictures);
        WriteBytes("snd.dxw", sounds);
        if (std::string(c.File) == "snd.dxw")
            DropWave(c.Missing);

        Play();

        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_TRUE(Boxes[0].contains(c.File)) << Boxes[0].toStdString();
        EXPECT_TRUE(Boxes[0].contains(c.Named)) << Boxes[0].toStdString();
        ExpectBackAtTheStart(c.Missing);
    }

    // With the files whole again the next play starts the game.
    WritePictures(whole);
    WriteBytes("snd.dxw", sounds);
    Boxes.clear();
    Play();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();
    EXPECT_TRUE(GameStarted);
    EXPECT_TRUE(Game->isVisible());
    Game->DXTimer.OnTimer();
    EXPECT_NE(PanelScore, nullptr) << "the first tick makes the score panel";
}

TEST_F(MainDataTest, SomethingPlantedUnderADataFileFailsTheStartAtOnceNamingTheFile)
{
    const TEnglishTexts english;  // the test reads the message's English words
    const std::vector<uint8_t> pictures = ReadBytes("graphic.trk");
    const std::vector<uint8_t> sounds = ReadBytes("snd.dxw");
    for (const char* file : {"graphic.trk", "snd.dxw"}) {
        for (const TPlantedDataCase& c : kPlantedDataCases) {
            SCOPED_TRACE(std::string(file) + " as " + c.What);
            WriteBytes("graphic.trk", pictures);
            WriteBytes("snd.dxw", sounds);
            Plant(file, c.Kind);
            Boxes.clear();

            Play();

            ASSERT_EQ(Boxes.size(), 1);
            EXPECT_TRUE(Boxes[0].contains(QString("\"%1\"").arg(file))) << Boxes[0].toStdString();
            EXPECT_TRUE(Boxes[0].contains(c.Told)) << Boxes[0].toStdString();
            ExpectBackAtTheStart(c.What);
            std::filesystem::remove_all(file);
        }
    }
}

// What the last game left on the desktop (here a hole) is gone at the first tick of the next,
// which puts back the desktop as it was captured: not what stands under "screen.bmp" by then
// (here a pipe, which a read would wait on for ever).
TEST_F(MainDataTest, ANewGameStartsOverTheDesktopAsCaptured)
{
    Play();
    ASSERT_TRUE(GameStarted);
    Game->DXTimer.OnTimer();
    TDirectDrawSurface& back = Game->DXDraw.Surface;
    const QRect hole(ScreenWidth / 2, ScreenHeight / 2, 5, 5);
    const uint32_t desktop = back.Pixel(hole.x() * back.Scale(), hole.y() * back.Scale());
    back.FillRect(hole, 0x141414);
    ASSERT_NE(back.Pixel(hole.x() * back.Scale(), hole.y() * back.Scale()), desktop);
    ASSERT_EQ(::unlink(CaptureFileName), 0);
    ASSERT_EQ(::mkfifo(CaptureFileName, 0600), 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Game.get(), &esc);
    ASSERT_TRUE(Start->isVisible());
    Play();
    ASSERT_TRUE(Game->isVisible());
    Game->DXTimer.OnTimer();
    EXPECT_EQ(back.Pixel(hole.x() * back.Scale(), hole.y() * back.Scale()), desktop);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();
}

void Press(QWidget& window, int key, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&window, &press);
}

void Click(QWidget& window)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

void FocusGoesAndComesBack()
{
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
}

struct TResumeCase {
    const char* What;
    std::function<void(TMainForm&)> Pause;
    std::function<void(TMainForm&)> Resume;
};

const TResumeCase Resumes[] = {
    {"P, then P", [](TMainForm& game) { Press(game, Qt::Key_P); }, [](TMainForm& game) { Press(game, Qt::Key_P); }},
    {"Pause, then a click", [](TMainForm& game) { Press(game, Qt::Key_Pause); }, Click},
    {"P held down, then P",
     [](TMainForm& game) {
         Press(game, Qt::Key_P);
         Press(game, Qt::Key_P, true);
     },
     [](TMainForm& game) { Press(game, Qt::Key_P); }},
    {"P, the focus gone and back, then Pause",
     [](TMainForm& game) {
         Press(game, Qt::Key_P);
         FocusGoesAndComesBack();
     },
     [](TMainForm& game) { Press(game, Qt::Key_Pause); }},
    {"Pause, then Esc and continue",
     [](TMainForm& game) { Press(game, Qt::Key_Pause); },
     [](TMainForm& game) {
         Press(game, Qt::Key_Escape);
         StartForm->Image5Click();
     }},
    {"the focus lost, then back",
     [](TMainForm&) { emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive); },
     [](TMainForm&) { emit qGuiApp->applicationStateChanged(Qt::ApplicationActive); }},
};

// The pause stops the ticks, the music and the spray's hiss and shows the banner over the play;
// each way out takes the banner away, and the ticks and the music go on from where they stood.
TEST_F(MainDataTest, ThePauseHoldsThePlayUntilTheKeyAClickContinueOrTheFocus)
{
    ASSERT_TRUE(AudioDevice::Open()) << "the dummy sound output is needed";
    TWorkingDir::CopyDataFile("music.mp3");
    FormSound->CheckSound->setChecked(true);
    FormSound->CheckMusic->setChecked(true);
    Play();
    ASSERT_TRUE(GameStarted);
    TWave& hiss = Game->DXWaveList.Find("gaz");
    const TPictureCollectionItem& box = Game->ImageList.Find(PausePicture);
    const QPoint inBanner(ScreenWidth / 2, box.PatternHeight() / 2);
    for (const TResumeCase& c : Resumes) {
        SCOPED_TRACE(c.What);
        for (int tick = 0; tick < 3; ++tick)
            Game->DXTimer.OnTimer();
        const std::vector<uint32_t> frame(Game->DXDraw.Surface.Bits(),
                                          Game->DXDraw.Surface.Bits() + Game->DXDraw.Surface.DeviceWidth() *
                                                                           Game->DXDraw.Surface.DeviceHeight());
        const int32_t frames = FrameCount;
        const int32_t score = PanelScore->GetScore();
        hiss.Play();
        ASSERT_TRUE(StartForm->XaudioPlayer1.IsPlaying());
        ASSERT_EQ(hiss.Playing(), 1);

        c.Pause(*Game);
        EXPECT_TRUE(GameField->Paused);
        EXPECT_FALSE(Game->DXTimer.Enabled()) << "no tick while paused";
        EXPECT_FALSE(StartForm->XaudioPlayer1.IsPlaying());
        EXPECT_EQ(hiss.Playing(), 0);
        EXPECT_NE(Game->DXDraw.Surface.Pixel(inBanner.x(), inBanner.y()), frame[static_cast<size_t>(
                      inBanner.y() * Game->DXDraw.Surface.DeviceWidth() + inBanner.x())])
            << "the banner shows";

        c.Resume(*Game);
        EXPECT_FALSE(GameField->Paused);
        EXPECT_TRUE(Game->isVisible());
        EXPECT_TRUE(Game->DXTimer.Enabled());
        EXPECT_TRUE(StartForm->XaudioPlayer1.IsPlaying());
        EXPECT_EQ(FrameCount, frames);
        EXPECT_EQ(PanelScore->GetScore(), score);
        const TDirectDrawSurface& back = Game->DXDraw.Surface;
        const QRect banner(ScreenWidth / 2 - box.PatternWidth() / 2, 0, box.PatternWidth(), box.PatternHeight());
        for (int y = banner.top(); y <= banner.bottom(); ++y)
            for (int x = banner.left(); x <= banner.right(); ++x)
                ASSERT_EQ(back.Pixel(x, y), frame[static_cast<size_t>(y * back.DeviceWidth() + x)])
                    << "the banner is gone at " << x << "," << y;
    }
}

// An English run draws the English pictures with words in the places of the Russian ones, as
// large as they are, and every other picture as a Russian run does; without its English pictures
// it does not start, and says which file is missing.
TEST_F(MainDataTest, AnEnglishRunDrawsTheEnglishPicturesWithWords)
{
    // Each archive as a collection of its own, to hold the game's pictures against.
    const auto loaded = [](const char* name) {
        std::vector<uint8_t> bytes = ReadBytes(name);
        Decoder::Decode(bytes.data(), bytes.size());
        auto list = std::make_unique<TDXImageList>();
        list->LoadFromStream(bytes.data(), bytes.size());
        return list;
    };
    const std::unique_ptr<TDXImageList> russian = loaded("graphic.trk");
    const TLanguageScope english(TLanguage::English);
    Play();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains("graphic_en.trk")) << Boxes[0].toStdString();
    ExpectBackAtTheStart("without graphic_en.trk");

    TWorkingDir::CopyDataFile("graphic_en.trk");
    const std::unique_ptr<TDXImageList> words = loaded("graphic_en.trk");
    ASSERT_GT(words->Count(), 0);
    Boxes.clear();
    Play();
    ASSERT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();
    ASSERT_TRUE(GameStarted);
    const auto picture = [](TDXImageList& list, int32_t index) { return list.Items(index).PatternSurface(0).AsImage(); };
    const auto named = [](TDXImageList& list, const std::string& name) { return list.Find(name).PatternSurface(0).AsImage(); };
    for (int32_t i = 0; i < words->Count(); ++i) {
        const std::string& name = words->Items(i).Name;
        SCOPED_TRACE(name);
        // A stand-in names the picture index it replaces, or the name of a named picture.
        const bool byIndex =
            !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        const QImage drawn = byIndex ? picture(Game->ImageList, std::stoi(name)) : named(Game->ImageList, name);
        const QImage original = byIndex ? picture(*russian, std::stoi(name)) : named(*russian, name);
        EXPECT_EQ(drawn, picture(*words, i));
        EXPECT_EQ(drawn.size(), original.size());
        EXPECT_NE(drawn, original);
    }
    for (const int32_t unchanged : {16, 127})
        EXPECT_EQ(picture(Game->ImageList, unchanged), picture(*russian, unchanged)) << unchanged;
}

TEST_F(MainDataTest, AnErrorThatEscapesATickEndsThatGameInsteadOfRepeating)
{
    Play();
    ASSERT_TRUE(GameStarted);
    Game->DXTimer.OnTimer();
    ASSERT_TRUE(Boxes.isEmpty()) << Boxes.join('\n').toStdString();
    // Whatever fails in a tick: here every picture is gone.
    Game->ImageList.Clear();
    for (int tick = 0; tick < 3; ++tick)
        Game->DXTimer.OnTimer();
    EXPECT_EQ(Boxes.size(), 1);
    ExpectBackAtTheStart("after the failed tick");
    EXPECT_FALSE(Game->DXTimer.Enabled());
}

}  // namespace
