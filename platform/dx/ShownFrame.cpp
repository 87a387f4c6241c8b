#include "ShownFrame.h"

#include "DirectDrawSurface.h"
#include "Regions.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether a box of `area` pixels of which `differ` differ wastes no more than is allowed.
bool WithinWaste(int64_t area, int64_t differ)
{
    return area * TShownFrame::WasteDenominator <= differ * TShownFrame::WasteNumerator;
}

int64_t Area(const QRect& box)
{
    return static_cast<int64_t>(box.width()) * box.height();
}

}  // namespace

QRegion TShownFrame::Changes(const TDirectDrawSurface& frame, const QRegion& touched)
{
    if (!FFollows || FWidth != frame.DeviceWidth() || FHeight != frame.DeviceHeight()) {
        Take(frame);
        return touched;
    }
    const uint32_t* now = frame.Bits();
    std::vector<QRect> done;
    FGrowing.clear();
    int32_t lastRow = -2;
    // The region's boxes come band by band, each band's boxes from left to right.
    for (auto band = touched.begin(); band != touched.end();) {
        auto bandEnd = band;
        while (bandEnd != touched.end() && bandEnd->top() == band->top())
            ++bandEnd;
        // Rows the region skips end every box.
        if (band->top() != lastRow + 1) {
            FRuns.clear();
            GrowBoxes(band->top(), done);
        }
        for (int32_t y = band->top(); y <= band->bottom(); ++y) {
            FRuns.clear();
            for (auto box = band; box != bandEnd; ++box)
                ScanRow(now, y, box->left(), box->right());
            GrowBoxes(y, done);
        }
        lastRow = band->bottom();
        band = bandEnd;
    }
    FRuns.clear();
    GrowBoxes(lastRow + 2, done);
    return Regions::JoinBoxes(done, QRect(0, 0, FWidth, FHeight));
}

void TShownFrame::Take(const TDirectDrawSurface& frame)
{
    FWidth = frame.DeviceWidth();
    FHeight = frame.DeviceHeight();
    FPixels.assign(frame.Bits(), frame.Bits() + static_cast<size_t>(FWidth) * FHeight);
    FFollows = true;
}

void TShownFrame::ScanRow(const uint32_t* now, int32_t y, int32_t left, int32_t right)
{
    const size_t row = static_cast<size_t>(y) * FWidth;
    const uint32_t* a = now + row;
    uint32_t* shown = FPixels.data() + row;
    const size_t bytes = static_cast<size_t>(right - left + 1) * 4;
    // A box redrawn as it was, the usual case, costs one comparison.
    if (std::memcmp(a + left, shown + left, bytes) == 0)
        return;
    for (int32_t x = left; x <= right;) {
        // The pixels that stayed, four at a time while they last.
        while (x + 3 <= right && std::memcmp(a + x, shown + x, 4 * sizeof(uint32_t)) == 0)
            x += 4;
        while (x <= right && a[x] == shown[x])
            ++x;
        if (x > right)
            break;
        const int32_t start = x;
        while (x <= right && a[x] != shown[x])
            ++x;
        const TRun run{start, x - 1, x - start};
        // A run near the one before joins it, when the pixels between cost less than a box of its own.
        if (!FRuns.empty() && WithinWaste(run.Right - FRuns.back().Left + 1, FRuns.back().Differ + run.Differ)) {
            FRuns.back().Right = run.Right;
            FRuns.back().Differ += run.Differ;
        } else
            FRuns.push_back(run);
    }
    std::memcpy(shown + left, a + left, bytes);
}

void TShownFrame::GrowBoxes(int32_t y, std::vector<QRect>& done)
{
    // Most rows of a tick's boxes come out as they were.
    if (FRuns.empty() && FGrowing.empty())
        return;
    FNext.clear();
    size_t first = 0;
    for (const TRun& run : FRuns) {
        const QRect row(run.Left, y, run.Right - run.Left + 1, 1);
        // The boxes are sorted by their left edges, the runs too: a box that ends left of this run
        // ends left of every later one.
        while (first < FGrowing.size() && FGrowing[first].Box.right() + 1 < run.Left)
            ++first;
        bool taken = false;
        for (size_t i = first; i < FGrowing.size() && FGrowing[i].Box.left() <= run.Right + 1 && !taken; ++i) {
            TGrowing& growing = FGrowing[i];
            if (growing.Box.right() + 1 < run.Left)
                continue;
            const QRect grownBox = growing.Box.united(row);
            if (!WithinWaste(Area(grownBox), growing.Differ + run.Differ))
                continue;
            growing.Box = grownBox;
            growing.Differ += run.Differ;
            growing.Grown = true;
            taken = true;
        }
        if (!taken)
            FNext.push_back({row, run.Differ});
    }
    for (TGrowing& growing : FGrowing) {
        if (growing.Grown) {
            growing.Grown = false;
            FNext.push_back(growing);
        } else
            done.push_back(growing.Box);
    }
    const auto byLeft = [](const TGrowing& a, const TGrowing& b) { return a.Box.left() < b.Box.left(); };
    if (!std::is_sorted(FNext.begin(), FNext.end(), byLeft))
        std::sort(FNext.begin(), FNext.end(), byLeft);
    FGrowing.swap(FNext);
}
