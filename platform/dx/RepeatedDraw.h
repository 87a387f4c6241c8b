// A draw the game does again every tick, mostly onto the very pixels it left there the tick before
// (the weapon standing still, its icon, the score): it keeps the pixels it found under its box and
// those it left, and when the same draw of the same picture finds the same pixels again it puts
// back what it left instead of drawing: the same pixels, and the same box noted on the target.
#pragma once

#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDirectDrawSurface;
class TPictureCollectionItem;

class TRepeatedDraw {
public:
    // The picture collection item's draws of the same names (DXImageList.h).
    void DrawRotate(TDirectDrawSurface& dest, const TPictureCollectionItem& item, int32_t centerX, int32_t centerY,
                    int32_t width, int32_t height, int32_t pattern, double ratioX, double ratioY, int32_t angle)
    {
        DrawRotateAlpha(dest, item, centerX, centerY, width, height, pattern, ratioX, ratioY, angle, 255);
    }
    void DrawRotateAlpha(TDirectDrawSurface& dest, const TPictureCollectionItem& item, int32_t centerX,
                         int32_t centerY, int32_t width, int32_t height, int32_t pattern, double ratioX,
                         double ratioY, int32_t angle, int32_t alpha);
    void StretchDrawAlpha(TDirectDrawSurface& dest, const TPictureCollectionItem& item, const QRect& destRect,
                          int32_t pattern, int32_t alpha);
    // The draws put back rather than drawn so far.
    int64_t Repeats() const { return FRepeats; }

private:
    // All that decides a draw's pixels but those under its box.
    struct TKey {
        const TPictureCollectionItem* Item = nullptr;
        uint64_t Version = 0;
        int32_t Scale = 0;
        QRect Box;
        std::array<double, 10> Values{};
        bool operator==(const TKey&) const = default;
    };
    // draw: the draw itself, which changes no pixel outside key.Box and notes key.Box on dest.
    void Run(TDirectDrawSurface& dest, const TKey& key, const std::function<void()>& draw);

    bool FKept = false;  // FKey, FFound and FLeft hold the last draw
    TKey FKey;
    std::vector<uint32_t> FFound;  // under the box before the draw
    std::vector<uint32_t> FLeft;   // after it
    int64_t FRepeats = 0;
};
