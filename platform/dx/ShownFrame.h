// What the window shows: a copy of the back surface as the last flip handed it over. A tick
// restores and redraws boxes whose pixels mostly come out as they were (a weapon standing still,
// the icon, the score, the unchanged parts of a crawling insect's box); held against this copy,
// the boxes a tick touched shrink to the pixels that really differ, so the window system is
// handed only those.
#pragma once

#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

class TDirectDrawSurface;

class TShownFrame {
public:
    // The boxes handed over cover at most this many times the pixels that changed, as the
    // fraction Numerator / Denominator.
    static constexpr int64_t WasteNumerator = 3;
    static constexpr int64_t WasteDenominator = 2;

    // The part of `touched` (device pixels) whose pixels on `frame` differ from the copy, as boxes
    // covering at most WasteNumerator / WasteDenominator times the pixels that differ; the copy
    // then holds the frame as shown. A copy of another size, or one that follows no longer,
    // cannot tell: it is taken anew and all of `touched` is handed over.
    QRegion Changes(const TDirectDrawSurface& frame, const QRegion& touched);
    // The whole frame was handed over without a look at the copy (the grey fade flips the whole
    // screen at the display's pace): the copy is taken again at the next look.
    void Forget() { FFollows = false; }
    // The whole frame as it is now is shown.
    void Take(const TDirectDrawSurface& frame);

private:
    // One box being grown downwards, with the count of its pixels that differ; whether the row
    // under way grew it.
    struct TGrowing {
        QRect Box;
        int64_t Differ = 0;
        bool Grown = false;
    };
    // One row's run of differing pixels, with near runs joined.
    struct TRun {
        int32_t Left, Right;
        int64_t Differ;
    };
    // The runs of one row within [left, right], appended to FRuns; the copy's row takes the frame's.
    void ScanRow(const uint32_t* now, int32_t y, int32_t left, int32_t right);
    // Grows the boxes of the rows above by this row's runs; boxes no run grew are done.
    void GrowBoxes(int32_t y, std::vector<QRect>& done);

    std::vector<uint32_t> FPixels;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FFollows = false;
    std::vector<TRun> FRuns;        // of the row under way
    std::vector<TGrowing> FGrowing;  // reaching down to the row above, by their left edges
    std::vector<TGrowing> FNext;
};
