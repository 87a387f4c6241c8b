// A contact sheet of the picture collection: every picture on a checkerboard with its index, name
// and size, small pictures also doubled so their detail shows.
#include "MakeData.h"
#include "PictureKit.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int SheetWidth = 1800;
constexpr int Gap = 10;
constexpr int LabelHeight = 30;
constexpr int MinCellWidth = 120;
constexpr int SmallSide = 64;  // pictures up to this size are shown doubled as well

// The squares are counted from the area's own corner, so each picture's pattern begins with a
// light one wherever it lies. The clip cuts off squares that would reach past the right or bottom
// edge.
void Checkerboard(QPainter& p, const QRect& area)
{
    p.save();
    p.setClipRect(area);
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left(); x < area.right(); x += 8) {
            const bool dark = ((x - area.left()) / 8 + (y - area.top()) / 8) % 2;
            p.fillRect(QRect(x, y, 8, 8), dark ? QColor(150, 150, 150) : QColor(215, 215, 215));
        }
    p.restore();
}

struct TCell {
    // Points into the caller's list, which must stay unchanged while the cells are in use.
    const TPictureItem* Item;
    int Index;
    int Width, Height;
    bool Doubled;
};

// Works out the cell's outer size. A 40 x 30 picture is small, so its width is 40 + 80 + 10 + 8 =
// 138 and its height 60 + 30 + 8 = 98; a picture 65 wide is shown once. The extra 8 is a margin of
// 4 on each side.
TCell CellOf(const TPictureItem& item, int index)
{
    const QSize size = item.Picture.size();
    const bool doubled = size.width() <= SmallSide && size.height() <= SmallSide && size.width() > 1;
    const int pictureWidth = size.width() + (doubled ? 2 * size.width() + Gap : 0);
    const int pictureHeight = std::max(size.height(), doubled ? 2 * size.height() : 0);
    return {&item, index, std::max(MinCellWidth, pictureWidth + 8), pictureHeight + LabelHeight + 8, doubled};
}

}  // namespace

QImage MakeContactSheet(const std::vector<TPictureItem>& pictures)
{
    // Lay the cells out in rows, left to right.
    std::vector<TCell> cells;
    for (size_t i = 0; i < pictures.size(); ++i)
        cells.push_back(CellOf(pictures[i], static_cast<int>(i)));
    std::vector<QPoint> places;
    int x = Gap, y = Gap, rowHeight = 0;
    for (const TCell& cell : cells) {
        // Cells 138 wide take 148 with their gap, so twelve fit in a row and the thirteenth starts
        // a new one, below the tallest cell of the row before.
        if (x + cell.Width + Gap > SheetWidth) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += cell.Width + Gap;
        rowHeight = std::max(rowHeight, cell.Height);
    }
    // The height is known only after the layout, which is why placing and drawing are separate
    // passes. An empty list gives a blank sheet 20 high.
    QImage sheet(SheetWidth, y + rowHeight + Gap, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 248, 240));
    QPainter p(&sheet);
    const QFont label = Art::ArtFont(11, false);
    for (size_t i = 0; i < cells.size(); ++i) {
        const TCell& cell = cells[i];
        const QPoint at = places[i];
        const QImage& picture = cell.Item->Picture;
        p.setPen(QColor(190, 185, 170));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(at, QSize(cell.Width, cell.Height)));
        // The offset of 4 matches the margin that CellOf added.
        const QRect area(at + QPoint(4, 4), picture.size());
        Checkerboard(p, area);
        p.drawImage(area.topLeft(), picture);
        if (cell.Doubled) {
            const QRect big(area.topRight() + QPoint(Gap, 0), picture.size() * 2);
            Checkerboard(p, big);
            p.drawImage(big, picture);
        }
        p.setPen(QColor(30, 30, 30));
        p.setFont(label);
        // The strip at the bottom holds two text lines of 14 each, so labels in a cell line up
        // under pictures of differing height.
        const int textTop = at.y() + cell.Height - LabelHeight;
        const QString name = cell.Item->Name.empty() ? QString() : QString::fromStdString(cell.Item->Name);
        p.drawText(QRect(at.x() + 4, textTop, cell.Width - 8, 14), Qt::AlignLeft,
                   QString("#%1 %2").arg(cell.Index).arg(name));
        p.drawText(QRect(at.x() + 4, textTop + 14, cell.Width - 8, 14), Qt::AlignLeft,
                   QString("%1 x %2").arg(picture.width()).arg(picture.height()));
    }
    return sheet;
}
