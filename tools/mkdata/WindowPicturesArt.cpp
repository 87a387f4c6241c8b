/*
 * Paints insects, a swatter, a rolled newspaper and captioned buttons with QPainter, and supplies
 * the font, layer and shadow helpers they rest on. The object painters share one scheme: save the
 * painter, switch to units where the piece's length or head width is 100, paint from the lowest
 * part to the topmost, then restore. Buttons are built in two stages, a face on a transparent
 * layer and then that face over its own blurred silhouette on a second layer. Paint order matters
 * throughout, since later shapes hide the joins and inner ends of earlier ones.
 */
#include "WindowPicturesArt.h"

#include "PictureKit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace WinArt {

namespace {

QString LoadFamily(const char* file)
{
    // addApplicationFont gives a negative id when the file can't be loaded; that case and a font
    // without families both end in the throw below.
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error(std::string("cannot load the font ") + file + " (package fonts-dejavu-core)");
    return families.front();
}

// Places the painter so that the piece's own units run from -50 to 50 along its length, head up.
void EnterUnits(QPainter& p, QPointF centre, qreal length, qreal heading)
{
    // QPainter applies the latest transform to coordinates first, so points are scaled, then
    // turned, then moved. With length 200 and heading 0, the unit point (0, -50) lands 100 pixels
    // above centre. The caller must save and restore the painter around this, and length must not
    // be zero.
    p.translate(centre);
    p.rotate(heading);
    p.scale(length / 100.0, length / 100.0);
}

// One line drawn on both sides of the body's midline.
void MirroredLine(QPainter& p, const QPolygonF& leftSide)
{
    p.drawPolyline(leftSide);
    QPolygonF right = leftSide;
    for (QPointF& point : right)
        point.setX(-point.x());
    p.drawPolyline(right);
}

QPen LimbPen(const QColor& colour, qreal width)
{
    // The width is in the painter's current units, so limbs thicken with the piece: 3 units at
    // length 200 come out 6 pixels wide.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A shaded body part: lit from the upper left like everything else on the desk.
QBrush Shaded(QPointF centre, qreal radius, const QColor& colour)
{
    // The last argument is the focal point, where the lightest colour sits. It lies about 0.57 of
    // the radius from the centre, inside the circle. Because the gradient is in the painter's
    // units, the light turns with the piece's heading.
    QRadialGradient gradient(centre, radius, centre + QPointF(-radius * 0.35, -radius * 0.45));
    gradient.setColorAt(0.0, colour.lighter(170));
    gradient.setColorAt(0.55, colour);
    gradient.setColorAt(1.0, colour.darker(170));
    return gradient;
}

void ShadedEllipse(QPainter& p, QPointF centre, qreal width, qreal height, const QColor& colour,
                   const QPen& outline)
{
    p.setPen(outline);
    // The gradient radius is 0.6 of the longer side, a little more than half, so the darkest stop
    // falls just beyond the outline. For a 34 by 46 ellipse it is 27.6 against a half height of
    // 23.
    p.setBrush(Shaded(centre, std::max(width, height) * 0.6, colour));
    // drawEllipse takes radii here, while this helper's width and height are full sizes.
    p.drawEllipse(centre, width / 2, height / 2);
}

// Separable box blur of the alpha channel, run three times: close enough to a Gaussian.
void BlurAlpha(std::vector<int>& alpha, int width, int height, int radius)
{
    // A zero radius leaves alpha as it is, which gives a sharp shadow.
    if (radius <= 0)
        return;
    // One scratch line serves both directions, so it is as long as the longer side.
    std::vector<int> line(static_cast<size_t>(std::max(width, height)));
    const int span = 2 * radius + 1;
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            int sum = 0;
            // Fills the window for cell 0. Positions outside the line repeat its end cell, so a
            // shape touching the border doesn't fade there.
            for (int k = -radius; k <= radius; ++k)
                sum += at(i, std::clamp(k, 0, length - 1));
            for (int j = 0; j < length; ++j) {
                line[static_cast<size_t>(j)] = sum / span;
                // Moves the window one cell on: the cell entering on the right is added and the
                // one leaving on the left is taken off.
                sum += at(i, std::min(j + radius + 1, length - 1)) - at(i, std::max(j - radius, 0));
            }
            // Results are copied back only once the line is finished, because the running sum
            // still subtracts unblurred cells to the left of j.
            for (int j = 0; j < length; ++j)
                at(i, j) = line[static_cast<size_t>(j)];
        }
    };
    // Three rounds spread a pixel up to three times the radius in each direction.
    for (int round = 0; round < 3; ++round) {
        pass(height, width, [&](int y, int x) -> int& { return alpha[static_cast<size_t>(y * width + x)]; });
        pass(width, height, [&](int x, int y) -> int& { return alpha[static_cast<size_t>(y * width + x)]; });
    }
}

}  // namespace

QFont DejaVu(int pixelSize, bool bold)
{
    // Both files are loaded on the first call, whichever weight is asked for, so both must be
    // present. Later calls reuse the family names. If loading throws, the static stays
    // uninitialised and the next call tries again. A QGuiApplication must exist by then.
    static const QString boldFamily = LoadFamily("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    static const QString bookFamily = LoadFamily("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    QFont font(bold ? boldFamily : bookFamily);
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QPainterPath CaptionPath(const QString& text, const QFont& font, QPointF centre)
{
    // Centring uses the ink's bounding box across but the font's capital height down, so
    // descenders and accents don't shift the baseline. With centre y 20 and a capital height of
    // 14, the baseline goes to 27 and capitals span 13 to 27.
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    path.translate(centre.x() - ink.center().x(), centre.y() + metrics.capHeight() / 2);
    return path;
}

void PaintOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                   qreal outlineWidth)
{
    p.save();
    // The stroke straddles the path's edge, and the second drawPath covers its inner half. A width
    // of 4 therefore shows as a 2-unit border, and the letters keep their own thickness if fill is
    // opaque.
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(outline);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QImage Layer(QSize size, const std::function<void(QPainter&)>& draw)
{
    const int scale = Art::DrawScale();
    QImage layer(size * scale, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it must be cleared before draw runs.
    layer.fill(Qt::transparent);
    // The painter takes the picture's pixel ratio: draw paints in design pixels.
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(p);
    return layer;
}

void PaintWithShadow(QPainter& p, const QImage& layer, QPointF offset, int blur, int opacity)
{
    // Blur and pixel loops work in device pixels, so the design-pixel blur is multiplied by the
    // ratio: 1 becomes 2 at scale 2. The ratio is cut to an integer, which suits the whole scales
    // that Layer sets. The layer must be in a 32-bit ARGB format, because its rows are read as
    // QRgb.
    const int scale = static_cast<int>(layer.devicePixelRatio());
    blur *= scale;
    const int width = layer.width();
    const int height = layer.height();
    std::vector<int> alpha(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = qAlpha(row[x]) * opacity / 255;
    }
    // The shadow buffer is no larger than the layer, so blur reaching past the border is cut off.
    // Pieces need some empty margin to cast a full shadow.
    BlurAlpha(alpha, width, height, blur);
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        // Black needs no premultiplying, since its colour channels are zero at any alpha. An
        // opaque layer pixel with opacity 120 starts out at alpha 120 before the blur.
        QRgb* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y * width + x)]);
    }
    // Without the same ratio as the layer, the shadow would be drawn scale times too large.
    shadow.setDevicePixelRatio(scale);
    p.drawImage(offset, shadow);
    p.drawImage(QPointF(0, 0), layer);
}

void DrawFly(QPainter& p, QPointF centre, qreal length, qreal heading, const TFlyLook& look, TDetail detail)
{
    p.save();
    EnterUnits(p, centre, length, heading);
    const qreal unit = 100.0 / length;  // one screen pixel in the fly's units
    const bool full = detail == TDetail::Full;
    // The minimum is in fly units, the other term in pixels, and the larger wins. A Small fly of
    // length 16 has unit 6.25, so its outline is 5 units, or 0.8 pixels; at length 200 the 1.6
    // units win and give 3.2 pixels.
    const QPen outline(look.Body.darker(300), std::max(1.6, unit * (full ? 1.0 : 0.8)));

    p.setPen(LimbPen(look.Body.darker(250), std::max(3.2, unit * 1.1)));
    p.setBrush(Qt::NoBrush);
    MirroredLine(p, QPolygonF({{-6, -16}, {-17, -26}, {-20, -40}}));
    MirroredLine(p, QPolygonF({{-9, -8}, {-24, -5}, {-34, 4}}));
    MirroredLine(p, QPolygonF({{-7, 0}, {-20, 14}, {-25, 34}}));

    ShadedEllipse(p, {0, 17}, 34, 46, look.Body.lighter(115), outline);
    if (full) {
        p.setPen(QPen(look.Body.darker(220), 2.2));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From
        // 200 through 340 degrees is the lower part of the ellipse, so the bands bulge towards the
        // tail.
        for (qreal y : {8.0, 18.0, 28.0})
            p.drawArc(QRectF(-15, y - 6, 30, 12), 200 * 16, 140 * 16);
    }
    ShadedEllipse(p, {0, -10}, 32, 28, look.Body, outline);
    if (full) {
        p.setPen(QPen(look.Body.darker(250), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-6, -20), QPointF(-6, -2));
        p.drawLine(QPointF(6, -20), QPointF(6, -2));
    }
    ShadedEllipse(p, {0, -29}, 30, 18, look.Body.darker(120), outline);
    for (qreal side : {-1.0, 1.0}) {
        ShadedEllipse(p, {side * 10, -31}, 17, 19, look.Eyes, outline);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 190));
        // Both glints sit 3 units left of their eye's centre instead of being mirrored, to agree
        // with light from one side.
        p.drawEllipse(QPointF(side * 10 - 3, -35), 3.2, 2.6);
    }

    for (qreal side : {-1.0, 1.0}) {
        // The inner save lets each wing start from the fly's units again. The wing hangs down from
        // its hinge, and turning it by side * -24 degrees swings the tip outwards: the right one
        // ends near (27, 41). Wings come last so the body shows through them.
        p.save();
        p.translate(side * 6, -6);
        p.rotate(side * -24);
        const QRectF wing(-12, 0, 24, 52);
        QLinearGradient glass(wing.topLeft(), wing.bottomRight());
        // Small icons keep the wings faint, or they hide the body.
        const int clarity = full ? 170 : 90;
        glass.setColorAt(0, QColor(235, 245, 255, clarity));
        glass.setColorAt(1, QColor(170, 195, 225, clarity * 2 / 3));
        p.setPen(QPen(QColor(70, 80, 100, 200), std::max(1.2, unit * 0.8)));
        p.setBrush(glass);
        p.drawEllipse(wing);
        if (full) {
            p.setPen(QPen(QColor(70, 80, 100, 140), 1.2));
            p.drawLine(QPointF(0, 3), QPointF(-2, 48));
            p.drawLine(QPointF(0, 10), QPointF(7, 44));
            p.drawLine(QPointF(0, 10), QPointF(-8, 40));
        }
        p.restore();
    }
    p.restore();
}

void DrawAnt(QPainter& p, QPointF centre, qreal length, qreal heading)
{
    p.save();
    EnterUnits(p, centre, length, heading);
    const QColor body(110, 42, 26);
    const QPen outline(QColor(40, 12, 6), 1.6);
    // Widths here have no pixel minimum, unlike the fly's: at length 16 a leg is about half a
    // pixel wide.
    p.setPen(LimbPen(QColor(60, 20, 10), 3.0));
    p.setBrush(Qt::NoBrush);
    MirroredLine(p, QPolygonF({{-4, -20}, {-16, -28}, {-24, -44}}));
    MirroredLine(p, QPolygonF({{-5, -14}, {-22, -14}, {-34, -4}}));
    MirroredLine(p, QPolygonF({{-4, -8}, {-18, 4}, {-24, 26}}));
    p.setPen(LimbPen(QColor(60, 20, 10), 2.4));
    // The antennae reach y -58, beyond the nominal -50, so a layer needs extra room ahead of the
    // ant.
    MirroredLine(p, QPolygonF({{-4, -42}, {-8, -54}, {-18, -58}}));
    // Abdomen, waist, thorax and head go from tail to front, each overlapping the one before, so
    // no gaps show between them.
    ShadedEllipse(p, {0, 24}, 28, 38, body, outline);
    ShadedEllipse(p, {0, 2}, 8, 9, body, outline);
    ShadedEllipse(p, {0, -14}, 13, 25, body, outline);
    ShadedEllipse(p, {0, -35}, 22, 20, body.darker(115), outline);
    p.restore();
}

void DrawColorado(QPainter& p, QPointF centre, qreal length, qreal heading)
{
    p.save();
    EnterUnits(p, centre, length, heading);
    const QPen outline(QColor(70, 35, 10), 1.8);
    p.setPen(LimbPen(QColor(170, 90, 30), 4.0));
    p.setBrush(Qt::NoBrush);
    MirroredLine(p, QPolygonF({{-18, -26}, {-30, -34}, {-34, -44}}));
    MirroredLine(p, QPolygonF({{-24, -6}, {-38, -4}, {-44, 6}}));
    MirroredLine(p, QPolygonF({{-22, 14}, {-34, 26}, {-38, 40}}));
    p.setPen(LimbPen(QColor(120, 60, 20), 2.4));
    MirroredLine(p, QPolygonF({{-5, -46}, {-10, -54}, {-14, -56}}));

    // The shell is kept as a path because it serves twice, as the painted shape and as the clip
    // for its stripes.
    QPainterPath shell;
    shell.addEllipse(QPointF(0, 10), 30, 39);
    p.setPen(outline);
    p.setBrush(Shaded({0, 10}, 40, QColor(244, 214, 118)));
    p.drawPath(shell);
    p.save();
    // Stripes and seam run from y -30 to 50, just past the shell's -29 to 49, and the clip trims
    // their ends to its curve.
    p.setClipPath(shell);
    p.setPen(QPen(QColor(35, 25, 15), 3.4, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {5.0, 11.5, 18.0, 24.0}) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath stripe;
            stripe.moveTo(side * x * 0.7, -30);
            // The control point lies further out than both ends, so a stripe bows with the shell.
            // For x 24 it starts at 16.8, passes about 21.2 halfway and ends at 14.4.
            stripe.quadTo(side * x * 1.12, 12, side * x * 0.6, 50);
            p.drawPath(stripe);
        }
    }
    p.setPen(QPen(QColor(60, 35, 15), 1.6));
    p.drawLine(QPointF(0, -30), QPointF(0, 50));
    // The clip must go before the front parts are painted, as they reach beyond the shell.
    p.restore();

    ShadedEllipse(p, {0, -33}, 40, 20, QColor(232, 140, 48), outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 25, 15));
    for (QPointF spot : {QPointF(-10, -34), QPointF(10, -34), QPointF(0, -31), QPointF(-4, -38), QPointF(4, -38)})
        p.drawEllipse(spot, 2.6, 2.2);
    ShadedEllipse(p, {0, -45}, 18, 11, QColor(225, 130, 45), outline);
    p.restore();
}

void DrawLadybird(QPainter& p, QPointF centre, qreal length, qreal heading)
{
    p.save();
    EnterUnits(p, centre, length, heading);
    const QPen outline(QColor(30, 10, 10), 2.0);
    p.setPen(LimbPen(QColor(25, 20, 20), 4.0));
    p.setBrush(Qt::NoBrush);
    MirroredLine(p, QPolygonF({{-18, -22}, {-32, -30}, {-36, -40}}));
    MirroredLine(p, QPolygonF({{-28, -2}, {-42, 0}, {-46, 8}}));
    MirroredLine(p, QPolygonF({{-24, 18}, {-36, 30}, {-38, 40}}));
    p.setPen(LimbPen(QColor(25, 20, 20), 2.4));
    MirroredLine(p, QPolygonF({{-5, -40}, {-10, -48}, {-16, -50}}));

    // Head and collar come before the shell here, so the shell's front edge overlaps the collar.
    ShadedEllipse(p, {0, -34}, 22, 15, QColor(35, 30, 30), outline);
    ShadedEllipse(p, {0, -24}, 40, 20, QColor(35, 30, 30), outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(QPointF(-11, -25), 5, 4);
    p.drawEllipse(QPointF(11, -25), 5, 4);
    QPainterPath shell;
    shell.addEllipse(QPointF(0, 8), 35, 37);
    p.setPen(outline);
    p.setBrush(Shaded({0, 8}, 40, QColor(220, 35, 30)));
    p.drawPath(shell);
    p.save();
    p.setClipPath(shell);
    p.setPen(QPen(QColor(30, 10, 10), 2.4));
    p.drawLine(QPointF(0, -30), QPointF(0, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 22, 22));
    // Three mirrored pairs and one spot on the midline, which covers the front of the seam drawn
    // above.
    for (QPointF spot : {QPointF(-15, -6), QPointF(15, -6), QPointF(-22, 16), QPointF(22, 16),
                         QPointF(-10, 28), QPointF(10, 28), QPointF(0, -20)})
        p.drawEllipse(spot, 6.5, 6.0);
    p.restore();
    p.setPen(Qt::NoPen);
    // The gloss is painted after the spots, so it lightens the left front one too.
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(-16, -14), 7, 4);
    p.restore();
}

void DrawSwatter(QPainter& p, QPointF centre, qreal headWidth, qreal heading, qreal handleLength,
                 TDetail detail)
{
    p.save();
    EnterUnits(p, centre, headWidth, heading);
    const qreal unit = 100.0 / headWidth;
    const bool full = detail == TDetail::Full;
    const QColor plastic(214, 46, 40);
    const QColor rim = plastic.darker(220);
    // handleLength arrives in the painter's units outside this function, while drawing uses head
    // units. With headWidth 50, a handle of 80 becomes 160 units and is scaled back to 80.
    const qreal handle = handleLength * unit;
    const QPen outline(rim, std::max(2.0, unit * 1.1));

    QLinearGradient across(-6, 0, 6, 0);
    across.setColorAt(0, plastic.lighter(150));
    across.setColorAt(0.5, plastic);
    across.setColorAt(1, plastic.darker(160));
    p.setPen(outline);
    p.setBrush(across);
    // The handle starts at y 50, inside the head that ends at 56, and the head painted later hides
    // the joint.
    p.drawRoundedRect(QRectF(-5, 50, 10, handle), 5, 5);
    QPainterPath neck;
    neck.moveTo(-16, 52);
    neck.lineTo(16, 52);
    neck.lineTo(5, 70);
    neck.lineTo(-5, 70);
    neck.closeSubpath();
    p.drawPath(neck);

    const QRectF head(-50, -56, 100, 112);
    QLinearGradient shine(head.topLeft(), head.bottomRight());
    shine.setColorAt(0, plastic.lighter(140));
    shine.setColorAt(1, plastic.darker(130));
    p.setBrush(shine);
    p.drawRoundedRect(head, 18, 18);

    // The mesh: holes punched through the head, so what lies below shows through tinted red.
    p.save();
    // DestinationOut keeps one minus the source alpha of what is there. With alpha 170 a third
    // remains, so an opaque 255 drops to 85. The restore after the loop brings back normal
    // painting for the rim.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    // Full gives 7 by 8 cells of 12 units with holes of about 8; Small gives 3 by 4 cells of 28 by
    // 24, so that the holes stay visible in icons.
    const int columns = full ? 7 : 3;
    const int rows = columns + 1;
    const QRectF mesh(-42, -48, 84, 96);
    const qreal cellWidth = mesh.width() / columns;
    const qreal cellHeight = mesh.height() / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            p.drawRoundedRect(QRectF(mesh.left() + column * cellWidth + cellWidth * 0.16,
                                     mesh.top() + row * cellHeight + cellHeight * 0.16,
                                     cellWidth * 0.68, cellHeight * 0.68),
                              cellWidth * 0.15, cellWidth * 0.15);
    p.restore();
    p.setPen(QPen(rim, std::max(3.0, unit * 1.4)));
    p.setBrush(Qt::NoBrush);
    // Inset by one unit with the corner radius cut from 18 to 17, which keeps the corners
    // concentric with the head's.
    p.drawRoundedRect(head.adjusted(1, 1, -1, -1), 17, 17);
    p.restore();
}

void DrawNewspaper(QPainter& p, QPointF centre, qreal length, qreal heading)
{
    p.save();
    EnterUnits(p, centre, length, heading);
    const QRectF roll(-12, -50, 24, 100);
    QLinearGradient across(-12, 0, 12, 0);
    across.setColorAt(0, QColor(200, 195, 180));
    across.setColorAt(0.35, QColor(250, 248, 238));
    across.setColorAt(1, QColor(170, 165, 150));
    p.setPen(QPen(QColor(90, 85, 75), 1.4));
    p.setBrush(across);
    p.drawRoundedRect(roll, 5, 5);
    p.setPen(QPen(QColor(110, 110, 110, 170), 1.6, Qt::SolidLine, Qt::FlatCap));
    // Eight dashes of 8 units per column, from -44 to 41, with gaps of 3. The flat caps keep the
    // gaps from shrinking.
    for (qreal x : {-7.0, -3.0, 1.0, 5.0})
        for (qreal y = -44; y < 40; y += 11)
            p.drawLine(QPointF(x, y), QPointF(x, y + 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 45, 200));
    p.drawRect(QRectF(-9, -30, 5, 22));
    p.setPen(QPen(QColor(190, 40, 35), 3.0));
    p.drawLine(QPointF(-12, 18), QPointF(12, 18));
    p.setPen(QPen(QColor(120, 115, 100), 1.2));
    p.setBrush(QColor(235, 232, 220));
    // The rolled end is painted last, covering the rounded top of the roll and reaching y -54.5.
    p.drawEllipse(QPointF(0, -50), 12, 4.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, -50), 7, 2.6);
    p.drawEllipse(QPointF(0, -50), 3, 1.2);
    p.restore();
}

QImage MakeButton(QSize size, const QString& caption, const TButtonLook& look)
{
    // The uneven inset leaves room for half the rim and, at the right and bottom, for the shadow.
    // A 100 by 40 button gets a body of 96 by 36 with corner radius 13.68.
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.0, -2.5, -3.0);
    const qreal radius = body.height() * 0.38;
    const QImage face = Layer(size, [&](QPainter& p) {
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, look.Top);
        fill.setColorAt(1, look.Bottom);
        p.setPen(QPen(look.Rim, 1.6));
        p.setBrush(fill);
        p.drawRoundedRect(body, radius, radius);

        // The gloss covers roughly the upper half: for a body 36 high it is 16 high, fading from
        // alpha 150 to 20.
        const QRectF gloss = body.adjusted(3, 2, -3, -body.height() * 0.5);
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        shine.setColorAt(0, QColor(255, 255, 255, 150));
        shine.setColorAt(1, QColor(255, 255, 255, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(gloss, radius * 0.8, radius * 0.8);

        const QFont font = DejaVu(look.CaptionSize);
        // The caption is neither wrapped nor shrunk, so CaptionSize has to suit the button's
        // width.
        const QPainterPath text = CaptionPath(caption, font, body.center() + QPointF(0, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(text.translated(1.2, 1.6));
        // The gradient spans the body's height, not the text's, so letters show just its middle
        // range.
        QLinearGradient letters(0, body.top(), 0, body.bottom());
        letters.setColorAt(0, QColor(255, 255, 250));
        letters.setColorAt(1, QColor(255, 236, 190));
        PaintOutlined(p, text, letters, look.Rim.darker(130), look.CaptionSize / 7.0);
    });
    // The face has to be complete first, because the shadow is taken from its finished alpha.
    QImage button = Layer(size, [&](QPainter& p) { PaintWithShadow(p, face, {1.0, 1.5}, 1, 120); });
    // Callers receive straight, not premultiplied, alpha.
    return button.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace WinArt
