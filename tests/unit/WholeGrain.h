// The stand-in desk's grain as a painter strokes it line by line, each line whole: what the grain
// drawn in pieces must equal, and the cost it is measured against.
#pragma once

#include "ScreenCapture.h"

#include <QPainter>
#include <QPainterPath>
#include <QSize>

inline void DrawWholeGrain(QPainter& painter, const QSize& size)
{
    for (const TGrainLine& line : GrainLines(size)) {
        QPainterPath path(line.Points.front());
        for (size_t k = 1; k < line.Points.size(); ++k)
            path.lineTo(line.Points[k]);
        painter.setPen(line.Pen);
        painter.drawPath(path);
    }
}
