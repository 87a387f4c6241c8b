// The pixels a region covers, counted box by box, for tests of what a flip or a put hands over.
#pragma once

#include <QRect>
#include <QRegion>

#include <cstdint>

inline int64_t AreaOf(const QRegion& region)
{
    int64_t area = 0;
    for (const QRect& box : region)
        area += static_cast<int64_t>(box.width()) * box.height();
    return area;
}
