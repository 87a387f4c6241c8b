// The start and about windows on a screen of scale 2, as on a laptop set to 200 %: every picture
// shows the one drawn for scale 2, pixel for pixel (not the scale-1 one enlarged), in the game's
// language; a ratio that is not whole gets the next scale's picture fitted to it.
#include "MenuFixture.h"

#include "AboutGame.h"
#include "JpegPicture.h"
#include "PictureButton.h"
#include "Start.h"
#include "WindowPicturePath.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Set before the application is made, so that every screen of this test program has scale 2.
const bool OnScale2 = [] { return setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

QString PictureFile(const QString& path, int scale, TLanguage language)
{
    const char* data = std::getenv("SKITTERS_DATA");
    const QString folder = data ? QString::fromLocal8Bit(data) : QCoreApplication::applicationDirPath();
    const QString inLanguage = folder + "/winpics/" + WindowPicturePath(path, scale, language);
    return QFile::exists(inLanguage) ? inLanguage : folder + "/winpics/" + WindowPicturePath(path, scale, TLanguage::Russian);
}

QImage PictureOnDisk(const QString& path, int scale, TLanguage language)
{
    QFile file(PictureFile(path, scale, language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QImage picture = path.endsWith(".jpg") ? DecodeJpeg(bytes) : QImage::fromData(bytes);
    return picture.convertToFormat(QImage::Format_ARGB32);
}

class WindowsAtScale2Test : public testing::Test, protected TMenuWindows {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OnScale2);
        WriteBytes(SettingsFileName, {0, 0});
    }

    struct TShown {
        const QLabel* Label;
        const char* Path;
        bool Words;
    };

    // Every picture of both windows: the label, the picture it shows, whether it has words.
    std::vector<TShown> Labels() const
    {
        return {
            {Start->Image1, "start/background.jpg", false}, {Start->Image2, "start/play.png", true},
            {Start->Image8, "start/sound.png", true},       {Start->Image4, "start/heroes.png", true},
            {Start->Image3, "start/about.png", true},       {Start->Image6, "start/quit.png", true},
            {Start->Image7, "start/help.png", true},        {Start->Image5, "start/continue.png", true},
            {About->Image1, "about/image1.png", false},     {About->Image2, "about/image2.png", false},
            {About->Image3, "about/image3.png", true},      {About->Image4, "about/image4.png", true},
            {About->Image5, "about/image5.png", true},      {About->Image6, "about/image6.png", false},
        };
    }

    TWorkingDir Dir;
};

TEST_F(WindowsAtScale2Test, EveryPictureIsTheOneDrawnForScale2InTheGamesLanguage)
{
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        SCOPED_TRACE(LanguageCode(language));
        const TLanguageScope speaking(language);
        MakeStartAndGame();
        MakeSoundAndAbout();
        Start->show();
        About->show();
        ASSERT_EQ(Start->devicePixelRatioF(), 2.0);
        const TLanguage other = language == TLanguage::English ? TLanguage::Russian : TLanguage::English;
        for (const TShown& item : Labels()) {
            SCOPED_TRACE(item.Path);
            const QPixmap shown = item.Label->pixmap();
            EXPECT_EQ(shown.devicePixelRatio(), 2.0);
            EXPECT_EQ(shown.size(), item.Label->size() * 2);
            const QImage expected = PictureOnDisk(item.Path, 2, language);
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(shown.toImage().convertToFormat(QImage::Format_ARGB32) == expected);
            if (item.Words) {
                EXPECT_FALSE(expected == PictureOnDisk(item.Path, 2, other)) << "the same in the other language";
            }
        }

        // What the window shows: the play button's face pixel for pixel as drawn for scale 2.
        const QImage window = Start->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(window.size(), QSize(804, 718));
        const QImage play = PictureOnDisk("start/play.png", 2, language);
        int compared = 0, same = 0;
        for (int y = 0; y < play.height(); ++y)
            for (int x = 0; x < play.width(); ++x)
                if (qAlpha(play.pixel(x, y)) == 255) {
                    ++compared;
                    same += window.pixel(224 + x, 224 + y) == play.pixel(x, y);
                }
        EXPECT_GT(compared, play.width() * play.height() / 2);
        EXPECT_EQ(same, compared);
        FreeWindows();
    }
}

TEST(WindowPictureTest, AScreenRatioTakesTheNextScaleUpFittedToIt)
{
    const struct {
        qreal Ratio;
        int Scale;
    } scales[] = {{0.5, 1}, {1, 1}, {1.0004, 1}, {1.25, 2}, {1.5, 2}, {2, 2}, {2.5, 3}, {3, 3}, {4, 3}};
    for (const auto& c : scales)
        EXPECT_EQ(WindowPictureScale(c.Ratio), c.Scale) << c.Ratio;

    const QPixmap fitted = WindowPicture("start/play.png", 1.5);
    EXPECT_EQ(fitted.devicePixelRatio(), 1.5);
    EXPECT_EQ(fitted.size(), QSize(278, 62));
    // A picture drawn only at scale 1 comes at scale 1, for the window system to enlarge.
    const QPixmap symbol = WindowPicture("sound/sound.png", 2);
    EXPECT_EQ(symbol.devicePixelRatio(), 1.0);
    EXPECT_EQ(symbol.size(), QSize(41, 33));
    EXPECT_TRUE(WindowPicture("start/nothing.png", 2).isNull());
}

}  // namespace
