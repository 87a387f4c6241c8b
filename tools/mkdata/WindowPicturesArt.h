// The pieces the window pictures are drawn from: insects and the swatter seen from above, outlined
// lettering, soft shadows and picture buttons. Every piece is drawn in its own units and placed by
// centre, size and heading (degrees, clockwise from straight up), so the same insect serves a
// 16-pixel icon and the start window's scene.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>

namespace WinArt {

// DejaVu Sans Bold (or Book when bold is false), loaded from its file so every machine draws the
// same letters; throws when the font file is missing.
QFont DejaVu(int pixelSize, bool bold = true);

// The outline of text with its baseline placed so that capital letters are centred on centre.
QPainterPath CaptionPath(const QString& text, const QFont& font, QPointF centre);

// Fills path over a wider stroke of outline, so the letters stay readable on any background.
void PaintOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                   qreal outlineWidth);

// A transparent layer of the given size painted by draw with antialiasing, at the scale being
// drawn (Art::DrawScale): size times the scale in pixels, with the scale as its pixel ratio.
QImage Layer(QSize size, const std::function<void(QPainter&)>& draw);

// Paints layer at the painter's origin over a blurred, shifted copy of its silhouette (offset and
// blur in design pixels).
void PaintWithShadow(QPainter& p, const QImage& layer, QPointF offset, int blur, int opacity);

// Detail level of the small pieces: icons of 16 to 24 pixels leave out what would turn to mud.
enum class TDetail { Small, Full };

struct TFlyLook {
    QColor Body;
    QColor Eyes;
};
inline const TFlyLook HouseFly{QColor(72, 72, 82), QColor(200, 40, 30)};

void DrawFly(QPainter& p, QPointF centre, qreal length, qreal heading, const TFlyLook& look,
             TDetail detail = TDetail::Full);
void DrawAnt(QPainter& p, QPointF centre, qreal length, qreal heading);
void DrawColorado(QPainter& p, QPointF centre, qreal length, qreal heading);
void DrawLadybird(QPainter& p, QPointF centre, qreal length, qreal heading);

// The swatter's head centred on centre, its handle pointing away at heading + 180. The mesh is
// punched out of whatever the painter's device holds, so draw it into a layer of its own.
void DrawSwatter(QPainter& p, QPointF centre, qreal headWidth, qreal heading, qreal handleLength,
                 TDetail detail = TDetail::Full);

// A rolled newspaper of the given length, heading along its length.
void DrawNewspaper(QPainter& p, QPointF centre, qreal length, qreal heading);

// A rounded, shaded picture button with its caption, transparent around its edge.
struct TButtonLook {
    QColor Top;
    QColor Bottom;
    QColor Rim;
    int CaptionSize;
};
QImage MakeButton(QSize size, const QString& caption, const TButtonLook& look);

}  // namespace WinArt
