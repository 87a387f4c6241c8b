// Changed boxes as the window is handed them: joined into one region, and widened to whole tiles
// when there are too many to hand over one by one.
#pragma once

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Regions {

// Changed boxes beyond this many are widened to whole tiles of this size before they are joined.
inline constexpr size_t ManyBoxes = 64;
inline constexpr int32_t Tile = 32;

// The union of many boxes, taken in halves: each union then meets regions of like size, which
// keeps hundreds of scattered boxes from costing a pass over an ever larger region each.
QRegion UnionOf(const QRect* boxes, size_t count);
// The union of the boxes; beyond ManyBoxes of them, each widened to the whole tiles it meets
// (within bounds) first, which join into far fewer.
QRegion JoinBoxes(std::vector<QRect>& boxes, const QRect& bounds);

}  // namespace Regions
