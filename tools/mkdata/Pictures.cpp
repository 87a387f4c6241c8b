// The picture collection of "graphic.trk": the indexed pictures, then the masks, the bullet hole and the
// pause banner.
#include "MakeData.h"
#include "PictureKit.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

constexpr int PictureCount = 136;  // indices 0 .. 135
constexpr uint32_t Magenta = 0xFF00FF;
constexpr uint32_t White = 0xFFFFFF;

// An insect mask is as large as the largest frame drawn into it.
struct TInsectMask {
    const char* Name;
    std::initializer_list<int> Frames;  // first and last index of each frame range drawn into it
};

const TInsectMask InsectMasks[] = {
    {"whitefly", {0, 8, 68, 76, 85, 93}},
    {"whitejump", {103, 104}},
    {"whiteant", {77, 83}},
    {"whitegbug", {95, 101}},
    {"whitecolor", {106, 112}},
    {"whiteskt", {114, 120}},
};

// A weapon mask has the size its name gives; the frames drawn into it are made the same size.
struct TFixedMask {
    const char* Name;
    int Width;
    int Height;
};

constexpr TFixedMask FixedMasks[] = {
    {"white66x126", 66, 126}, {"WhiteTerm", 38, 97},    {"whitehammer", 32, 74}, {"white206x172", 206, 172},
    {"white62x118", 62, 118}, {"white46x71", 46, 71},   {"whitered", 96, 71},    {"WhiteGas", 113, 112},
};

TPictureItem Drawn(std::string name, QImage picture)
{
    TPictureItem item;
    item.Name = std::move(name);
    item.Transparent = true;
    item.TransparentColor = Magenta;
    item.Picture = picture.convertToFormat(QImage::Format_ARGB32);
    return item;
}

// A mask of w x h pixels of the scale being drawn.
TPictureItem Mask(std::string name, int w, int h)
{
    TPictureItem item;
    item.Name = std::move(name);
    item.Transparent = true;
    item.TransparentColor = White;
    item.Picture = QImage(w, h, QImage::Format_ARGB32);
    item.Picture.fill(qRgba(255, 255, 255, 255));
    return item;
}

// Every picture drawn at the scale in force (Art::DrawScale).
TPictureSets MakePicturesAtScale()
{
    const int scale = Art::DrawScale();
    TPictureMap all = MakeInsectPictures();
    const TPictureMap weapons = MakeWeaponPictures();
    all.insert(weapons.begin(), weapons.end());
    const TPictureMap panel = MakePanelPictures(weapons);
    all.insert(panel.begin(), panel.end());

    TPictureSets sets;
    std::vector<TPictureItem>& items = sets.Pictures;
    for (int index = 0; index < PictureCount; ++index) {
        const auto found = all.find(index);
        if (found != all.end()) {
            items.push_back(Drawn("", found->second));
            continue;
        }
        // Indices the game never asks for keep their places with a single clear pixel.
        QImage unused(scale, scale, QImage::Format_ARGB32);
        unused.fill(Qt::transparent);
        items.push_back(Drawn("", unused));
    }

    for (const TInsectMask& mask : InsectMasks) {
        int w = 0, h = 0;
        const int* bounds = mask.Frames.begin();
        for (size_t i = 0; i + 1 < mask.Frames.size(); i += 2)
            for (int index = bounds[i]; index <= bounds[i + 1]; ++index) {
                w = std::max(w, items[index].Picture.width());
                h = std::max(h, items[index].Picture.height());
            }
        items.push_back(Mask(mask.Name, w, h));
    }
    for (const TFixedMask& mask : FixedMasks)
        items.push_back(Mask(mask.Name, mask.Width * scale, mask.Height * scale));
    items.push_back(Drawn("bullet", MakeBulletHole()));
    items.push_back(Drawn("pause", MakePauseBanner()));

    for (const auto& [index, picture] : MakeWordPictures(weapons, TLanguage::English))
        sets.English.push_back(Drawn(std::to_string(index), picture));
    return sets;
}

// The pictures drawn for scale 2 and 3 go beside those of scale 1.
void AddScaled(std::vector<TPictureItem>& items, std::vector<TPictureItem>& scaled, int scale)
{
    for (size_t i = 0; i < items.size(); ++i)
        items[i].Scaled[static_cast<size_t>(scale - 2)] = std::move(scaled[i].Picture);
}

}  // namespace

TPictureSets MakePictures()
{
    TPictureSets sets = MakePicturesAtScale();
    for (int scale = 2; scale <= MaxPictureScale; ++scale) {
        const Art::TDrawScale drawScale(scale);
        TPictureSets scaled = MakePicturesAtScale();
        AddScaled(sets.Pictures, scaled.Pictures, scale);
        AddScaled(sets.English, scaled.English, scale);
    }
    return sets;
}
