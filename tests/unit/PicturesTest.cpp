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

    void SetUp() override { ASSERT_GT(Items->size(), 135u) << "graphic.trk is missing or holds too few pictures"; }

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
const std::pair<int, int> kUsedRanges[] = {
    {0, 8}, {10, 13}, {15, 32}, {35, 36}, {38, 40}, {42, 44}, {46, 50}, {52, 56}, {58, 65},
    {68, 83}, {85, 93}, {95, 101}, {103, 104}, {106, 112}, {114, 120}, {122, 125}, {127, 135},
};

const char* const kMaskNames[] = {
    "whitefly", "whitejump", "whiteant", "whitegbug", "whitecolor", "whiteskt", "white66x126",
    "WhiteTerm", "whitehammer", "white206x172", "white62x118", "white46x71", "whitered", "WhiteGas",
};

TEST_F(PicturesTest, NamedPicturesFollowTheIndexedOnes)
{
    std::vector<std::string> names;
    for (size_t i = 136; i < Items->size(); ++i)
        names.push_back((*Items)[i].Name);
    std::vector<std::string> expected(std::begin(kMaskNames), std::end(kMaskNames));
    expected.push_back("bullet");
    expected.push_back(PausePicture);
    EXPECT_EQ(names, expected);
}

TEST_F(PicturesTest, UsedPicturesAreDrawnWithTheirOwnTransparency)
{
    std::vector<int> used;
    for (const auto& [first, last] : kUsedRanges)
        for (int index = first; index <= last; ++index)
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
    for (const char* name : kMaskNames) {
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
    int First, Last;
};

const TWeaponCase kWeapons[] = {
    {"white66x126", 66, 126, 66, 126, 10, 13},   // rolled newspaper
    {"WhiteTerm", 38, 97, 38, 97, 58, 59},       // insecticide spray
    {"WhiteTerm", 38, 97, 38, 97, 52, 55},       // fly swatter
    {"whitehammer", 32, 74, 32, 74, 46, 49},
    {"white62x118", 62, 118, 62, 128, 35, 35},   // pistol
    {"white46x71", 46, 71, 46, 71, 38, 38},      // grenade
    {"whitered", 96, 71, 96, 71, 122, 124},      // red button
    {"white206x172", 206, 172, 206, 172, 42, 44},  // explosion
    {"WhiteGas", 113, 112, 113, 112, 61, 65},    // gas cloud
};

TEST_F(PicturesTest, WeaponFramesHaveTheirMaskSizeWithinTheirBox)
{
    for (const TWeaponCase& weapon : kWeapons) {
        const QSize mask = ByName(weapon.Mask).Picture.size();
        EXPECT_EQ(mask, QSize(weapon.MaskWidth, weapon.MaskHeight)) << weapon.Mask;
        EXPECT_LE(mask.width(), weapon.BoxWidth) << weapon.Mask;
        EXPECT_LE(mask.height(), weapon.BoxHeight) << weapon.Mask;
        for (int index = weapon.First; index <= weapon.Last; ++index)
            EXPECT_EQ(At(index).size(), mask) << "frame " << index;
    }
}

// An insect is drawn rotated inside a square of BgSize: a frame whose diagonal is longer leaves
// trails. Every frame is drawn into the kind's mask, which is as large as the largest of them.
struct TInsectCase {
    const char* Kind;
    const char* Mask;
    int BgSize;
    int First, Last;  // walking and flying frames
    int Death;
};

const TInsectCase kInsects[] = {
    {"fly", "whitefly", 52, 0, 8, 128},
    {"green fly", "whitefly", 56, 68, 76, 130},
    {"blue fly", "whitefly", 71, 85, 93, 131},
    {"jumping insect", "whitejump", 71, 103, 104, 133},
    {"ant", "whiteant", 36, 77, 83, 129},
    {"bug", "whitegbug", 27, 95, 101, 132},
    {"Colorado beetle", "whitecolor", 39, 106, 112, 134},
    {"cockroach", "whiteskt", 81, 114, 120, 135},
};

TEST_F(PicturesTest, InsectFramesFitTheirSquareAndTheirMask)
{
    std::map<std::string, QSize> largest;
    for (const TInsectCase& insect : kInsects) {
        SCOPED_TRACE(insect.Kind);
        const QSize mask = ByName(insect.Mask).Picture.size();
        std::vector<int> frames{insect.Death};
        for (int index = insect.First; index <= insect.Last; ++index)
            frames.push_back(index);
        for (int index : frames) {
            const QSize size = At(index).size();
            EXPECT_LE(std::hypot(size.width(), size.height()), insect.BgSize) << "frame " << index;
            if (index == insect.Death)
                continue;
            EXPECT_LE(size.width(), mask.width()) << "frame " << index;
            EXPECT_LE(size.height(), mask.height()) << "frame " << index;
            largest[insect.Mask] = largest[insect.Mask].expandedTo(size);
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

const TSizeCase kSizes[] = {
    {"score digits and minus", 16, 26, 0, 0, false},
    {"weapon banners", 27, 32, 0, 0, false},
    {"newspaper icon", 15, 15, 33, 63, false},
    {"spray icon", 60, 60, 16, 41, false},
    {"swatter icon", 56, 56, 30, 37, false},
    {"hammer icon", 50, 50, 32, 31, false},
    {"pistol icon", 39, 39, 41, 26, false},
    {"grenade and explosion icon", 40, 40, 20, 31, false},
    {"red button icon", 125, 125, 48, 35, false},
    {"sight", 36, 36, 21, 26, true},
};

TEST_F(PicturesTest, PanelPicturesHaveTheirSizes)
{
    for (const TSizeCase& c : kSizes) {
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
    EXPECT_GE(At(16).height(), 16);
}

// An icon is drawn at the screen's corner and painted over with the icon background of its
// weapon; a larger icon leaves its rim on the screen when another weapon takes over.
TEST_F(PicturesTest, EveryWeaponIconFitsItsWeaponsIconBox)
{
    for (uint8_t kind = 0; kind <= 7; ++kind) {
        const TWeaponRow& row = WeaponRow(kind);
        const QSize icon = At(row.IconPicture).size();
        EXPECT_LE(icon.width(), row.IconWidth) << "kind " << int(kind) << ", picture " << row.IconPicture;
        EXPECT_LE(icon.height(), row.IconHeight) << "kind " << int(kind) << ", picture " << row.IconPicture;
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
    const TPictureItem& bullet = ByName("bullet");
    EXPECT_TRUE(bullet.Transparent);
    EXPECT_EQ(bullet.TransparentColor, 0xFF00FFu);
    EXPECT_GT(bullet.Picture.width(), 0);
    EXPECT_LE(bullet.Picture.width(), 21);
    EXPECT_LE(bullet.Picture.height(), 26);
}

}  // namespace
