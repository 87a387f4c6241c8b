// Shared drawing tools of the picture makers: supersampled rendering, soft shadows, shaded shapes,
// a fixed-seed generator and the one font every picture uses.
#pragma once

#include "Language.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Art {

// Pictures are drawn at this many times their size and scaled down, which keeps thin legs smooth.
inline constexpr int Supersample = 4;

// A small linear congruential generator: the same speckles on every build.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : State(seed * 2654435761u + 12345u) {}
    double Next();  // in [0, 1)
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    uint32_t State;
};

using TDraw = std::function<void(QPainter&)>;

// The screen scale the pictures are being drawn for (1 to 3): a picture of w x h design pixels
// comes out as w*S x h*S pixels, its paths drawn S times as large, so it is as sharp as the 1x
// one. Each picture carries S as its device pixel ratio. The scope sets it for its lifetime.
int DrawScale();
class TDrawScale {
public:
    explicit TDrawScale(int scale);
    ~TDrawScale();
    TDrawScale(const TDrawScale&) = delete;
    TDrawScale& operator=(const TDrawScale&) = delete;

private:
    int FPrevious;
};

// A transparent ARGB32 picture of w x h design pixels; draw paints on a w x h design space.
QImage Render(int w, int h, const TDraw& draw);

// A w x h picture showing a designW x designH drawing turned by angle degrees, scaled to fit with
// the given margin and centred.
QImage RenderFitted(int w, int h, double designW, double designH, double angle, double margin,
                    const TDraw& draw);

// The picture over a soft shadow of itself: its alpha blurred by radius, moved by (dx, dy), all
// in design pixels.
QImage WithShadow(const QImage& picture, double dx, double dy, double radius, double opacity);

// colour scaled towards black (f < 1) or white (f > 1).
QColor Shade(const QColor& colour, double f);
QColor WithAlpha(const QColor& colour, int alpha);

// An ellipse lit from the upper left, with a dark outline of the given width.
void ShadedEllipse(QPainter& p, const QRectF& r, const QColor& base, double outline);
// Any path lit the same way over the rectangle r.
void ShadedPath(QPainter& p, const QPainterPath& path, const QRectF& r, const QColor& base, double outline);
// A white glint: the gloss of a shell or an eye.
void Glint(QPainter& p, const QPointF& centre, double rx, double ry, int alpha);

// A round-capped polyline of the given width and colour, drawn over a darker rim.
void Limb(QPainter& p, const std::vector<QPointF>& points, double width, const QColor& colour);

// DejaVu Sans, loaded from its file, so the text looks the same on every machine.
QFont ArtFont(double pixelSize, bool bold);

// A text outline centred on (cx, baseline y) as a path, for filled and stroked lettering.
QPainterPath TextPath(const QString& text, const QFont& font, double cx, double baseline);

}  // namespace Art

// The families of pictures, by picture index.
using TPictureMap = std::map<int, QImage>;
TPictureMap MakeInsectPictures();
TPictureMap MakeWeaponPictures();
// Digits, banners (with the weapon icons taken from weapons) and the red button's blast.
TPictureMap MakePanelPictures(const TPictureMap& weapons);
// The pictures that carry words, drawn in a language: the banners.
TPictureMap MakeWordPictures(const TPictureMap& weapons, TLanguage language);
// The pistol's bullet hole, the named picture "bullet".
QImage MakeBulletHole();
// The banner of a paused game, the named picture "pause".
QImage MakePauseBanner(TLanguage language);
