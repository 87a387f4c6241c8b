// The picture collection of "graphic.trk": the indexed pictures, then the masks, the bullet hole and the
// pause banner.
#include "Catalogue.h"
#include "MakeData.h"
#include "PictureKit.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr uint32_t Magenta = 0xFF00FF;
constexpr uint32_t White = 0xFFFFFF;

bool Catalogued(int index)
{
    return std::any_of(std::begin(AllPictures), std::end(AllPictures),
                       [index](const TPictureRange& range) { return range.Contains(index); });
}

// An insect mask is as large as the largest frame drawn into it: the walking frames and wing
// strokes of every kind that has it.
QSize InsectMaskSize(const char* mask, const std::vector<TPictureItem>& items)
{
    QSize size;
    for (const TInsectData& kind : InsectData) {
        if (std::string_view(kind.Mask) != mask)
            continue;
        for (const TPictureRange& frames : {kind.Walk, kind.Wings}) {
            if (frames == NoWings)
                continue;
            for (int index = frames.First; index <= frames.Last; ++index)
                size = size.expandedTo(items[static_cast<size_t>(index)].Picture.size());
        }
    }
    return size;
}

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
    for (const auto& [index, picture] : all)
        if (!Catalogued(index))
            throw std::logic_error("picture " + std::to_string(index) + " is drawn but not in the catalogue");
    for (int index = 0; index < PictureCount; ++index) {
        const auto found = all.find(index);
        if (found != all.end()) {
            items.push_back(Drawn("", found->second));
            continue;
        }
        if (Catalogued(index))
            throw std::logic_error("picture " + std::to_string(index) + " is in the catalogue but not drawn");
        // Indices the game never asks for keep their places with a single clear pixel.
        QImage unused(scale, scale, QImage::Format_ARGB32);
        unused.fill(Qt::transparent);
        items.push_back(Drawn("", unused));
    }

    // A weapon mask has the size the catalogue gives it; the frames drawn into it are made the same size.
    for (const TMask& mask : AllMasks) {
        const QSize size = mask.Width > 0 ? QSize(mask.Width, mask.Height) * scale : InsectMaskSize(mask.Name, items);
        items.push_back(Mask(mask.Name, size.width(), size.height()));
    }
    items.push_back(Drawn(BulletPicture, MakeBulletHole()));
    items.push_back(Drawn(PausePicture, MakePauseBanner(TLanguage::Russian)));

    for (const auto& [index, picture] : MakeWordPictures(weapons, TLanguage::English))
        sets.English.push_back(Drawn(std::to_string(index), picture));
    sets.English.push_back(Drawn(PausePicture, MakePauseBanner(TLanguage::English)));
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
