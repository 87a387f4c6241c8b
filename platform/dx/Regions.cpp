#include "Regions.h"

namespace Regions {

QRegion UnionOf(const QRect* boxes, size_t count)
{
    if (count == 0)
        return QRegion();
    if (count == 1)
        return QRegion(boxes[0]);
    const size_t half = count / 2;
    return UnionOf(boxes, half).united(UnionOf(boxes + half, count - half));
}

QRegion JoinBoxes(std::vector<QRect>& boxes, const QRect& bounds)
{
    // A crowded field changes thousands of small boxes, and every box shown costs a call of its
    // own.
    if (boxes.size() > ManyBoxes)
        for (QRect& box : boxes)
            box = QRect(QPoint(box.left() & -Tile, box.top() & -Tile),
                        QPoint(box.right() | (Tile - 1), box.bottom() | (Tile - 1)))
                      .intersected(bounds);
    return UnionOf(boxes.data(), boxes.size());
}

}  // namespace Regions
