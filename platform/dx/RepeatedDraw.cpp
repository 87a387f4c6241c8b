#include "RepeatedDraw.h"

#include "DXImageList.h"
#include "DirectDrawSurface.h"

namespace {

// Which of the draws a key is of.
enum : int32_t { Rotated = 1, Stretched = 2 };

}  // namespace

void TRepeatedDraw::DrawRotateAlpha(TDirectDrawSurface& dest, const TPictureCollectionItem& item, int32_t centerX,
                                    int32_t centerY, int32_t width, int32_t height, int32_t pattern, double ratioX,
                                    double ratioY, int32_t angle, int32_t alpha)
{
    const TDirectDrawSurface& picture = item.PatternSurface(pattern, dest.Scale());
    const TKey key{&item,
                   item.Version(),
                   dest.Scale(),
                   dest.RotateBox(centerX, centerY, width, height, picture, ratioX, ratioY, angle, alpha),
                   {Rotated, static_cast<double>(centerX), static_cast<double>(centerY), static_cast<double>(width),
                    static_cast<double>(height), static_cast<double>(pattern), ratioX, ratioY,
                    static_cast<double>(angle), static_cast<double>(alpha)}};
    Run(dest, key, [&] {
        item.DrawRotateAlpha(dest, centerX, centerY, width, height, pattern, ratioX, ratioY, angle, alpha);
    });
}

void TRepeatedDraw::StretchDrawAlpha(TDirectDrawSurface& dest, const TPictureCollectionItem& item,
                                     const QRect& destRect, int32_t pattern, int32_t alpha)
{
    const TDirectDrawSurface& picture = item.PatternSurface(pattern, dest.Scale());
    const TKey key{&item,
                   item.Version(),
                   dest.Scale(),
                   dest.StretchBox(destRect, picture, alpha),
                   {Stretched, static_cast<double>(destRect.x()), static_cast<double>(destRect.y()),
                    static_cast<double>(destRect.width()), static_cast<double>(destRect.height()),
                    static_cast<double>(pattern), static_cast<double>(alpha)}};
    Run(dest, key, [&] { item.StretchDrawAlpha(dest, destRect, pattern, alpha); });
}

void TRepeatedDraw::Run(TDirectDrawSurface& dest, const TKey& key, const std::function<void()>& draw)
{
    if (key.Box.isEmpty()) {
        // It draws nothing.
        draw();
        return;
    }
    if (FKept && key == FKey && dest.HoldsDevice(key.Box, FFound)) {
        dest.WriteDevice(key.Box, FLeft);
        ++FRepeats;
        return;
    }
    dest.ReadDevice(key.Box, FFound);
    draw();
    dest.ReadDevice(key.Box, FLeft);
    FKey = key;
    FKept = true;
}
