/*
 * Gets a repeated draw done by the cheapest of three ways: keeping what the target still shows,
 * writing back the pixels recorded last time, or drawing and recording the pixels before and
 * after. A tick calls Restore, Save and then a draw. Save leaves the background and its corner for
 * Run, which takes them and places a hold on the target if the draw changed nothing outside the
 * background's box. That hold is what lets the next tick's steps leave the pixels alone.
 */
#include "RepeatedDraw.h"

#include "DXImageList.h"
#include "DirectDrawSurface.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Which of the draws a key is of.
enum : int32_t { Rotated = 1, Stretched = 2 };

// Ids are never used twice: a hold left on a surface by a draw that is gone must not pass for a
// new draw's.
std::atomic<uint64_t> LastId{0};

// Whether the pixels of box found before a draw and left by it differ only inside `inside`.
bool ChangedOnlyWithin(const QRect& box, const std::vector<uint32_t>& found, const std::vector<uint32_t>& left,
                       const QRect& inside)
{
    const QRect within = box.intersected(inside);
    const auto same = [&](int32_t y, int32_t fromX, int32_t toX) {
        // Both vectors hold the box row by row without gaps: in a box 10 wide with its corner at
        // (5, 3), pixel (7, 4) is at 1 * 10 + 2 = 12.
        const size_t at = static_cast<size_t>(y - box.top()) * box.width() + (fromX - box.left());
        return std::equal(found.begin() + at, found.begin() + at + (toX - fromX), left.begin() + at);
    };
    for (int32_t y = box.top(); y <= box.bottom(); ++y) {
        // A row that misses the inner box is compared whole, any other only to the left and right
        // of it, where an empty range counts as equal.
        if (within.isEmpty() || y < within.top() || y > within.bottom()) {
            if (!same(y, box.left(), box.right() + 1))
                return false;
        } else if (!same(y, box.left(), within.left()) || !same(y, within.right() + 1, box.right() + 1))
            return false;
    }
    return true;
}

}  // namespace

TRepeatedDraw::TRepeatedDraw() : FId(++LastId) {}

void TRepeatedDraw::Restore(TDirectDrawSurface& dest, QPoint corner, const TDirectDrawSurface& background,
                            TRestore when)
{
    // A restore that may wait is left with the target under this draw's id; Save asks for it by
    // the same id, corner and background.
    if (when == TRestore::MayWait)
        dest.RestoreLater(FId, corner, background);
    else {
        dest.Settle(FId);
        dest.Draw(corner.x(), corner.y(), background);
    }
}

void TRepeatedDraw::Save(TDirectDrawSurface& dest, QPoint corner, TDirectDrawSurface& background)
{
    // Set even when the save below is skipped, since Run keeps or holds a box only with a
    // background at hand.
    FBackground = &background;
    FCorner = corner;
    // A restore still waiting there means the box holds nothing new: the background already has
    // what the save would read.
    if (dest.RestoreWaits(FId, corner, background))
        return;
    dest.Settle(FId);
    background.Draw(0, 0, QRect(corner, background.ClientRect().size()), dest);
}

void TRepeatedDraw::DrawRotateAlpha(TDirectDrawSurface& dest, const TPictureCollectionItem& item, int32_t centerX,
                                    int32_t centerY, int32_t width, int32_t height, int32_t pattern, double ratioX,
                                    double ratioY, int32_t angle, int32_t alpha)
{
    const TDirectDrawSurface& picture = item.PatternSurface(pattern, dest.Scale());
    // The leading tag keeps a stretched draw of equal numbers from matching, and the version and
    // scale make a changed picture or target scale miss.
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
    // Taken and cleared at once, so that one save serves one draw, even one that returns early.
    TDirectDrawSurface* const background = std::exchange(FBackground, nullptr);
    if (background != nullptr && FKept && key == FKey && !key.Box.isEmpty() && dest.Keep(FId, key.Box)) {
        ++FRepeats;
        return;
    }
    dest.Settle(FId);
    if (key.Box.isEmpty()) {
        // It draws nothing.
        draw();
        return;
    }
    // The same draw over the same pixels leaves the same result, so both records stay valid and
    // only FLeft is written.
    if (FKept && key == FKey && dest.HoldsDevice(key.Box, FFound)) {
        dest.WriteDevice(key.Box, FLeft);
        ++FRepeats;
    } else {
        dest.ReadDevice(key.Box, FFound);
        draw();
        dest.ReadDevice(key.Box, FLeft);
        FKey = key;
        FKept = true;
    }
    // Drawn again, the draw would blend anew over what it left outside the painted-back box.
    if (background != nullptr && ChangedOnlyWithin(key.Box, FFound, FLeft, dest.DeviceBox(FCorner, *background)))
        dest.Hold(FId, FCorner, *background, key.Box);
}
