// The weapons: swing frames, the spray, pistol, grenade, red button, the explosion, the gas cloud,
// the pistol's sight and bullet hole, and the icons of the top-left corner. Each frame has
// exactly the size of its weapon's mask picture, so the hit area matches what is drawn.
#include "Catalogue.h"
#include "PictureKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace Art;

namespace {

// Draws the weapons and their effects as vector shapes and returns them as images keyed by picture
// number. The Draw functions paint in fixed coordinates that suit the size of one mask, and know
// nothing of swings, shadows or icons. MakeWeaponPictures calls them through SwingFrame, Render or
// RenderFitted, so one drawing can serve both as a frame in play and as an icon. Within a drawing,
// later parts cover the joins of earlier ones, so the order of the steps matters. Random detail
// comes from generators seeded by constants or by the frame, which makes the pictures repeatable.
QRectF Oval(double cx, double cy, double rx, double ry)
{
    return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry);
}

// A cylinder seen from the side: dark edges, a bright streak.
QLinearGradient Cylinder(double left, double right, const QColor& base)
{
    // The gradient lies in the drawing's own x coordinates, so left and right must be the edges of
    // the shape being filled. For the newspaper, 22 to 44, the bright streak falls at 22 + 0.3 *
    // 22 = 28.6. It turns along with the painter if the drawing is rotated.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, Shade(base, 0.45));
    g.setColorAt(0.3, Shade(base, 1.35));
    g.setColorAt(0.45, base);
    g.setColorAt(1, Shade(base, 0.35));
    return g;
}

QPen Outline(const QColor& base, double width)
{
    // The outline is a dark tone of the fill's own colour, so it follows when a part is
    // recoloured. Round joins keep sharp corners from growing spikes.
    return QPen(Shade(base, 0.25), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Short strokes that flash round the point of impact, spread from one angle to another (degrees,
// clockwise from the right).
void ImpactLines(QPainter& p, const QPointF& centre, double inner, double outer, double from, double to, int count)
{
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts a stroke on both end angles: 150 to 210 with three strokes
        // gives 150, 180 and 210. The count must therefore be at least 2.
        const double t = (from + (to - from) * i / (count - 1)) * std::numbers::pi / 180;
        const QPointF a = centre + inner * QPointF(std::cos(t), std::sin(t));
        const QPointF b = centre + outer * QPointF(std::cos(t), std::sin(t));
        // The dark stroke is 1.2 wider than the bright one laid over it, which leaves a rim of 0.6
        // on either side.
        p.setPen(QPen(QColor(40, 30, 20, 230), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(QColor(255, 240, 170), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
}

// One step of a swing: the raised weapon is nearer the eye, so larger, with its shadow further off.
struct TSwingStep {
    // A factor about the picture's centre. The steps in use stay at 1.0 or below, so the weapon
    // doesn't outgrow its frame.
    double Scale;
    // The distance the shadow falls downwards; SwingFrame moves it 0.7 of that to the right.
    double ShadowOffset;
    double ShadowBlur;
    // Turns on the impact strokes in the drawing and also a stronger shadow, since the weapon now
    // touches the surface.
    bool Impact;
};

// Draws one step of a swing: the weapon is scaled inside its frame, then the shadow is added to
// the finished image, so the shadow's offset and blur are not scaled with it.
QImage SwingFrame(int w, int h, const TSwingStep& step, const std::function<void(QPainter&, bool)>& draw)
{
    const QImage picture = Render(w, h, [&](QPainter& p) {
        // The three calls together scale about the centre instead of the top-left corner. In a
        // frame 126 high at scale 0.9, a point at y 8 lands at 63 + 0.9 * (8 - 63) = 13.5.
        p.translate(w / 2.0, h / 2.0);
        p.scale(step.Scale, step.Scale);
        p.translate(-w / 2.0, -h / 2.0);
        draw(p, step.Impact);
    });
    return WithShadow(picture, step.ShadowOffset * 0.7, step.ShadowOffset, step.ShadowBlur,
                      step.Impact ? 0.55 : 0.35);
}

// ---------------------------------------------------------------- rolled newspaper, 66 x 126

void DrawNewspaper(QPainter& p, bool impact)
{
    // The roll is centred on x 33, the middle of the 66 wide frame. It leaves the sides free for
    // the impact strokes, which reach 23 from that line.
    const double left = 22, right = 44, top = 8, bottom = 118;
    const QColor paper(238, 232, 214);
    QPainterPath tube;
    tube.moveTo(left - 1.5, top + 3);
    tube.quadTo((left + right) / 2, top - 3, right + 1.5, top + 3);
    tube.lineTo(right, bottom);
    tube.quadTo((left + right) / 2, bottom + 3, left, bottom);
    tube.closeSubpath();
    p.setPen(Outline(paper, 1.2));
    p.setBrush(Cylinder(left, right, paper));
    p.drawPath(tube);
    p.save();
    // Print, title and sheet edges may overrun the roll and are cut off at its outline. The clip
    // has to be lifted before the open end and the impact strokes are drawn, as both reach outside
    // the tube.
    p.setClipPath(tube);
    // Columns of print and a photo.
    TRandom random(15);
    p.setPen(Qt::NoPen);
    // The rows begin under the red rule at y 64. Columns start at x 24, 30.5 and 37, and a dash is
    // at most 5.6 long, so a gap of at least 0.9 stays between columns.
    for (double y = 66; y < bottom - 4; y += 2.6)
        for (double x = left + 2; x < right - 3; x += 6.5) {
            const double length = random.Range(3, 5.6);
            p.setBrush(QColor(60, 60, 60, 90 + static_cast<int>(random.Range(0, 60))));
            p.drawRect(QRectF(x, y, length, 1.0));
        }
    // The photo is half transparent and painted over the dashes, so it has to come after them.
    p.setBrush(QColor(90, 90, 95, 150));
    p.drawRect(QRectF(left + 8, 80, 10, 12));
    // The title, along the roll.
    p.save();
    // Moving the origin first and turning it afterwards makes the title read upwards along the
    // roll, with its anchor at (37.5, 38). The inner save and restore undo the turn but keep the
    // clip for the lines that follow.
    p.translate(left + 15.5, 38);
    p.rotate(-90);
    const QPainterPath title = TextPath("ПРАВДА", ArtFont(11, true), 0, 0);
    p.setBrush(QColor(30, 28, 26));
    p.drawPath(title);
    p.restore();
    p.setPen(QPen(QColor(180, 30, 25), 1.3));
    p.drawLine(QPointF(left, 64), QPointF(right, 64));
    // The edge of the outer sheet spiralling round the roll.
    p.setPen(QPen(QColor(120, 110, 90, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    // Three edges are drawn, at y 20, 54 and 88, each climbing 10 from left to right.
    for (double y = 20; y < bottom; y += 34) {
        QPainterPath edge;
        edge.moveTo(left, y + 10);
        edge.cubicTo(left + 8, y + 6, right - 8, y + 2, right, y);
        p.drawPath(edge);
    }
    p.restore();
    // The roll's open end shows its turns.
    p.setPen(QPen(QColor(140, 128, 100), 0.8));
    p.setBrush(QColor(225, 218, 196));
    p.drawEllipse(Oval((left + right) / 2, top + 1.5, 10.5, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(Oval((left + right) / 2 + 0.5, top + 1.5, 6.5, 1.9));
    p.drawEllipse(Oval((left + right) / 2 + 1, top + 1.5, 2.8, 0.9));
    // A rubber band holds it together.
    p.setPen(QPen(QColor(150, 40, 30), 2.2, Qt::SolidLine, Qt::FlatCap));
    // Flat caps end the band just inside the roll; round caps would add 1.1 at either end and
    // stick out.
    p.drawLine(QPointF(left + 0.5, 100), QPointF(right - 0.5, 98));
    if (impact) {
        // The strokes fan out to the left and right of the roll's upper end. They start 15 from
        // the centre line, clear of the roll's half width of about 12.5.
        ImpactLines(p, QPointF(33, 14), 15, 23, 150, 210, 3);
        ImpactLines(p, QPointF(33, 14), 15, 23, -30, 30, 3);
    }
}

// ---------------------------------------------------------------- fly swatter, 38 x 97

void DrawSwatter(QPainter& p, bool impact)
{
    const QColor plastic(214, 42, 40), handle(240, 200, 60);
    // The handle, with a hole to hang it by.
    QPainterPath stick;
    // The stick starts at y 40, under the head that ends at y 42. The head is painted later and
    // hides the stick's top, and the neck then covers the join.
    stick.addRoundedRect(QRectF(17, 40, 4.5, 48), 2, 2);
    p.setPen(Outline(handle, 0.9));
    p.setBrush(Cylinder(17, 21.5, handle));
    p.drawPath(stick);
    QPainterPath grip;
    grip.addRoundedRect(QRectF(15, 80, 8.5, 15), 3.5, 3.5);
    p.setBrush(Cylinder(15, 23.5, handle));
    p.drawPath(grip);
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(Oval(19.25, 91, 1.4, 1.6));
    // The flat head with its mesh of holes.
    const QRectF head(3, 3, 32, 39);
    QPainterPath blade;
    blade.addRoundedRect(head, 7, 7);
    ShadedPath(p, blade, head, plastic, 1.2);
    p.save();
    QPainterPath inner;
    inner.addRoundedRect(head.adjusted(3, 3, -3, -3), 5, 5);
    // Holes are cut off 3 inside the head's edge, which leaves a solid plastic frame round the
    // mesh.
    p.setClipPath(inner);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 16, 16, 220));
    for (double y = 6.5; y < 40; y += 3.2)
        for (double x = 6.2 + (static_cast<int>(y) % 2 ? 0 : 1.6); x < 33; x += 3.2)
            p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    p.restore();
    Glint(p, QPointF(10, 10), 5, 6, 110);
    // The neck joining head and handle.
    p.setPen(Outline(plastic, 0.9));
    p.setBrush(Shade(plastic, 0.9));
    QPainterPath neck;
    neck.moveTo(15, 41);
    neck.lineTo(23, 41);
    neck.lineTo(21, 47);
    neck.lineTo(17, 47);
    neck.closeSubpath();
    p.drawPath(neck);
    if (impact)
        ImpactLines(p, QPointF(19, 24), 22, 28, -125, -55, 5);
}

// ---------------------------------------------------------------- hammer, 32 x 74

void DrawHammer(QPainter& p, bool impact)
{
    const QColor wood(186, 128, 66), steel(150, 156, 166), rubber(40, 40, 44);
    QPainterPath shaft;
    shaft.moveTo(13.5, 14);
    shaft.lineTo(18.5, 14);
    shaft.lineTo(19.5, 70);
    shaft.quadTo(16, 73, 12.5, 70);
    shaft.closeSubpath();
    p.setPen(Outline(wood, 0.9));
    p.setBrush(Cylinder(12.5, 19.5, wood));
    p.drawPath(shaft);
    p.setPen(QPen(WithAlpha(Shade(wood, 0.6), 150), 0.4));
    // The grain stops at y 48, just short of the rubber grip that begins at 50.
    for (double x : {14.8, 16.4, 17.6})
        p.drawLine(QPointF(x, 17), QPointF(x + 0.4, 48));
    QPainterPath grip;
    grip.addRoundedRect(QRectF(12, 50, 8, 22), 3, 3);
    p.setPen(Outline(rubber, 0.8));
    p.setBrush(Cylinder(12, 20, rubber));
    p.drawPath(grip);
    p.setPen(QPen(QColor(80, 80, 88), 0.6));
    for (double y = 54; y < 70; y += 3)
        p.drawLine(QPointF(12.5, y), QPointF(19.5, y));
    // The head: a striking face on the right, a split claw on the left.
    QPainterPath head;
    // The outline runs clockwise from the claw's upper tip. The striking face stands 1 proud of
    // the head above and below, and the last curve bends inwards to form the notch between the
    // claw's tips.
    head.moveTo(2, 5.5);
    head.quadTo(6, 3.5, 12, 3);
    head.lineTo(24, 3);
    head.lineTo(24, 2);
    head.lineTo(30, 2);
    head.lineTo(30, 15);
    head.lineTo(24, 15);
    head.lineTo(24, 14);
    head.lineTo(12, 14);
    head.quadTo(6, 13.5, 2, 11);
    head.quadTo(3.5, 8.2, 2, 5.5);
    head.closeSubpath();
    // The head lies on its side, so its light runs from top to bottom; Cylinder shades from left
    // to right and would not suit it.
    QLinearGradient g(0, 2, 0, 15);
    g.setColorAt(0, Shade(steel, 1.5));
    g.setColorAt(0.4, steel);
    g.setColorAt(1, Shade(steel, 0.45));
    p.setPen(Outline(steel, 1.0));
    p.setBrush(g);
    p.drawPath(head);
    p.setPen(QPen(QColor(40, 42, 48), 0.8));
    // This dark line carries the notch further into the head, so the claw looks split.
    p.drawLine(QPointF(2.5, 8.3), QPointF(9, 8.5));
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawLine(QPointF(13, 4.6), QPointF(23, 4.6));
    if (impact)
        ImpactLines(p, QPointF(16, 14), 13, 17, -120, -60, 3);
}

// ---------------------------------------------------------------- insecticide spray, 38 x 97

void DrawSpray(QPainter& p, bool spraying)
{
    const QColor can(40, 120, 190), label(250, 206, 60), chrome(190, 196, 204);
    // Body of the can.
    const double left = 7, right = 31, top = 30, bottom = 94;
    QPainterPath body;
    body.moveTo(left, top);
    body.lineTo(right, top);
    body.lineTo(right, bottom - 2);
    body.quadTo((left + right) / 2, bottom + 1.5, left, bottom - 2);
    body.closeSubpath();
    p.setPen(Outline(can, 1.0));
    p.setBrush(Cylinder(left, right, can));
    p.drawPath(body);
    // The label with the crossed-out fly and the name.
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    // The label is shaded between the same edges as the can, so the bright streak runs on unbroken
    // through both. The clip on the body holds the label to the can's outline.
    p.setBrush(Cylinder(left, right, label));
    p.drawRect(QRectF(left, 44, right - left, 40));
    p.save();
    // The origin moves to the middle of the label, x (7 + 31) / 2 = 19 and y (44 + 84) / 2 = 64,
    // before the turn. The 2.8 passed to TextPath then shifts the letters sideways across the can.
    p.translate(19, 64);
    p.rotate(-90);
    p.setBrush(QColor(170, 30, 20));
    p.drawPath(TextPath("ДИХЛОФОС", ArtFont(7.5, true), 0, 2.8));
    p.restore();
    p.restore();
    // Shoulder, valve cup and the nozzle button.
    p.setPen(Outline(chrome, 0.9));
    QLinearGradient shine(left, 0, right, 0);
    shine.setColorAt(0, Shade(chrome, 0.5));
    shine.setColorAt(0.3, Shade(chrome, 1.5));
    shine.setColorAt(1, Shade(chrome, 0.4));
    p.setBrush(shine);
    QPainterPath shoulder;
    shoulder.moveTo(left, top + 1);
    shoulder.cubicTo(left, top - 5, right, top - 5, right, top + 1);
    shoulder.closeSubpath();
    p.drawPath(shoulder);
    p.drawRoundedRect(QRectF(15, 23.5, 8, 4), 1.2, 1.2);
    // Pressing lowers the button's top from y 16 to 17.5 and shortens it by the same 1.5, so its
    // foot stays at y 24 on the valve cup.
    const double press = spraying ? 1.5 : 0;
    p.setBrush(Cylinder(14.5, 23.5, QColor(230, 230, 230)));
    p.setPen(Outline(QColor(200, 200, 200), 0.8));
    p.drawRoundedRect(QRectF(14.5, 16 + press, 9, 8 - press), 2, 2);
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(Oval(19, 17 + press, 1.1, 0.8));
    if (spraying) {
        // A fan of fine mist from the nozzle.
        TRandom random(58);
        QRadialGradient haze(19, 16, 17);
        haze.setColorAt(0, QColor(235, 245, 200, 220));
        haze.setColorAt(0.6, QColor(215, 232, 150, 130));
        haze.setColorAt(1, QColor(215, 232, 150, 0));
        p.setBrush(haze);
        QPainterPath fan;
        fan.moveTo(19, 16);
        fan.lineTo(2, 1);
        fan.quadTo(19, -4, 36, 1);
        fan.closeSubpath();
        p.drawPath(fan);
        for (int i = 0; i < 160; ++i) {
            // Subtracting pi / 2 points the mist straight up, as y grows downwards. Droplets
            // spread up to 0.75, about 43 degrees, to either side.
            const double t = random.Range(-0.75, 0.75) - std::numbers::pi / 2;
            // A power of 0.5 would spread droplets evenly over the area; 0.7 draws them closer to
            // the nozzle. A draw of 0.5 gives a distance of about 11.1 out of 18.
            const double d = std::pow(random.Next(), 0.7) * 18;
            const QPointF q(19 + d * std::cos(t), 16 + d * std::sin(t));
            // Droplets fade and grow on their way out: from alpha 250 and radius 0.45 at the
            // nozzle to 106 and 1.17 at distance 18.
            const int alpha = static_cast<int>(250 - d * 8);
            p.setBrush(QColor(250, 255, 230, std::max(60, alpha)));
            p.drawEllipse(q, 0.45 + d * 0.04, 0.45 + d * 0.04);
        }
    }
}

// ---------------------------------------------------------------- pistol, drawn pointing right, 118 x 62

void DrawPistol(QPainter& p)
{
    const QColor metal(70, 74, 84), wood(120, 66, 32);
    // Grip, raked back, with chequering.
    QPainterPath grip;
    // The grip reaches up to y 24, beneath the frame that is painted later and covers its top edge
    // down to y 27.
    grip.moveTo(14, 24);
    grip.lineTo(40, 24);
    grip.lineTo(34, 58);
    grip.quadTo(22, 61, 8, 57);
    grip.closeSubpath();
    p.setPen(Outline(wood, 1.0));
    QLinearGradient g(8, 0, 40, 0);
    g.setColorAt(0, Shade(wood, 0.6));
    g.setColorAt(0.4, Shade(wood, 1.3));
    g.setColorAt(1, Shade(wood, 0.6));
    p.setBrush(g);
    p.drawPath(grip);
    p.save();
    p.setClipPath(grip);
    p.setPen(QPen(WithAlpha(Shade(wood, 0.4), 160), 0.5));
    // The hatching starts far to the left and ends far to the right so that lines leaning either
    // way cross the whole grip; the clip trims the rest.
    for (double k = -40; k < 60; k += 3) {
        p.drawLine(QPointF(k, 24), QPointF(k + 34, 58));
        p.drawLine(QPointF(k + 34, 24), QPointF(k, 58));
    }
    p.restore();
    // Trigger guard and trigger.
    p.setPen(QPen(Shade(metal, 0.4), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath guard;
    guard.moveTo(40, 25);
    guard.cubicTo(42, 38, 58, 40, 62, 25);
    p.drawPath(guard);
    p.setPen(QPen(metal, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(guard);
    p.setPen(QPen(Shade(metal, 0.6), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The trigger starts at y 24, so the frame drawn next hides its upper end.
    p.drawLine(QPointF(50, 24), QPointF(48, 32));
    // Frame and the long slide with its barrel.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(12, 19, 56, 8), 2, 2);
    p.setPen(Outline(metal, 1.0));
    p.setBrush(Shade(metal, 0.8));
    p.drawPath(frame);
    QPainterPath slide;
    // The slide tapers from 14 high at the back to 12 at the muzzle, and its rear edge is slightly
    // rounded.
    slide.moveTo(10, 6);
    slide.lineTo(115, 7);
    slide.lineTo(115, 19);
    slide.lineTo(10, 20);
    slide.quadTo(8, 13, 10, 6);
    slide.closeSubpath();
    QLinearGradient s(0, 6, 0, 20);
    s.setColorAt(0, Shade(metal, 1.8));
    s.setColorAt(0.35, metal);
    s.setColorAt(1, Shade(metal, 0.4));
    p.setBrush(s);
    p.drawPath(slide);
    p.setPen(QPen(QColor(20, 22, 26), 0.8));
    for (double x = 14; x < 30; x += 2.6)
        p.drawLine(QPointF(x, 9), QPointF(x, 17));
    p.drawLine(QPointF(36, 15.5), QPointF(112, 16));
    p.setBrush(QColor(15, 15, 18));
    p.drawEllipse(Oval(114.5, 13, 1.2, 2.2));
    // Hammer and sights.
    p.setPen(Outline(metal, 0.8));
    p.setBrush(metal);
    p.drawRect(QRectF(5, 7, 6, 5));
    p.drawRect(QRectF(108, 3.5, 3, 3.5));
    p.drawRect(QRectF(14, 3.5, 4, 3));
    p.setPen(QPen(QColor(255, 255, 255, 130), 0.9));
    p.drawLine(QPointF(32, 8.5), QPointF(110, 9.2));
}

// ---------------------------------------------------------------- grenade, 46 x 71

void DrawGrenade(QPainter& p)
{
    const QColor olive(96, 116, 52), steel(150, 150, 140);
    const QRectF egg = Oval(23, 45, 16.5, 21.5);
    ShadedEllipse(p, egg, olive, 1.2);
    p.save();
    QPainterPath clip;
    clip.addEllipse(egg);
    // The grooves are drawn past the egg's outline and cut to it. The clip must be gone before the
    // fuse, lever and ring, which lie partly or wholly outside the egg.
    p.setClipPath(clip);
    p.setPen(QPen(WithAlpha(Shade(olive, 0.35), 220), 1.3));
    p.setBrush(Qt::NoBrush);
    for (double y = 28; y < 66; y += 6.5)
        p.drawLine(QPointF(0, y), QPointF(46, y));
    // Seven grooves, bending more the further they are from the middle, make the egg look round.
    // The one for k = 0 is straight, while k = 2 starts at x 33 and bows out to 35.5. Counting in
    // whole steps keeps the double exact.
    for (double k = -3; k <= 3; ++k) {
        QPainterPath groove;
        groove.moveTo(23 + k * 5, 22);
        groove.quadTo(23 + k * 7.5, 45, 23 + k * 5, 68);
        p.drawPath(groove);
    }
    p.restore();
    Glint(p, QPointF(16, 36), 5, 7, 120);
    // Fuse with the lever along the right side, the pin and its ring on the left.
    p.setPen(Outline(steel, 0.9));
    p.setBrush(Cylinder(18, 28, steel));
    // The fuse reaches down to y 25 and so overlaps the egg's top at 23.5, which closes the join.
    p.drawRoundedRect(QRectF(18, 16, 10, 9), 1.5, 1.5);
    QPainterPath lever;
    lever.moveTo(26, 15);
    lever.quadTo(36, 14, 37.5, 30);
    lever.lineTo(35, 31);
    lever.quadTo(33.5, 19, 26, 19);
    lever.closeSubpath();
    p.setBrush(Shade(steel, 1.1));
    p.drawPath(lever);
    p.setPen(QPen(QColor(60, 60, 55), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(19, 19), QPointF(13, 13));
    p.setPen(QPen(QColor(200, 190, 150), 1.6));
    p.drawEllipse(Oval(10, 9.5, 6, 6));
    p.setPen(QPen(QColor(90, 84, 60), 0.6));
    // This thin circle runs along the outer edge of the ring's 1.6 wide stroke and gives it a dark
    // border.
    p.drawEllipse(Oval(10, 9.5, 6.9, 6.9));
}

// ---------------------------------------------------------------- red button, 96 x 71

enum class TButton { Up, Pressed, Flash };

void DrawRedButton(QPainter& p, TButton state)
{
    // The box with hazard stripes round a dark top plate.
    const QRectF box(3, 4, 88, 62);
    QPainterPath outer;
    outer.addRoundedRect(box, 7, 7);
    p.setPen(QPen(QColor(30, 26, 20), 1.4));
    p.setBrush(QColor(246, 196, 30));
    p.drawPath(outer);
    p.save();
    p.setClipPath(outer);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 26, 20));
    // A stripe is 6 wide in a period of 12, so dark and yellow are equal. It leans 66 to the right
    // on its way up, so the first has to start at x -70 to fill the box's upper left corner.
    for (double x = -70; x < 100; x += 12) {
        QPolygonF stripe;
        stripe << QPointF(x, 70) << QPointF(x + 6, 70) << QPointF(x + 72, 0) << QPointF(x + 66, 0);
        p.drawPolygon(stripe);
    }
    p.restore();
    const QRectF plate = box.adjusted(7, 6, -7, -6);
    QPainterPath top;
    top.addRoundedRect(plate, 4, 4);
    ShadedPath(p, top, plate, QColor(80, 84, 92), 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 210));
    // The word fits between the ring round the dome, which ends at y 53, and the plate's lower
    // edge at y 60.
    p.drawPath(TextPath("ПУСК", ArtFont(6.5, true), 47, 58.5));
    // The dome: its side shows how far it stands up.
    const double cx = 47, cy = 31, r = 17;
    // The flash keeps the pressed height, because the button is still down when it lights up.
    const double height = state == TButton::Up ? 5 : 1.8;
    const QColor red = state == TButton::Flash ? QColor(255, 120, 60)
                       : state == TButton::Pressed ? QColor(180, 22, 20) : QColor(226, 30, 26);
    p.setPen(QPen(QColor(30, 30, 34), 1.0));
    p.setBrush(QColor(50, 52, 58));
    p.drawEllipse(Oval(cx, cy + 1.5, r + 3.5, r + 3.5));
    p.setBrush(Shade(red, 0.55));
    p.setPen(QPen(Shade(red, 0.3), 0.8));
    // The side and the cap are equal circles set apart by the height. When up, they are centred at
    // y 33.5 and 28.5, and the crescent left uncovered below the cap is the dome's side. The side
    // has to be drawn first.
    p.drawEllipse(Oval(cx, cy + height * 0.5, r, r));
    ShadedEllipse(p, Oval(cx, cy - height * 0.5, r, r), red, 0.9);
    Glint(p, QPointF(cx - 6, cy - height * 0.5 - 6), 6, 4.5, state == TButton::Pressed ? 110 : 190);
    if (state == TButton::Flash) {
        QRadialGradient glow(cx, cy, 46);
        glow.setColorAt(0, QColor(255, 255, 230, 240));
        glow.setColorAt(0.3, QColor(255, 230, 120, 170));
        glow.setColorAt(1, QColor(255, 140, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(Oval(cx, cy, 46, 34));
        p.setPen(QPen(QColor(255, 250, 200, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i) {
            const double t = 2 * std::numbers::pi * i / 12;
            // The rays are flattened because the picture is wider than it is high. The topmost
            // ends at y 31 - 40 * 0.75 = 1, still inside; without the factor it would end at -9.
            p.drawLine(QPointF(cx + 21 * std::cos(t), cy + 21 * std::sin(t) * 0.8),
                       QPointF(cx + 40 * std::cos(t), cy + 40 * std::sin(t) * 0.75));
        }
    }
}

// ---------------------------------------------------------------- explosion, 206 x 172

// A ragged round shape: radius r with seeded lumps.
QPainterPath Lumpy(const QPointF& centre, double r, double roughness, int lumps, TRandom& random)
{
    QPainterPath path;
    std::vector<double> radii(lumps);
    // The radii are all drawn before the outline, because the last point needs the first radius
    // again. For r 84 and roughness 0.25 they range from 63 to 92.4, so dents are deeper than
    // bumps.
    for (double& v : radii)
        v = r * random.Range(1 - roughness, 1 + roughness * 0.4);
    // The loop takes one step more than there are lumps; the index wraps back to 0, and the
    // outline ends where it began.
    for (int i = 0; i <= lumps; ++i) {
        const double t = 2 * std::numbers::pi * i / lumps;
        const double tm = 2 * std::numbers::pi * (i - 0.5) / lumps;
        const QPointF q = centre + radii[i % lumps] * QPointF(std::cos(t), std::sin(t) * 0.88);
        if (i == 0) {
            path.moveTo(q);
            continue;
        }
        // Each lump bulges out between two points.
        const double bulge = (radii[i % lumps] + radii[i - 1]) * 0.62;
        path.quadTo(centre + bulge * QPointF(std::cos(tm), std::sin(tm) * 0.88), q);
    }
    return path;
}

void DrawFireball(QPainter& p, double r, int stage)
{
    // The stage is part of the seed, so the three frames have different shapes. Lumpy draws from
    // this same generator, so changing a layer or its number of lumps also alters the layers and
    // sparks after it.
    TRandom random(42 + stage);
    const QPointF centre(103, 86);
    p.setPen(Qt::NoPen);
    // Smoke round the fire, thicker as it grows.
    p.setBrush(QColor(70, 56, 48, 90 + 50 * stage));
    p.drawPath(Lumpy(centre, r, 0.25, 13, random));
    struct TLayer { double Scale; QColor Colour; };
    // Layers run from the largest to the smallest, since each is opaque and covers the middle of
    // the one before. The reverse order would bury the bright core.
    const TLayer layers[] = {{0.9, QColor(196, 40, 14)}, {0.76, QColor(240, 110, 20)},
                             {0.56, QColor(255, 196, 50)}, {0.34, QColor(255, 246, 200)}};
    for (const TLayer& layer : layers) {
        QRadialGradient g(centre, r * layer.Scale);
        g.setColorAt(0, Shade(layer.Colour, 1.2));
        g.setColorAt(0.8, layer.Colour);
        g.setColorAt(1, Shade(layer.Colour, 0.85));
        p.setBrush(g);
        p.drawPath(Lumpy(centre, r * layer.Scale, 0.3, 11, random));
    }
    // Sparks and flying bits.
    for (int i = 0; i < 10 + 6 * stage; ++i) {
        const double t = random.Range(0, 2 * std::numbers::pi);
        const double d = r * random.Range(0.7, 1.0);
        const QPointF a = centre + d * QPointF(std::cos(t), std::sin(t) * 0.88);
        const QPointF b = centre + (d + r * 0.18) * QPointF(std::cos(t), std::sin(t) * 0.88);
        p.setPen(QPen(QColor(255, 220, 120, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
}

// ---------------------------------------------------------------- gas cloud, 113 x 112

void DrawGas(QPainter& p, double r, double turn, int seed)
{
    TRandom random(static_cast<uint32_t>(seed));
    const QPointF centre(56.5, 56);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        // The turn is added after the draw and uses up no random number, so the same seed with
        // another turn gives the same puffs rotated about the centre.
        const double t = random.Range(0, 2 * std::numbers::pi) + turn;
        // The square root spreads the puffs evenly over the disc; without it they would crowd in
        // the middle.
        const double d = r * std::sqrt(random.Next()) * 0.62;
        const double size = r * random.Range(0.28, 0.45);
        const QPointF q = centre + d * QPointF(std::cos(t), std::sin(t));
        // Lit from the upper left, so every puff shows its roundness.
        QRadialGradient g(q, size, q - QPointF(size * 0.35, size * 0.4));
        const int green = static_cast<int>(random.Range(200, 225));
        g.setColorAt(0, QColor(236, 246, 150, 150));
        g.setColorAt(0.55, QColor(190, green - 10, 60, 110));
        g.setColorAt(0.85, QColor(150, green - 40, 40, 60));
        g.setColorAt(1, QColor(140, green - 50, 40, 0));
        p.setBrush(g);
        p.drawEllipse(q, size, size);
    }
    // Droplets glinting in the cloud.
    for (int i = 0; i < 40; ++i) {
        const double t = random.Range(0, 2 * std::numbers::pi) + turn;
        const double d = r * std::sqrt(random.Next()) * 0.85;
        p.setBrush(QColor(240, 250, 190, 150));
        p.drawEllipse(centre + d * QPointF(std::cos(t), std::sin(t)), 0.7, 0.7);
    }
}

// ---------------------------------------------------------------- sight, 21 x 26

QImage Sight()
{
    return Render(SightSize.Width, SightSize.Height, [](QPainter& p) {
        const QPointF c(10.5, 13);
        // The same figure is drawn twice, wide and dark and then narrow and red, so the sight has
        // a dark rim of 0.65 and stands out on light and dark backgrounds alike.
        for (int pass = 0; pass < 2; ++pass) {
            const QColor colour = pass == 0 ? QColor(20, 10, 10, 200) : QColor(255, 60, 40);
            const double width = pass == 0 ? 2.6 : 1.3;
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 7.5, 7.5);
            // The four arms stop 4 short of the centre, so the aimed spot itself stays uncovered.
            p.drawLine(QPointF(c.x(), 1.5), QPointF(c.x(), 9));
            p.drawLine(QPointF(c.x(), 17), QPointF(c.x(), 24.5));
            p.drawLine(QPointF(1.2, c.y()), QPointF(6.5, c.y()));
            p.drawLine(QPointF(14.5, c.y()), QPointF(19.8, c.y()));
        }
    });
}

// The frames of a run, each drawn by its place in the run.
template <typename TDrawFrame>
void DrawFrames(TPictureMap& pictures, const TPictureRange& frames, const TDrawFrame& draw)
{
    // The index passed to draw runs from 0 to Count() - 1, so an array it is used on needs at
    // least that many entries.
    for (int i = 0; i < frames.Count(); ++i)
        pictures[frames.At(i)] = draw(i);
}

}  // namespace

// Draws nine cracks and then the hole over the point where they meet. The seed is fixed, so the
// hole looks the same each time it is made.
QImage MakeBulletHole()
{
    TRandom random(36);
    const QImage hole = Render(19, 19, [&](QPainter& p) {
        const QPointF c(9.5, 9.5);
        for (int i = 0; i < 9; ++i) {
            // Cracks are 40 degrees apart and stray by up to 12, so two neighbours stay at least
            // 16 degrees apart.
            const double t = 2 * std::numbers::pi * (i + random.Range(-0.3, 0.3)) / 9;
            const double length = random.Range(5, 9);
            // The crack's kink lies at 55% of its length and is turned by 0.15, about 9 degrees,
            // so the crack isn't a straight ray.
            const QPointF mid = c + length * 0.55 * QPointF(std::cos(t + 0.15), std::sin(t + 0.15));
            const QPointF end = c + length * QPointF(std::cos(t), std::sin(t));
            p.setPen(QPen(QColor(255, 255, 255, 170), 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(QPolygonF{c, mid, end});
            p.setPen(QPen(QColor(30, 30, 30, 200), 0.5, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(QPolygonF{c, mid, end});
        }
        QRadialGradient g(c, 4.2);
        g.setColorAt(0, QColor(0, 0, 0));
        g.setColorAt(0.55, QColor(20, 18, 16));
        g.setColorAt(0.8, QColor(110, 100, 90, 230));
        g.setColorAt(1, QColor(200, 190, 180, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 4.2, 4.2);
    });
    return hole;
}

// Fills one map with the frames in play and then the icons. The two local helpers, swing and icon,
// write straight into it, and a picture number used twice would keep the later image.
TPictureMap MakeWeaponPictures()
{
    TPictureMap pictures;
    // The steps arrive as a bare pointer without a length, so each table below needs an entry for
    // every frame of its range. The frame takes its size from the mask.
    const auto swing = [&](const TPictureRange& frames, const TMask& mask, const TSwingStep* steps,
                           void (*draw)(QPainter&, bool)) {
        DrawFrames(pictures, frames, [&](int i) { return SwingFrame(mask.Width, mask.Height, steps[i], draw); });
    };
    // The newspaper comes down through all four steps and strikes in the last. Scale, shadow
    // distance and blur shrink together as it nears the surface.
    const TSwingStep newspaper[] = {{1.0, 9, 3.5, false}, {0.96, 6, 2.6, false}, {0.93, 3.5, 1.8, false}, {0.9, 1.2, 1.0, true}};
    swing(Pictures::NewspaperFrames, Masks::Newspaper, newspaper, DrawNewspaper);
    // The swatter strikes in the third step and lifts a little in the fourth, so its scale and
    // shadow grow again. The hammer follows the same pattern.
    const TSwingStep swatter[] = {{1.0, 8, 3, false}, {0.95, 5, 2.2, false}, {0.9, 1.2, 1.0, true}, {0.93, 3, 1.6, false}};
    swing(Pictures::SwatterFrames, Masks::Swatter, swatter, DrawSwatter);
    const TSwingStep hammer[] = {{1.0, 7, 3, false}, {0.95, 4.5, 2.2, false}, {0.9, 1.2, 1.0, true}, {0.93, 3, 1.6, false}};
    swing(Pictures::HammerFrames, Masks::Hammer, hammer, DrawHammer);
    // The can isn't swung, so both of its frames share this step and differ just in the flag given
    // to DrawSpray, which is set for the second. They take the swatter's mask size.
    const TSwingStep still{1.0, 2, 1.6, false};
    DrawFrames(pictures, Pictures::SprayFrames, [&](int i) {
        return SwingFrame(Masks::Swatter.Width, Masks::Swatter.Height, still,
                          [i](QPainter& p, bool) { DrawSpray(p, i == 1); });
    });

    const TMask& pistolMask = Masks::Pistol;
    // The pistol is drawn lying on its side while its mask stands upright, so the drawing's width
    // is the mask's height and the other way round. Turning it by -90 degrees points the muzzle
    // up.
    const QImage pistol = RenderFitted(pistolMask.Width, pistolMask.Height, pistolMask.Height, pistolMask.Width, -90, 2,
                                       [](QPainter& p) { DrawPistol(p); });
    pictures[Pictures::PistolFrame.First] = WithShadow(pistol, 1.5, 2, 1.6, 0.45);
    pictures[Pictures::Sight.First] = Sight();
    pictures[Pictures::GrenadeFrame.First] = WithShadow(
        Render(Masks::Grenade.Width, Masks::Grenade.Height, [](QPainter& p) { DrawGrenade(p); }), 1.5, 2, 1.6, 0.45);
    // The order has to match the frames of the button's range, as the frame index picks the state.
    const TButton states[] = {TButton::Up, TButton::Pressed, TButton::Flash};
    DrawFrames(pictures, Pictures::RedButtonFrames, [&](int i) {
        return WithShadow(Render(Masks::RedButton.Width, Masks::RedButton.Height,
                                 [&](QPainter& p) { DrawRedButton(p, states[i]); }),
                          1.5, 2, 1.8, 0.45);
    });
    // The fire's radius by frame. The index goes along as the stage and sets the smoke, the sparks
    // and the seed.
    const double fireball[] = {40, 62, 84};
    DrawFrames(pictures, Pictures::ExplosionFrames, [&](int i) {
        return Render(Masks::Explosion.Width, Masks::Explosion.Height,
                      [&](QPainter& p) { DrawFireball(p, fireball[i], i); });
    });
    // The cloud swells, then keeps churning over its last three frames.
    const double cloud[] = {24, 38, 54, 55, 54};
    DrawFrames(pictures, Pictures::GasCloud, [&](int i) {
        return Render(Masks::Gas.Width, Masks::Gas.Height, [&](QPainter& p) {
            // The seed is a picture number, so renumbering the pictures reshapes the clouds. The
            // last two frames share the fourth frame's seed: the fifth shows the same puffs turned
            // by a further 0.35, about 20 degrees, and slightly smaller.
            DrawGas(p, cloud[i], i * 0.35, Pictures::GasCloud.At(i < 3 ? i : 3));
        });
    });

    // Icons for the top-left corner: the weapon itself, turned to fill the icon box of its kind.
    auto icon = [&](TWeaponKind kind, const TMask& drawing, bool across, double angle, const TDraw& draw) {
        const TWeaponData& weapon = DataOf(kind);
        // For a drawing that lies across its mask, width and height change places, so the fit
        // works with the size as drawn.
        const double dw = across ? drawing.Height : drawing.Width, dh = across ? drawing.Width : drawing.Height;
        pictures[weapon.Icon.First] = WithShadow(
            RenderFitted(weapon.IconBox.Width, weapon.IconBox.Height, dw, dh, angle, 1.5, draw), 1, 1, 1, 0.5);
    };
    // Icons show the weapon at rest, so the drawings are called without impact strokes or spray.
    icon(TWeaponKind::TruthPaper, Masks::Newspaper, false, 0, [](QPainter& p) { DrawNewspaper(p, false); });
    icon(TWeaponKind::Dichlophos, Masks::Swatter, false, 0, [](QPainter& p) { DrawSpray(p, false); });
    icon(TWeaponKind::FlyTerminator, Masks::Swatter, false, 30, [](QPainter& p) { DrawSwatter(p, false); });
    icon(TWeaponKind::Hammer, Masks::Hammer, false, 40, [](QPainter& p) { DrawHammer(p, false); });
    // Unlike the frame in play, the icon keeps the pistol as drawn, pointing right: the sides are
    // swapped but the angle is 0.
    icon(TWeaponKind::Pistol, Masks::Pistol, true, 0, [](QPainter& p) { DrawPistol(p); });
    // The grenade's icon is the explosion's too, and drawn for the explosion's icon box, the smaller one.
    icon(TWeaponKind::Explosion, Masks::Grenade, false, 0, [](QPainter& p) { DrawGrenade(p); });
    icon(TWeaponKind::RedButton, Masks::RedButton, false, 0, [](QPainter& p) { DrawRedButton(p, TButton::Up); });
    return pictures;
}
