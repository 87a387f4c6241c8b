// The picture archive the data tool leaves in the build folder: after unscrambling it holds every
// index and name the game asks for, at the sizes the game's boxes, masks and panels rely on.
#include "Collections.h"
#include "Decoder.h"
#include "GameField.h"
#include "Weapon.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<TPictureItem> LoadArchive(int32_t scale)
{
    const QByteArray folder = qgetenv("SKITTERS_DATA");
    QFile file(folder.isEmpty() ? QStringLiteral("graphic.trk") : QString::fromLocal8Bit(folder) + "/graphic.trk");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    Decoder::Decode(data, static_cast<size_t>(bytes.size()));
    return DecodePictureCollection(data, static_cast<size_t>(bytes.size()), scale);
}

class PicturesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Items = new std::vector<TPictureItem>(LoadArchive(1));
        for (const TPictureItem& item : *Items)
            if (!item.Name.empty())
                Named[item.Name] = &item;
        for (int32_t scale = 2; scale <= MaxPictureScale; ++scale)
            ScaledItems[scale - 2] = new std::vector<TPictureItem>(LoadArchive(scale));
    }
    static void TearDownTestSuite()
    {
        Named.clear();
        delete Items;
        Items = nullptr;
        for (auto*& items : ScaledItems) {
            delete items;
            items = nullptr;
        }
    }

    void SetUp() override { ASSERT_GT(Items->size(), static_cast<size_t>(PictureCount - 1)) << "graphic.trk is missing or holds too few pictures"; }

    static const QImage& At(int index) { return (*Items)[static_cast<size_t>(index)].Picture; }
    static const TPictureItem& ByName(const std::string& name)
    {
        const auto found = Named.find(name);
        if (found == Named.end())
            throw std::runtime_error("no picture named " + name);
        return *found->second;
    }

    static inline std::vector<TPictureItem>* Items = nullptr;
    // The archive read for scale 2 and 3.
    static inline std::array<std::vector<TPictureItem>*, MaxPictureScale - 1> ScaledItems{};
    static inline std::map<std::string, const TPictureItem*> Named;
};

// Every index the game draws, by what it shows.
TEST_F(PicturesTest, NamedPicturesFollowTheIndexedOnes)
{
    std::vector<std::string> names;
    for (size_t i = PictureCount; i < Items->size(); ++i)
        names.push_back((*Items)[i].Name);
    std::vector<std::string> expected;
    for (const TMask& mask : AllMasks)
        expected.push_back(mask.Name);
    expected.insert(expected.end(), std::begin(NamedPictures), std::end(NamedPictures));
    EXPECT_EQ(names, expected);
}

TEST_F(PicturesTest, UsedPicturesAreDrawnWithTheirOwnTransparency)
{
    std::vector<int> used;
    for (const TPictureRange& range : AllPictures)
        for (int index = range.First; index <= range.Last; ++index)
            used.push_back(index);
    for (int index : used) {
        const TPictureItem& item = (*Items)[static_cast<size_t>(index)];
        SCOPED_TRACE(index);
        EXPECT_EQ(item.PatternWidth, 0);
        EXPECT_EQ(item.PatternHeight, 0);
        EXPECT_TRUE(item.Transparent);
        EXPECT_EQ(item.TransparentColor, 0xFF00FFu);
        const QImage& picture = item.Picture;
        int visible = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                visible += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(visible, picture.width() * picture.height() / 20) << "nearly blank";
        // Clear corners keep the picture's box from showing, also when it is drawn rotated.
        const int right = picture.width() - 1, bottom = picture.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
    }
}

TEST_F(PicturesTest, MasksAreSingleWhitePatternsAtEveryScale)
{
    for (const TMask& each : AllMasks) {
        const char* name = each.Name;
        SCOPED_TRACE(name);
        const TPictureItem& mask = ByName(name);
        EXPECT_EQ(mask.PatternWidth, 0);
        EXPECT_EQ(mask.PatternHeight, 0);
        EXPECT_TRUE(mask.Transparent);
        EXPECT_EQ(mask.TransparentColor, 0xFFFFFFu);
        const size_t at = static_cast<size_t>(&mask - Items->data());
        for (int32_t scale = 1; scale <= MaxPictureScale; ++scale) {
            const QImage& picture = scale == 1 ? mask.Picture : (*ScaledItems[scale - 2])[at].AtScale(scale);
            bool white = !picture.isNull();
            for (int y = 0; y < picture.height() && white; ++y)
                for (int x = 0; x < picture.width() && white; ++x)
                    white = picture.pixel(x, y) == 0xFFFFFFFFu;
            EXPECT_TRUE(white) << "scale " << scale;
        }
    }
}

// The mean of every scale x scale block of a picture, by premultiplied channel: the picture as a
// screen of scale 1 would show it.
QImage Shrunk(const QImage& picture, int scale)
{
    QImage small(picture.width() / scale, picture.height() / scale, QImage::Format_ARGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = picture.pixel(x * scale + dx, y * scale + dy);
                    const int a = qAlpha(p);
                    sum[0] += a;
                    sum[1] += qRed(p) * a / 255;
                    sum[2] += qGreen(p) * a / 255;
                    sum[3] += qBlue(p) * a / 255;
                }
            const int n = scale * scale;
            small.setPixel(x, y, qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n));
        }
    return small;
}

// Every picture at scales 2 and 3 is drawn from the same paths: exactly that many times the size,
// with the same transparency, and shrunk back it shows what the 1x picture shows, in place.
TEST_F(PicturesTest, EveryPictureAtALargerScaleIsTheSamePictureThatManyTimesAsLarge)
{
    for (int32_t scale = 2; scale <= MaxPictureScale; ++scale) {
        const std::vector<TPictureItem>& scaled = *ScaledItems[scale - 2];
        ASSERT_EQ(scaled.size(), Items->size());
        for (size_t i = 0; i < Items->size(); ++i) {
            const TPictureItem& item = (*Items)[i];
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", picture " << i << " " << item.Name);
            const QImage& large = scaled[i].AtScale(scale);
            ASSERT_EQ(large.size(), item.Picture.size() * scale);
            EXPECT_EQ(scaled[i].Transparent, item.Transparent);
            EXPECT_EQ(scaled[i].TransparentColor, item.TransparentColor);
            const QImage small = Shrunk(large, scale);
            const QImage premultiplied = Shrunk(item.Picture, 1);
            double difference = 0;
            for (int y = 0; y < small.height(); ++y)
                for (int x = 0; x < small.width(); ++x) {
                    const QRgb a = small.pixel(x, y), b = premultiplied.pixel(x, y);
                    difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b)) +
                                  std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                }
            // A picture moved by a pixel or drawn at another size differs by far more.
            EXPECT_LT(difference / (4.0 * small.width() * small.height()), 3.0);
        }
    }
}

// A weapon's frames are drawn into its mask at the mask's corner: equal sizes keep the hit area
// true, and the mask must fit the weapon's background box.
struct TWeaponCase {
    const char* Mask;
    int MaskWidth, MaskHeight;
    int BoxWidth, BoxHeight;
    TPictureRange Frames;
};

const TWeaponCase Weapons[] = {
    {Masks::Newspaper.Name, 66, 126, 66, 126, Pictures::NewspaperFrames},
    {Masks::Swatter.Name, 38, 97, 38, 97, Pictures::SprayFrames},
    {Masks::Swatter.Name, 38, 97, 38, 97, Pictures::SwatterFrames},
    {Masks::Hammer.Name, 32, 74, 32, 74, Pictures::HammerFrames},
    {Masks::Pistol.Name, 62, 118, 62, 128, Pictures::PistolFrame},
    {Masks::Grenade.Name, 46, 71, 46, 71, Pictures::GrenadeFrame},
    {Masks::RedButton.Name, 96, 71, 96, 71, Pictures::RedButtonFrames},
    {Masks::Explosion.Name, 206, 172, 206, 172, Pictures::ExplosionFrames},
    {Masks::Gas.Name, 113, 112, 113, 112, Pictures::GasCloud},
};

TEST_F(PicturesTest, WeaponFramesHaveTheirMaskSizeWithinTheirBox)
{
    for (const TWeaponCase& weapon : Weapons) {
        const QSize mask = ByName(weapon.Mask).Picture.size();
        EXPECT_EQ(mask, QSize(weapon.MaskWidth, weapon.MaskHeight)) << weapon.Mask;
        EXPECT_LE(mask.width(), weapon.BoxWidth) << weapon.Mask;
        EXPECT_LE(mask.height(), weapon.BoxHeight) << weapon.Mask;
        for (int index = weapon.Frames.First; index <= weapon.Frames.Last; ++index)
            EXPECT_EQ(At(index).size(), mask) << "frame " << index;
    }
}

// An insect is drawn rotated inside a square of BgSize: a frame whose diagonal is longer leaves
// trails. Every frame is drawn into the kind's mask, which is as large as the largest of them.
struct TInsectCase {
    const char* Kind;
    TInsectKind Insect;  // its mask, walking and flying frames and death picture
    int BgSize;
};

const TInsectCase Insects[] = {
    {"fly", TInsectKind::Fly, 52},
    {"green fly", TInsectKind::GreenFly, 56},
    {"blue fly", TInsectKind::BlueFly, 71},
    {"jumping insect", TInsectKind::JumpIns, 71},
    {"ant", TInsectKind::Ant, 36},
    {"bug", TInsectKind::Gbug, 27},
    {"Colorado beetle", TInsectKind::Colorado, 39},
    {"cockroach", TInsectKind::Cockroach, 81},
};

TEST_F(PicturesTest, InsectFramesFitTheirSquareAndTheirMask)
{
    std::map<std::string, QSize> largest;
    for (const TInsectCase& insect : Insects) {
        SCOPED_TRACE(insect.Kind);
        const TInsectData& data = DataOf(insect.Insect);
        const QSize mask = ByName(data.Mask).Picture.size();
        std::vector<int> frames{data.Death.First};
        for (const TPictureRange& range : {data.Walk, data.Wings})
            for (int index = range.First; index <= range.Last && range != NoWings; ++index)
                frames.push_back(index);
        for (int index : frames) {
            const QSize size = At(index).size();
            EXPECT_LE(std::hypot(size.width(), size.height()), insect.BgSize) << "frame " << index;
            if (index == data.Death.First)
                continue;
            EXPECT_LE(size.width(), mask.width()) << "frame " << index;
            EXPECT_LE(size.height(), mask.height()) << "frame " << index;
            largest[data.Mask] = largest[data.Mask].expandedTo(size);
        }
    }
    for (const auto& [mask, size] : largest)
        EXPECT_EQ(ByName(mask).Picture.size(), size) << mask << " is larger than any frame drawn into it";
}

// Pictures whose size another part of the screen depends on.
struct TSizeCase {
    const char* What;
    int First, Last;
    int Width, Height;  // 0: the size of the range's first picture
    bool AtMost;
};

const TSizeCase Sizes[] = {
    {"score digits and minus", Pictures::Digits.First, Pictures::Minus.Last, 0, 0, false},
    {"weapon banners", Pictures::SwatterBanner.First, Pictures::RedButtonBanner.Last, 0, 0, false},
    {"newspaper icon", Pictures::NewspaperIcon.First, Pictures::NewspaperIcon.Last, 33, 63, false},
    {"spray icon", Pictures::SprayIcon.First, Pictures::SprayIcon.Last, 16, 41, false},
    {"swatter icon", Pictures::SwatterIcon.First, Pictures::SwatterIcon.Last, 30, 37, false},
    {"hammer icon", Pictures::HammerIcon.First, Pictures::HammerIcon.Last, 32, 31, false},
    {"pistol icon", Pictures::PistolIcon.First, Pictures::PistolIcon.Last, 41, 26, false},
    {"grenade and explosion icon", Pictures::GrenadeIcon.First, Pictures::GrenadeIcon.Last, 20, 31, false},
    {"red button icon", Pictures::RedButtonIcon.First, Pictures::RedButtonIcon.Last, 48, 35, false},
    {"sight", Pictures::Sight.First, Pictures::Sight.Last, 21, 26, true},
};

TEST_F(PicturesTest, PanelPicturesHaveTheirSizes)
{
    for (const TSizeCase& c : Sizes) {
        SCOPED_TRACE(c.What);
        const QSize expected = c.Width == 0 ? At(c.First).size() : QSize(c.Width, c.Height);
        for (int index = c.First; index <= c.Last; ++index) {
            const QSize size = At(index).size();
            if (c.AtMost) {
                EXPECT_LE(size.width(), expected.width()) << index;
                EXPECT_LE(size.height(), expected.height()) << index;
            } else
                EXPECT_EQ(size, expected) << index;
        }
    }
    // The digits must be large enough to read.
    EXPECT_GE(At(Pictures::Digits.First).height(), 16);
}

// An icon is drawn at the screen's corner and painted over with the icon background of its
// weapon; a larger icon leaves its rim on the screen when another weapon takes over.
TEST_F(PicturesTest, EveryWeaponIconFitsItsWeaponsIconBox)
{
    for (uint8_t kind = 0; kind <= 7; ++kind) {
        const TWeaponData& row = WeaponData[kind];
        const QSize icon = At(row.Icon.First).size();
        EXPECT_LE(icon.width(), row.IconBox.Width) << "kind " << int(kind) << ", picture " << row.Icon.First;
        EXPECT_LE(icon.height(), row.IconBox.Height) << "kind " << int(kind) << ", picture " << row.Icon.First;
    }
}

// The pause banner stands where the weapon banners do, as high and no wider.
TEST_F(PicturesTest, PauseBannerFitsTheWeaponBannersPlace)
{
    const TPictureItem& pause = ByName(PausePicture);
    EXPECT_TRUE(pause.Transparent);
    EXPECT_EQ(pause.Picture.height(), At(27).height());
    EXPECT_LE(pause.Picture.width(), At(27).width());
    int opaque = 0;
    for (int y = 0; y < pause.Picture.height(); ++y)
        for (int x = 0; x < pause.Picture.width(); ++x)
            opaque += qAlpha(pause.Picture.pixel(x, y)) > 128;
    EXPECT_GT(opaque, pause.Picture.width() * pause.Picture.height() / 2) << "the banner is drawn";
}

TEST_F(PicturesTest, BulletHoleFitsTheSightBox)
{
    const TPictureItem& bullet = ByName(BulletPicture);
    EXPECT_TRUE(bullet.Transparent);
    EXPECT_EQ(bullet.TransparentColor, 0xFF00FFu);
    EXPECT_GT(bullet.Picture.width(), 0);
    EXPECT_LE(bullet.Picture.width(), 21);
    EXPECT_LE(bullet.Picture.height(), 26);
}

}  // namespace
