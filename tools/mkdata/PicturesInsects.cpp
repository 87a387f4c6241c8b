// The insects: walking and flying frames of every kind and their death splats. Every frame points
// up (head at the top) and keeps its diagonal inside the kind's background square, since the
// game draws it rotated there.
#include "Catalogue.h"
#include "PictureKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace Art;

namespace {

// SwingOf divides by this count, so frame 7 would equal frame 0 and the cycle closes without a
// repeated picture. A walking range of another length in the catalogue would make the legs jump
// where it loops.
constexpr int WalkFrames = 7;  // one full leg cycle

// A unit vector with 0 degrees pointing sideways away from the body and 90 towards the tail,
// because y grows downwards. The left side negates x, so one set of angles serves both sides: -45
// points forward and outward on either.
QPointF Dir(bool left, double degrees)
{
    const double r = degrees * std::numbers::pi / 180;
    return QPointF(left ? -std::cos(r) : std::cos(r), std::sin(r));
}

// Six legs: per pair (front, middle, hind) the hip on the right side (mirrored for the left), the
// femur angle from the sideways direction (positive towards the tail), the knee's extra turn and
// the lengths of femur, tibia and tarsus.
struct TLegs {
    // Hips are absolute positions in the design, not offsets from the middle: with cx = 17 a right
    // hip at 21 has its mirror at 2 * 17 - 21 = 13.
    double HipX[3], HipY[3];
    double Angle[3], Knee[3];
    double Femur[3], Tibia[3], Tarsus[3];
    // The femur's width; tibia and tarsus are drawn at 0.7 of it.
    double Width[3];
    double Swing;  // degrees each leg swings forward and back over a cycle
    QColor Colour;
    double Spines;  // length of the spines along the tibiae, 0 for none
};

// Alternating tripods: front and hind legs of one side step with the middle leg of the other.
double SwingOf(int frame, int pair, bool left)
{
    // On the right the pairs fall into groups 0, 1, 0 and on the left into 1, 0, 1. Group 1 runs
    // half a cycle behind, so one tripod goes forward while the other goes back, and in frame 0
    // both pass through the middle.
    const int group = (pair % 2) ^ (left ? 1 : 0);
    return std::sin(2 * std::numbers::pi * frame / WalkFrames + group * std::numbers::pi);
}

// Works out hip, knee, ankle and foot of each leg one after another, each joint starting from the
// one before. A negative frame holds the legs still at their base angles.
void DrawLegs(QPainter& p, const TLegs& legs, double cx, int frame, double fold = 0)
{
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 1;
        for (int pair = 0; pair < 3; ++pair) {
            const double swing = frame < 0 ? 0 : SwingOf(frame, pair, left);
            // Angles grow towards the tail, so a positive swing is subtracted to bring the leg
            // forward. The ant's right front leg in frame 2 has a swing of 0.975 and goes from -40
            // to about -57.5 degrees.
            const double a = legs.Angle[pair] - legs.Swing * swing + fold;
            const double knee = legs.Knee[pair] + fold * 0.5;
            const QPointF hip(left ? 2 * cx - legs.HipX[pair] : legs.HipX[pair], legs.HipY[pair]);
            const QPointF k = hip + legs.Femur[pair] * Dir(left, a);
            const QPointF ankle = k + legs.Tibia[pair] * Dir(left, a + knee);
            // A leg swinging forward is lifted: its foot is tucked in a little.
            const double lift = swing > 0.3 ? 0.7 : 1.0;
            // The tarsus bends 1.35 times as far as the knee, which curves the leg. With seven
            // frames one tripod has its feet tucked in during frames 1 to 3 and the other during 4
            // to 6; in frame 0 no foot is lifted.
            const QPointF foot = ankle + legs.Tarsus[pair] * lift * Dir(left, a + knee * 1.35);
            const double w = legs.Width[pair];
            Limb(p, {hip, k}, w, legs.Colour);
            // Drawn after the femur, so the thinner lower leg lies over it at the knee.
            Limb(p, {k, ankle, foot}, w * 0.7, legs.Colour);
            if (legs.Spines > 0) {
                p.setPen(QPen(Shade(legs.Colour, 0.4), w * 0.3, Qt::SolidLine, Qt::RoundCap));
                // One offset serves all three spines of a leg; it leans 35 degrees away from the
                // tibia's own direction.
                const QPointF out = legs.Spines * Dir(left, a + knee + 35);
                for (double t : {0.3, 0.55, 0.8}) {
                    const QPointF at = k + (ankle - k) * t;
                    p.drawLine(at, at + out);
                }
            }
        }
    }
}

// The brush is switched off because drawPath would otherwise fill the area between the open curve
// and its chord with whatever the previous shape left set.
void Antenna(QPainter& p, const QPointF& a, const QPointF& c1, const QPointF& c2, const QPointF& b,
             double width, const QColor& colour)
{
    QPainterPath path(a);
    path.cubicTo(c1, c2, b);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

// Both antennae, the right one given, the left mirrored about cx.
void Antennae(QPainter& p, double cx, const QPointF& a, const QPointF& c1, const QPointF& c2,
              const QPointF& b, double width, const QColor& colour)
{
    // Reflects x about the body's middle and keeps y, so the control points are mirrored as well
    // as the ends and both curves have the same shape.
    auto mirror = [cx](const QPointF& q) { return QPointF(2 * cx - q.x(), q.y()); };
    Antenna(p, a, c1, c2, b, width, colour);
    Antenna(p, mirror(a), mirror(c1), mirror(c2), mirror(b), width, colour);
}

// Takes radii, not full sizes: Oval(17, 26, 6.2, 8) spans x from 10.8 to 23.2 and y from 18 to 34.
QRectF Oval(double cx, double cy, double rx, double ry)
{
    return QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry);
}

// ---------------------------------------------------------------- flies

struct TFlyLook {
    QColor Thorax, Abdomen, Eyes, Wing;
    // Makes the bands and stripes fainter, drops the dark line down the abdomen and adds glints to
    // abdomen and thorax.
    bool Metallic;
    // Places the thorax bristles. It belongs to the look and not to the frame, so the bristles
    // stay put while the legs move.
    int Seed;
};

// A wing from its root, pointing along angle (degrees from straight back, positive outwards).
void Wing(QPainter& p, const QPointF& root, bool left, double angle, double length, double width,
          const QColor& colour, int alpha, bool veins)
{
    // The wing is drawn with its root at the origin and its tip at (0, length). Saving and
    // restoring keeps this move and turn, and the pen and brush, from leaking into later shapes.
    p.save();
    p.translate(root);
    // With y downwards a positive turn is clockwise, which carries a wing pointing back towards
    // the left, hence the opposite signs. At 90 degrees the wing stands straight out.
    p.rotate(left ? angle : -angle);
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.cubicTo(width * 0.9, length * 0.25, width * 0.75, length * 0.95, 0, length);
    shape.cubicTo(-width * 0.45, length * 0.9, -width * 0.35, length * 0.25, 0, 0);
    QLinearGradient g(0, 0, 0, length);
    g.setColorAt(0, WithAlpha(Shade(colour, 0.8), alpha));
    // Integer arithmetic: an alpha of 120 at the root thins to 90 at the tip.
    g.setColorAt(1, WithAlpha(Shade(colour, 1.25), alpha * 3 / 4));
    p.setBrush(g);
    p.setPen(QPen(WithAlpha(Shade(colour, 0.35), alpha), 0.35));
    p.drawPath(shape);
    if (veins) {
        p.setPen(QPen(WithAlpha(Shade(colour, 0.3), alpha * 2 / 3), 0.3));
        p.drawLine(QPointF(0.1, 1), QPointF(width * 0.35, length * 0.8));
        p.drawLine(QPointF(0.05, 1), QPointF(-width * 0.05, length * 0.9));
        p.drawLine(QPointF(width * 0.2, length * 0.45), QPointF(width * 0.55, length * 0.55));
    }
    p.restore();
}

// A fly on a 34 x 38 design: flying is -1 when crawling, else the wing stroke (0 or 1).
void DrawFly(QPainter& p, const TFlyLook& look, int frame, int flying)
{
    // The middle of the 34-wide design. Parts are painted from the bottom up: legs, abdomen,
    // thorax, wings, head. Moving a block changes what covers what, for example the wing roots
    // over the thorax.
    const double cx = 17;
    const TLegs crawl{{21, 22, 21.5}, {13, 16, 19}, {-25, 5, 40}, {-40, 28, 35}, {5, 4.5, 4.8},
                      {5, 4.5, 5}, {3, 2.5, 3}, {1.1, 1.1, 1.2}, 14, QColor(30, 26, 24), 0.8};
    // In the air the legs hang back under the body.
    const TLegs hang{{20.5, 21, 20.5}, {13, 16, 19}, {15, 50, 70}, {40, 30, 15}, {3.5, 3.5, 4},
                     {3.5, 3.5, 4}, {1.5, 1.5, 2}, {1.0, 1.0, 1.0}, 0, QColor(30, 26, 24), 0};
    // Frame -1 stops the swing in flight, whatever frame the caller passed.
    DrawLegs(p, flying < 0 ? crawl : hang, cx, flying < 0 ? frame : -1);

    // Abdomen with dark bands (the checkered look of a house fly).
    const QRectF belly = Oval(cx, 26, 6.2, 8);
    ShadedEllipse(p, belly, look.Abdomen, 0.7);
    p.save();
    QPainterPath clip;
    clip.addEllipse(belly);
    // The bands are 14 wide and the abdomen 12.4, so the clip trims their ends to its curve. It
    // must be lifted by the restore below, or the thorax and the rest would be cut to the abdomen
    // too.
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    for (int band = 0; band < 3; ++band) {
        p.setBrush(WithAlpha(Shade(look.Abdomen, 0.45), look.Metallic ? 70 : 150));
        p.drawRect(QRectF(cx - 7, 21.5 + band * 3.6, 14, 1.2));
    }
    if (!look.Metallic) {
        p.setBrush(WithAlpha(Shade(look.Abdomen, 0.35), 150));
        p.drawRect(QRectF(cx - 0.8, 18, 1.6, 16));
    }
    p.restore();
    if (look.Metallic)
        Glint(p, QPointF(cx - 2, 23.5), 2.6, 3.5, 170);

    // Thorax with its dark stripes and bristles.
    const QRectF chest = Oval(cx, 15.8, 6.6, 5.8);
    ShadedEllipse(p, chest, look.Thorax, 0.7);
    p.setPen(QPen(WithAlpha(Shade(look.Thorax, 0.3), look.Metallic ? 90 : 190), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (double dx : {-2.6, 0.0, 2.6})
        p.drawLine(QPointF(cx + dx, 12), QPointF(cx + dx * 0.8, 19));
    if (look.Metallic)
        Glint(p, QPointF(cx - 2.2, 14), 2.2, 2, 190);
    // Started afresh on each call, so each frame of a kind gets the same ten bristles.
    TRandom random(look.Seed);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 12, 10, 200));
    for (int i = 0; i < 10; ++i)
        p.drawEllipse(QPointF(cx + random.Range(-5, 5), random.Range(12, 20)), 0.3, 0.3);

    // Wings: folded over the back while crawling, a blur of strokes in flight.
    if (flying < 0) {
        Wing(p, QPointF(cx - 1.5, 17), true, 20, 17, 6.2, look.Wing, 120, true);
        Wing(p, QPointF(cx + 1.5, 17), false, 20, 17, 6.2, look.Wing, 120, true);
    } else {
        // One stroke sweeps from 55 to 95 degrees, the other from 95 to 135. Five faint copies 10
        // degrees apart make the blur: 55, 65, 75, 85, 95 for stroke 0.
        const double from = flying == 0 ? 55 : 95, to = flying == 0 ? 95 : 135;
        for (int k = 0; k < 5; ++k) {
            const double a = from + (to - from) * k / 4;
            // The clearer, veined copy is the last of stroke 0 and the first of stroke 1, which is
            // the wing at 95 degrees both times.
            const bool sharp = k == (flying == 0 ? 4 : 0);
            Wing(p, QPointF(cx - 2, 15), true, a, 14.5, 5.8, look.Wing, sharp ? 150 : 70, sharp);
            Wing(p, QPointF(cx + 2, 15), false, a, 14.5, 5.8, look.Wing, sharp ? 150 : 70, sharp);
        }
    }

    // Head: two big compound eyes round a dark face.
    ShadedEllipse(p, Oval(cx, 8.2, 5.5, 3.8), Shade(look.Thorax, 0.7), 0.6);
    for (int side = -1; side <= 1; side += 2) {
        const QRectF eye = Oval(cx + side * 3.3, 7.6, 3.3, 3.9);
        ShadedEllipse(p, eye, look.Eyes, 0.5);
        // Shifted to the left on both eyes instead of mirrored, to agree with the light from the
        // upper left.
        Glint(p, QPointF(cx + side * 3.3 - 1, 6.3), 1.2, 1.0, 220);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(look.Thorax, 0.5));
    p.drawEllipse(Oval(cx, 10.5, 1.6, 1.3));
}

// ---------------------------------------------------------------- ant, 22 x 28

void DrawAnt(QPainter& p, int frame)
{
    // The body is built from tail to head, so each part overlaps the one behind it. Its
    // coordinates assume the 22 x 28 design, with cx at half the width.
    const double cx = 11;
    const QColor body(58, 34, 26);
    const TLegs legs{{12, 12.4, 12.2}, {11, 12.8, 14.4}, {-40, 5, 38}, {-45, 25, 30}, {4, 4, 4.6},
                     {4.4, 4.2, 5}, {1.6, 1.4, 1.8}, {0.8, 0.8, 0.8}, 18, Shade(body, 1.1), 0};
    DrawLegs(p, legs, cx, frame);
    ShadedEllipse(p, Oval(cx, 22.2, 4.2, 5.2), body, 0.6);
    Glint(p, QPointF(cx - 1.3, 20.8), 1.5, 2, 150);
    p.setPen(QPen(WithAlpha(Shade(body, 1.6), 120), 0.4));
    for (double y : {20.5, 22.8, 25.0})
        p.drawLine(QPointF(cx - 3.6, y), QPointF(cx + 3.6, y));
    ShadedEllipse(p, Oval(cx, 16.7, 1.3, 1.3), body, 0.5);
    ShadedEllipse(p, Oval(cx, 12.6, 2.1, 3.4), Shade(body, 1.15), 0.5);
    Glint(p, QPointF(cx - 0.6, 11.5), 0.8, 1.2, 140);
    // Antennae and mandibles are drawn before the head, which then covers their roots.
    Antennae(p, cx, QPointF(cx + 1.6, 4), QPointF(cx + 3.5, 3.6), QPointF(cx + 4.8, 2.6),
             QPointF(cx + 4.6, 0.8), 0.55, Shade(body, 0.8));
    // Mandibles.
    p.setPen(QPen(Shade(body, 0.6), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 1.3, 3.6), QPointF(cx - 0.3, 2.4));
    p.drawLine(QPointF(cx + 1.3, 3.6), QPointF(cx + 0.3, 2.4));
    ShadedEllipse(p, Oval(cx, 6.3, 3.2, 3.2), body, 0.6);
    Glint(p, QPointF(cx - 1, 5.2), 1.2, 1.1, 150);
    // The shaded head left its outline pen set; without this the eyes would get an outline as
    // well.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 6, 4));
    p.drawEllipse(QPointF(cx - 2.6, 6.1), 0.7, 0.9);
    p.drawEllipse(QPointF(cx + 2.6, 6.1), 0.7, 0.9);
}

// ---------------------------------------------------------------- shield bug, 18 x 19

void DrawGbug(QPainter& p, int frame)
{
    const double cx = 9;
    const QColor shell(104, 138, 52);
    const TLegs legs{{12, 12.8, 12.6}, {7.2, 9.6, 11.6}, {-45, 0, 32}, {-35, 25, 25}, {2.6, 2.6, 2.6},
                     {2.4, 2.4, 2.4}, {1, 1, 0.9}, {0.8, 0.8, 0.8}, 16, QColor(70, 85, 35), 0};
    DrawLegs(p, legs, cx, frame);
    Antennae(p, cx, QPointF(cx + 1.4, 1.8), QPointF(cx + 2.6, 1.2), QPointF(cx + 3.8, 0.8),
             QPointF(cx + 4.6, 0.4), 0.5, QColor(60, 55, 30));
    // The shield: broad shoulders narrowing to a rounded tip.
    QPainterPath shield;
    // The left half repeats the right half's points in reverse order with x negated about cx.
    // Change both together, or the shield becomes lopsided.
    shield.moveTo(cx - 2, 4.2);
    shield.lineTo(cx + 2, 4.2);
    shield.cubicTo(cx + 5.2, 5.2, cx + 6.7, 6.8, cx + 6.6, 8.6);
    shield.cubicTo(cx + 6.4, 12.5, cx + 3.6, 16.5, cx, 18.2);
    shield.cubicTo(cx - 3.6, 16.5, cx - 6.4, 12.5, cx - 6.6, 8.6);
    shield.cubicTo(cx - 6.7, 6.8, cx - 5.2, 5.2, cx - 2, 4.2);
    // The rectangle just places the light and does not clip, so it should follow the path's extent
    // when the shape changes.
    ShadedPath(p, shield, QRectF(cx - 6.7, 4.2, 13.4, 14), shell, 0.6);
    // The pronotum's edge and the triangular scutellum.
    p.setPen(QPen(WithAlpha(Shade(shell, 0.4), 200), 0.5));
    // ShadedPath leaves its gradient as the brush, which would fill the area under this open
    // curve.
    p.setBrush(Qt::NoBrush);
    QPainterPath edge;
    edge.moveTo(cx - 6.4, 8.8);
    edge.quadTo(cx, 7.6, cx + 6.4, 8.8);
    p.drawPath(edge);
    QPainterPath scutellum;
    scutellum.moveTo(cx - 3.4, 8.4);
    scutellum.lineTo(cx + 3.4, 8.4);
    scutellum.quadTo(cx + 1.2, 13, cx, 15.2);
    scutellum.quadTo(cx - 1.2, 13, cx - 3.4, 8.4);
    ShadedPath(p, scutellum, QRectF(cx - 3.4, 8.4, 6.8, 6.8), Shade(shell, 1.15), 0.4);
    // Wing membranes meet at the tip, darker.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 35, 170));
    QPainterPath tip;
    tip.moveTo(cx - 3.2, 15.2);
    tip.quadTo(cx, 14.2, cx + 3.2, 15.2);
    tip.quadTo(cx + 1.6, 17.2, cx, 18);
    tip.quadTo(cx - 1.6, 17.2, cx - 3.2, 15.2);
    p.drawPath(tip);
    // A fixed seed on each call keeps the 14 dots in the same places on the shell from frame to
    // frame.
    TRandom random(31);
    p.setBrush(QColor(60, 70, 25, 130));
    for (int i = 0; i < 14; ++i)
        p.drawEllipse(QPointF(cx + random.Range(-5, 5), random.Range(6, 14)), 0.35, 0.35);
    Glint(p, QPointF(cx - 2.6, 6.6), 1.8, 1.2, 150);
    // The head reaches down to y = 5 while the shield starts at 4.2, so it has to come after the
    // shield to overlap it.
    ShadedEllipse(p, Oval(cx, 3.2, 2.1, 1.8), Shade(shell, 0.85), 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 40, 25));
    p.drawEllipse(QPointF(cx - 1.8, 3.0), 0.6, 0.6);
    p.drawEllipse(QPointF(cx + 1.8, 3.0), 0.6, 0.6);
}

// ---------------------------------------------------------------- Colorado beetle, 25 x 29

void DrawColorado(QPainter& p, int frame)
{
    const double cx = 12.5;
    const QColor orange(222, 120, 36), cream(244, 206, 102), black(24, 18, 14);
    const TLegs legs{{15.5, 16.2, 16}, {9.5, 12.5, 15.5}, {-45, 5, 40}, {-35, 22, 28}, {3.6, 3.6, 4},
                     {3.2, 3.2, 3.6}, {1.2, 1.2, 1.3}, {1.0, 1.0, 1.1}, 15, Shade(orange, 0.8), 0};
    DrawLegs(p, legs, cx, frame);
    Antennae(p, cx, QPointF(cx + 1.6, 2.4), QPointF(cx + 3, 1.8), QPointF(cx + 4.2, 1.2),
             QPointF(cx + 5, 0.8), 0.6, black);
    // Elytra: a dome of cream with five black stripes on each side.
    const QRectF dome = Oval(cx, 19, 9, 9.3);
    ShadedEllipse(p, dome, cream, 0.7);
    p.save();
    QPainterPath clip;
    clip.addEllipse(dome);
    // The dome ends at about y = 28.3 and the stripes run to 28.5, so the clip gives them a clean
    // edge along its rim.
    p.setClipPath(clip);
    p.setPen(QPen(black, 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int side = -1; side <= 1; side += 2)
        for (int stripe = 0; stripe < 5; ++stripe) {
            // The stripes start 1.4, 3.0, 4.6, 6.2 and 7.8 from the middle on each side.
            const double x = cx + side * (1.4 + stripe * 1.6);
            QPainterPath line;
            line.moveTo(x - side * 0.2, 10.6);
            // Outer stripes are pulled in further at the tail, by 0.5 per stripe: the last goes
            // from 7.8 to 5.8, so the stripes draw together as the dome narrows.
            line.quadTo(x + side * 0.6, 19, x - side * (stripe * 0.5), 28.5);
            p.drawPath(line);
        }
    p.setPen(QPen(WithAlpha(black, 150), 0.5));
    p.drawLine(QPointF(cx, 10), QPointF(cx, 28.5));
    // Lifts the clip before the pronotum, which begins at y = 5.6, well in front of the dome.
    p.restore();
    Glint(p, QPointF(cx - 3, 15), 2.4, 3.4, 140);
    // Pronotum, orange with black spots.
    ShadedEllipse(p, Oval(cx, 8.6, 5.8, 3.0), orange, 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    p.drawEllipse(QPointF(cx, 8.3), 0.8, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        p.drawEllipse(QPointF(cx + side * 2.2, 8.9), 0.7, 0.7);
        p.drawEllipse(QPointF(cx + side * 4.0, 8.4), 0.6, 0.6);
    }
    ShadedEllipse(p, Oval(cx, 4.4, 3.2, 2.2), orange, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    p.drawEllipse(QPointF(cx, 4.2), 0.9, 0.7);
}

// ---------------------------------------------------------------- cockroach, 44 x 67

void DrawCockroach(QPainter& p, int frame)
{
    const double cx = 22;
    const QColor brown(132, 66, 28), amber(196, 128, 60), dark(60, 30, 14);
    const TLegs legs{{26, 27, 26}, {16, 21, 27}, {-20, 5, 38}, {-45, 30, 32}, {6.5, 7, 9}, {6.5, 6.5, 9.5},
                     {2.5, 2.5, 3}, {2.2, 2.4, 2.6}, 15, QColor(120, 64, 30), 1.6};
    DrawLegs(p, legs, cx, frame);
    // Cerci at the tail.
    p.setPen(QPen(dark, 1.1, Qt::SolidLine, Qt::RoundCap));
    // Both start at y = 58, beneath the tip of the wing covers drawn next, so their outer parts
    // are what shows.
    p.drawLine(QPointF(cx - 2.5, 58), QPointF(cx - 5, 65));
    p.drawLine(QPointF(cx + 2.5, 58), QPointF(cx + 5, 65));
    // Wing covers, overlapping along a seam a little off the middle.
    QPainterPath wings;
    wings.moveTo(cx - 8.5, 19);
    wings.cubicTo(cx - 11.5, 34, cx - 9.5, 56, cx, 61.5);
    wings.cubicTo(cx + 9.5, 56, cx + 11.5, 34, cx + 8.5, 19);
    // Adds the straight front edge, so the outline runs all the way round; the pronotum later
    // covers the middle of that edge.
    wings.closeSubpath();
    ShadedPath(p, wings, QRectF(cx - 10.5, 18, 21, 44), brown, 0.9);
    p.setPen(QPen(WithAlpha(dark, 200), 0.7));
    QPainterPath seam;
    seam.moveTo(cx + 1, 20);
    seam.cubicTo(cx + 2, 34, cx + 1, 50, cx - 0.5, 60.5);
    p.drawPath(seam);
    p.setPen(QPen(WithAlpha(Shade(amber, 1.2), 110), 0.5));
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath vein;
        vein.moveTo(cx + side * 6, 22);
        vein.cubicTo(cx + side * 8, 34, cx + side * 6, 48, cx + side * 2.5, 57);
        p.drawPath(vein);
    }
    Glint(p, QPointF(cx - 4.5, 32), 3, 9, 120);
    // Pronotum: an amber shield with a dark saddle.
    const QRectF shield = Oval(cx, 13.5, 9.5, 6.5);
    ShadedEllipse(p, shield, amber, 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(dark, 170));
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath patch;
        // Each half of the saddle starts 0.8 from the middle, leaving an amber strip 1.6 wide
        // between them.
        patch.moveTo(cx + side * 0.8, 9.5);
        patch.cubicTo(cx + side * 5, 9, cx + side * 6.5, 13, cx + side * 5, 16.5);
        patch.cubicTo(cx + side * 3, 18, cx + side * 0.8, 17, cx + side * 0.8, 15);
        patch.closeSubpath();
        p.drawPath(patch);
    }
    Glint(p, QPointF(cx - 4, 11.5), 2.5, 1.6, 130);
    // Long antennae sweep out and back along the sides.
    Antennae(p, cx, QPointF(cx + 2, 4.5), QPointF(cx + 7, -0.5), QPointF(cx + 19, 2),
             QPointF(cx + 20, 34), 0.6, dark);
    // Comes after the antennae to hide their roots, which lie inside the head's oval.
    ShadedEllipse(p, Oval(cx, 6, 4.2, 3.4), Shade(brown, 0.8), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 10, 5));
    p.drawEllipse(QPointF(cx - 3, 5.6), 1, 1.4);
    p.drawEllipse(QPointF(cx + 3, 5.6), 1, 1.4);
}

// ---------------------------------------------------------------- jumping insect, 40 x 57

void DrawJumper(QPainter& p, bool stretched)
{
    // Has two poses and no walking cycle: the front four legs are the same in both, and the
    // stretched flag changes just the hind legs.
    const double cx = 20;
    const QColor green(112, 160, 58), brown(120, 100, 50);
    // The third pair is left at zero because the hind legs are drawn separately below, and the
    // loop over these values stops after two pairs.
    const TLegs small{{23.5, 24, 0}, {16, 19, 0}, {-45, -5, 0}, {-40, 25, 0}, {4, 4, 0}, {4, 4, 0},
                      {1.5, 1.5, 0}, {1.0, 1.0, 0}, 0, Shade(green, 0.8), 0};
    TLegs front = small;
    front.Width[2] = 0;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 1;
        for (int pair = 0; pair < 2; ++pair) {
            const QPointF hip(left ? 2 * cx - front.HipX[pair] : front.HipX[pair], front.HipY[pair]);
            const QPointF k = hip + front.Femur[pair] * Dir(left, front.Angle[pair]);
            const QPointF a = k + front.Tibia[pair] * Dir(left, front.Angle[pair] + front.Knee[pair]);
            Limb(p, {hip, k}, 1.1, front.Colour);
            Limb(p, {k, a}, 0.8, front.Colour);
        }
    }
    // The big hind legs: folded alongside the body, or stretched back in the jump.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 1;
        const QPointF hip(left ? cx - 4.5 : cx + 4.5, 23);
        // In the jump the femur spreads wider from the body line; at rest it lies closer to it.
        const double a = stretched ? 55 : 72;
        const double femurLength = 17;
        const QPointF knee = hip + femurLength * Dir(left, a);
        // At rest, 250 degrees folds the shin back up towards the head: the knee is at about y =
        // 39.2 and the ankle at 25.5. Stretched, 82 degrees continues backwards and the foot ends
        // near y = 55.8, still inside the 57-high design.
        const QPointF ankle = stretched ? knee + 16.0 * Dir(left, 82) : knee + 14.5 * Dir(left, 250);
        const QPointF foot = stretched ? ankle + 3.0 * Dir(left, 88) : ankle + 2.5 * Dir(left, 200);
        // The shin goes under the thigh, which then covers the knee joint.
        Limb(p, {knee, ankle, foot}, 0.9, Shade(brown, 0.9));
        // The femur: a thick spindle with a herringbone pattern.
        p.save();
        p.translate(hip);
        const QPointF along = knee - hip;
        // Turns the x axis to run from hip to knee, so one thigh shape from 0 to 17 fits either
        // side and pose. atan2 also copes with the left leg, where x is negative.
        p.rotate(std::atan2(along.y(), along.x()) * 180 / std::numbers::pi);
        QPainterPath thigh;
        thigh.moveTo(0, 0);
        thigh.cubicTo(femurLength * 0.3, -3.2, femurLength * 0.7, -2.2, femurLength, -0.3);
        thigh.lineTo(femurLength, 0.3);
        thigh.cubicTo(femurLength * 0.7, 1.8, femurLength * 0.3, 2.4, 0, 0);
        ShadedPath(p, thigh, QRectF(0, -3, femurLength, 5), green, 0.5);
        p.setPen(QPen(WithAlpha(Shade(green, 0.5), 170), 0.35));
        for (int i = 1; i < 6; ++i) {
            const double x = femurLength * i / 6.5;
            p.drawLine(QPointF(x, -1.6 + 0.2 * i), QPointF(x + 1.3, 0));
        }
        p.restore();
    }
    // Folded wings over the long abdomen.
    QPainterPath wings;
    wings.moveTo(cx - 4.5, 19);
    wings.cubicTo(cx - 6, 30, cx - 4.5, 44, cx, 48);
    wings.cubicTo(cx + 4.5, 44, cx + 6, 30, cx + 4.5, 19);
    wings.closeSubpath();
    ShadedPath(p, wings, QRectF(cx - 6, 19, 12, 29), Shade(brown, 1.15), 0.6);
    p.setPen(QPen(WithAlpha(Shade(brown, 0.5), 180), 0.5));
    p.drawLine(QPointF(cx, 21), QPointF(cx, 47));
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(Shade(brown, 0.5), 130));
    for (int i = 0; i < 5; ++i) {
        // The two rows are staggered by 2: the left spots start at y = 27 and the right ones at
        // 29, both 4 apart.
        p.drawEllipse(QPointF(cx - 2.3, 27 + i * 4), 0.8, 1.1);
        p.drawEllipse(QPointF(cx + 2.3, 29 + i * 4), 0.8, 1.1);
    }
    // Saddle-shaped pronotum and the head with its side eyes.
    ShadedEllipse(p, Oval(cx, 16.5, 5.2, 4.8), green, 0.6);
    p.setPen(QPen(WithAlpha(Shade(green, 0.5), 160), 0.5));
    p.drawLine(QPointF(cx - 3.6, 13.5), QPointF(cx - 3.2, 20));
    p.drawLine(QPointF(cx + 3.6, 13.5), QPointF(cx + 3.2, 20));
    Antennae(p, cx, QPointF(cx + 1.5, 6), QPointF(cx + 3, 2), QPointF(cx + 6, 0.6),
             QPointF(cx + 10, 1.2), 0.6, Shade(brown, 0.7));
    // Drawn over the antenna roots and the front of the pronotum; the eyes follow so that they sit
    // on the head's sides.
    ShadedEllipse(p, Oval(cx, 9.5, 3.8, 4.3), Shade(green, 1.05), 0.6);
    Glint(p, QPointF(cx - 1.3, 8.2), 1.3, 1.6, 150);
    for (int side = -1; side <= 1; side += 2)
        ShadedEllipse(p, Oval(cx + side * 3.3, 8.6, 1.3, 1.7), QColor(110, 80, 40), 0.4);
}

// ---------------------------------------------------------------- death splats

struct TSplatLook {
    // Goo colours the puddle, the droplets and the smear on the body; Body colours the flattened
    // insect and, darkened, its legs.
    QColor Goo, Body;
    bool Wings;
};

// A squashed insect at the size of its frames: goo with droplets, the flattened body, bent legs.
QImage Splat(int w, int h, const TSplatLook& look, uint32_t seed)
{
    // The shapes all draw from this one sequence, so adding, removing or reordering a random call
    // changes everything after it. The values are in design units, which keeps the splat the same
    // at each screen scale.
    TRandom random(seed);
    const QImage picture = Render(w, h, [&](QPainter& p) {
        // The radii leave room for the spatter: droplet centres lie at most 1.35 * 0.36 = 0.486 of
        // the size from the middle, just inside the frame, though a large droplet's rim may be cut
        // off.
        const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.36, ry = h * 0.36;
        QPainterPath goo;
        constexpr int Points = 18;
        for (int i = 0; i <= Points; ++i) {
            // Eighteen directions 20 degrees apart, each with its own radius, give a ragged
            // outline. The modulo brings the last step back to the first direction.
            const double t = 2 * std::numbers::pi * (i % Points) / Points;
            const double r = random.Range(0.7, 1.05);
            const QPointF q(cx + rx * r * std::cos(t), cy + ry * r * std::sin(t));
            if (i == 0)
                goo.moveTo(q);
            else
                goo.lineTo(q);
        }
        QRadialGradient g(cx, cy, std::max(rx, ry));
        g.setColorAt(0, WithAlpha(Shade(look.Goo, 1.2), 230));
        g.setColorAt(0.7, WithAlpha(look.Goo, 210));
        g.setColorAt(1, WithAlpha(Shade(look.Goo, 0.6), 170));
        p.setBrush(g);
        p.setPen(QPen(WithAlpha(Shade(look.Goo, 0.4), 200), 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(goo);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 9; ++i) {
            const double t = random.Range(0, 2 * std::numbers::pi);
            const double d = random.Range(1.05, 1.35);
            // Droplets grow with the smaller side of the frame: at 22 x 28 the radius is 0.55 to
            // 1.32.
            const double s = random.Range(0.5, 1.2) * std::min(w, h) / 20.0;
            p.setBrush(WithAlpha(look.Goo, 200));
            p.drawEllipse(QPointF(cx + rx * d * std::cos(t), cy + ry * d * std::sin(t)), s, s);
        }
        // Broken legs stick out of the mess.
        for (int i = 0; i < 6; ++i) {
            // Three legs spread around the right side and three around the left, each up to 0.9
            // radians (about 52 degrees) off the horizontal.
            const double t = (i < 3 ? 0 : std::numbers::pi) + random.Range(-0.9, 0.9);
            const QPointF a(cx + rx * 0.4 * std::cos(t), cy + ry * 0.4 * std::sin(t));
            const QPointF b(cx + rx * 1.05 * std::cos(t), cy + ry * 1.05 * std::sin(t));
            const QPointF c = b + QPointF(random.Range(-1.5, 1.5), random.Range(-1.5, 1.5)) * (w / 20.0);
            // The floor keeps small insects' legs visible: a width of 18 would give 0.45 and gets
            // 0.6, while 44 gives 1.1.
            Limb(p, {a, b, c}, std::max(0.6, w / 40.0), Shade(look.Body, 0.7));
        }
        if (look.Wings) {
            p.setBrush(QColor(210, 215, 225, 110));
            p.setPen(QPen(QColor(60, 60, 70, 120), 0.4));
            p.drawEllipse(QRectF(cx - rx * 1.0, cy - ry * 0.2, rx * 0.9, ry * 0.5));
            p.drawEllipse(QRectF(cx + rx * 0.15, cy + ry * 0.1, rx * 0.8, ry * 0.45));
        }
        QPainterPath body;
        body.addEllipse(QPointF(cx, cy), rx * 0.42, ry * 0.55);
        ShadedPath(p, body, QRectF(cx - rx * 0.42, cy - ry * 0.55, rx * 0.84, ry * 1.1), look.Body, 0.6);
        // A smear of goo over the body, painted last so that the body seems to lie in the mess.
        p.setBrush(WithAlpha(Shade(look.Goo, 1.3), 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(cx + rx * 0.15, cy + ry * 0.2), rx * 0.2, ry * 0.15);
    });
    return WithShadow(picture, 0, 0.5, 1.2, 0.3);
}

// ---------------------------------------------------------------- the kinds

enum class TDrawer { Fly, Ant, Gbug, Colorado, Cockroach, Jumper };

struct TKind {
    TInsectKind Kind;       // its pictures are the catalogue's
    TDrawer Drawer;
    // Also the size of the kind's splat, and through the finished frames it decides how large the
    // kind's mask becomes.
    int Width, Height;      // every frame of the kind
    // The three flies share one 34 x 38 drawing and differ in frame size. The design must match
    // the coordinates used by the drawer.
    double DesignW, DesignH;  // the drawing's own size, scaled to fit the frame
    // Must be set when Drawer is Fly, as Frame dereferences it there; null for the others.
    const TFlyLook* Fly;
    TSplatLook Splat;
};

const TFlyLook HouseFly{QColor(92, 92, 98), QColor(118, 110, 100), QColor(190, 36, 24), QColor(200, 205, 215), false, 5};
const TFlyLook GreenFly{QColor(40, 150, 70), QColor(46, 178, 80), QColor(196, 52, 30), QColor(205, 220, 210), true, 6};
const TFlyLook BlueFly{QColor(40, 70, 170), QColor(46, 92, 210), QColor(170, 48, 32), QColor(200, 210, 230), true, 7};

// One row per kind. The picture numbers are not here but come from the catalogue, and the assembly
// of the collection throws if a catalogued picture was not drawn.
const TKind Kinds[] = {
    {TInsectKind::Fly, TDrawer::Fly, 34, 38, 34, 38, &HouseFly, {QColor(150, 40, 30), QColor(70, 70, 75), true}},
    {TInsectKind::GreenFly, TDrawer::Fly, 36, 42, 34, 38, &GreenFly, {QColor(160, 190, 60), QColor(40, 130, 60), true}},
    {TInsectKind::BlueFly, TDrawer::Fly, 44, 55, 34, 38, &BlueFly, {QColor(150, 45, 40), QColor(40, 70, 170), true}},
    {TInsectKind::JumpIns, TDrawer::Jumper, 40, 57, 40, 57, nullptr, {QColor(150, 180, 70), QColor(100, 140, 50), false}},
    {TInsectKind::Ant, TDrawer::Ant, 22, 28, 22, 28, nullptr, {QColor(120, 70, 40), QColor(58, 34, 26), false}},
    {TInsectKind::Gbug, TDrawer::Gbug, 18, 19, 18, 19, nullptr, {QColor(150, 170, 70), QColor(104, 138, 52), false}},
    {TInsectKind::Colorado, TDrawer::Colorado, 25, 29, 25, 29, nullptr, {QColor(230, 150, 50), QColor(244, 206, 102), false}},
    {TInsectKind::Cockroach, TDrawer::Cockroach, 44, 67, 44, 67, nullptr, {QColor(210, 190, 130), QColor(132, 66, 28), false}},
};

// Fits the design into the frame by the smaller ratio and centres it. For the blue fly 44 / 34 =
// 1.294 beats 55 / 38 = 1.447, so the drawing is about 49.2 high and leaves 2.9 clear above and
// below.
QImage Frame(const TKind& kind, int frame, int flying)
{
    const QImage picture = RenderFitted(kind.Width, kind.Height, kind.DesignW, kind.DesignH, 0, 0, [&](QPainter& p) {
        switch (kind.Drawer) {
        // The flying argument reaches just this drawer; the others go by the frame number alone.
        case TDrawer::Fly: DrawFly(p, *kind.Fly, frame, flying); break;
        case TDrawer::Ant: DrawAnt(p, frame); break;
        case TDrawer::Gbug: DrawGbug(p, frame); break;
        case TDrawer::Colorado: DrawColorado(p, frame); break;
        case TDrawer::Cockroach: DrawCockroach(p, frame); break;
        // Frame 1 is the leap and any other frame the resting pose.
        case TDrawer::Jumper: DrawJumper(p, frame == 1); break;
        }
    });
    // The shadow lies straight under the insect, so it looks right at every heading.
    return WithShadow(picture, 0, 0, 1.4, 0.45);
}

}  // namespace

// Walks the table and files each finished picture under its catalogue index: walking frames, wing
// strokes where the kind has them, and one splat. It renders at the screen scale in force, so it
// is run again for each scale.
TPictureMap MakeInsectPictures()
{
    TPictureMap pictures;
    for (const TKind& kind : Kinds) {
        const TInsectData& data = DataOf(kind.Kind);
        for (int frame = 0; frame < data.Walk.Count(); ++frame)
            pictures[data.Walk.At(frame)] = Frame(kind, frame, -1);
        // A kind without wings carries the NoWings marker in place of a range, and its indices
        // must not be filled.
        if (data.Wings != NoWings)
            for (int stroke = 0; stroke < data.Wings.Count(); ++stroke)
                pictures[data.Wings.At(stroke)] = Frame(kind, 0, stroke);
        // The index doubles as the random seed, so each kind gets a splat of its own that stays
        // the same at all scales. Renumbering the catalogue changes the shape.
        const int death = data.Death.First;
        pictures[death] = Splat(kind.Width, kind.Height, kind.Splat, static_cast<uint32_t>(death));
    }
    return pictures;
}
