// A draw the game does again every tick, mostly onto the very pixels it left there the tick before
// (the weapon standing still, its icon, the score): it keeps the pixels it found under its box and
// those it left, and when the same draw of the same picture finds the same pixels again it puts
// back what it left instead of drawing: the same pixels, and the same box noted on the target.
//
// A draw over a background box of its own (the weapon, its icon, a score digit) also takes the
// tick's other two steps, the background painted back and saved again. Then, while the draw stays
// the same and nothing else reads or writes into that box, none of the three touches a pixel: the
// box keeps what it shows (the holds of DirectDrawSurface.h), and the window is handed nothing.
#pragma once

#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDirectDrawSurface;
class TPictureCollectionItem;

// Whether a background's restore may wait for what comes after it. Only the restores at the start of
// the field's tick may: the tick's flip does every one still waiting.
enum class TRestore { Now, MayWait };

class TRepeatedDraw {
public:
    TRepeatedDraw();
    TRepeatedDraw(const TRepeatedDraw&) = delete;
    TRepeatedDraw& operator=(const TRepeatedDraw&) = delete;

    // The background's restore at corner (logical) on dest, and its save there after the move.
    void Restore(TDirectDrawSurface& dest, QPoint corner, const TDirectDrawSurface& background, TRestore when);
    void Save(TDirectDrawSurface& dest, QPoint corner, TDirectDrawSurface& background);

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
    // The draws put back or kept rather than drawn so far.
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

    const uint64_t FId;  // its holds on a surface
    // The background saved for this tick's draw, and where; none before the save or after the draw.
    TDirectDrawSurface* FBackground = nullptr;
    QPoint FCorner;
    bool FKept = false;  // FKey, FFound and FLeft hold the last draw
    TKey FKey;
    std::vector<uint32_t> FFound;  // under the box before the draw
    std::vector<uint32_t> FLeft;   // after it
    int64_t FRepeats = 0;
};
