/*
 * Draws pictures with QPainter on an enlarged transparent canvas, shrinks them smoothly and can
 * lay a blurred shadow under the result. Callers pass painting code to the renderers, which set up
 * the coordinates, run it and return an image whose device pixel ratio tells the shadow step how
 * far to scale its distances. The screen scale is one variable shared by the whole process, set
 * and restored by a scope object, so a picture must be rendered while the wanted scope is alive.
 * The shape helpers leave their pen and brush set on the painter.
 */
#include "PictureKit.h"

#include <QFontDatabase>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Art {

// Unsigned overflow supplies the modulus of 2^32. The low eight bits, the least random ones in
// such a generator, are dropped; the remaining 24 give at most 16777215 / 16777216, so 1 is never
// returned.
double TRandom::Next()
{
    State = State * 1664525u + 1013904223u;
    return (State >> 8) / 16777216.0;
}

namespace {

int CurrentScale = 1;

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Finish(const QImage& big, int w, int h, int scale)
{
    QImage picture =
        big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

// Three box passes approximate a Gaussian blur of the alpha channel.
std::vector<float> BlurAlpha(const QImage& picture, double radius)
{
    const int w = picture.width(), h = picture.height();
    std::vector<float> a(static_cast<size_t>(w) * h), t(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<size_t>(y) * w + x] = qAlpha(picture.pixel(x, y)) / 255.0f;
    // The box reaches r pixels to either side and never less than one: a radius of 4.2 gives
    // lround(2.47) = 2, so five pixels are averaged.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float& {
                const int x = horizontal ? i : line, y = horizontal ? line : i;
                return src[static_cast<size_t>(y) * w + x];
            };
            for (int i = 0; i < n; ++i) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int j = i + k;
                    if (j >= 0 && j < n)
                        sum += at(j);
                }
                const int x = horizontal ? i : line, y = horizontal ? line : i;
                // The divisor stays 2r + 1 at the borders too, so pixels beyond the picture count
                // as clear and the blur fades there.
                dst[static_cast<size_t>(y) * w + x] = sum / (2 * r + 1);
            }
        }
    };
    // Each round goes through t and back, so the result ends up in a.
    for (int i = 0; i < 3; ++i) {
        pass(a, t, true);
        pass(t, a, false);
    }
    return a;
}

}  // namespace

int DrawScale()
{
    return CurrentScale;
}

TDrawScale::TDrawScale(int scale) : FPrevious(CurrentScale)
{
    CurrentScale = scale;
}

TDrawScale::~TDrawScale()
{
    CurrentScale = FPrevious;
}

QImage Render(int w, int h, const TDraw& draw)
{
    const int scale = CurrentScale;
    QImage big = Blank(w * scale * Supersample, h * scale * Supersample);
    {
        // The inner block ends the painter before Finish reads the image. At scale 2 a 34 x 38
        // picture is painted on 272 x 304 pixels and comes out as 68 x 76.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale * Supersample, scale * Supersample);
        draw(p);
    }
    return Finish(big, w * scale, h * scale, scale);
}

QImage RenderFitted(int w, int h, double designW, double designH, double angle, double margin,
                    const TDraw& draw)
{
    QTransform turn;
    turn.rotate(angle);
    const QRectF bounds = turn.mapRect(QRectF(-designW / 2, -designH / 2, designW, designH));
    // The tighter direction decides, so proportions are kept. The margin must stay below half of w
    // and of h, or the scale drops to zero or less.
    const double scale = std::min((w - 2 * margin) / bounds.width(), (h - 2 * margin) / bounds.height());
    return Render(w, h, [&](QPainter& p) {
        // Painter transforms reach the coordinates last one first: the design is centred on the
        // origin, turned, scaled, then moved to the middle of the picture.
        p.translate(w / 2.0, h / 2.0);
        p.scale(scale, scale);
        p.rotate(angle);
        p.translate(-designW / 2, -designH / 2);
        draw(p);
    });
}

QImage WithShadow(const QImage& picture, double dx, double dy, double radius, double opacity)
{
    const double scale = picture.devicePixelRatio();
    dx *= scale;
    dy *= scale;
    const int w = picture.width(), h = picture.height();
    const std::vector<float> blurred = BlurAlpha(picture, radius * scale);
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each shadow pixel looks back to where it came from. Offsets round to whole pixels,
            // halves away from zero: dy = 0.5 moves the shadow by 1 pixel at scale 1 and by 2 at
            // scale 3.
            const int sx = x - static_cast<int>(std::lround(dx)), sy = y - static_cast<int>(std::lround(dy));
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            const int alpha = static_cast<int>(std::lround(255 * opacity * blurred[static_cast<size_t>(sy) * w + sx]));
            // The faintest fringe is dropped, so the picture's box stays clear at its edges.
            if (alpha < 4)
                continue;
            shadow.setPixel(x, y, qPremultiply(qRgba(20, 12, 4, std::clamp(alpha, 0, 255))));
        }
    {
        QPainter p(&shadow);
        // The shadow image still has a pixel ratio of 1 here, so the target rectangle is needed to
        // draw a 2x picture at its full pixel size.
        p.drawImage(QRect(0, 0, w, h), picture);
    }
    QImage result = shadow.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(scale);
    return result;
}

QColor Shade(const QColor& colour, double f)
{
    // With f = 0.45 a channel of 100 becomes 45; with f = 1.45 it covers 45% of the way to 255 and
    // becomes 170.
    auto channel = [f](int c) {
        const double v = f <= 1 ? c * f : c + (255 - c) * (f - 1);
        return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()), colour.alpha());
}

QColor WithAlpha(const QColor& colour, int alpha)
{
    QColor c = colour;
    c.setAlpha(alpha);
    return c;
}

void ShadedPath(QPainter& p, const QPainterPath& path, const QRectF& r, const QColor& base, double outline)
{
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, std::max(r.width(), r.height()) * 0.8);
    g.setColorAt(0, Shade(base, 1.45));
    g.setColorAt(0.45, base);
    g.setColorAt(1, Shade(base, 0.45));
    p.setBrush(g);
    // Qt draws a pen of width 0 as a hairline, so no outline needs NoPen.
    if (outline > 0)
        p.setPen(QPen(Shade(base, 0.25), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void ShadedEllipse(QPainter& p, const QRectF& r, const QColor& base, double outline)
{
    QPainterPath path;
    path.addEllipse(r);
    ShadedPath(p, path, r, base, outline);
}

void Glint(QPainter& p, const QPointF& centre, double rx, double ry, int alpha)
{
    QRadialGradient g(centre, std::max(rx, ry));
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, rx, ry);
}

// Needs at least one point, since the path starts at points.front(). The rim is 0.5 wider and so
// shows 0.25 on each side.
void Limb(QPainter& p, const std::vector<QPointF>& points, double width, const QColor& colour)
{
    QPainterPath path(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Shade(colour, 0.3), width + 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QFont ArtFont(double pixelSize, bool bold)
{
    // Both fonts are loaded once, on the first call, whichever weight is asked for, so both files
    // must exist. After a throw the next call tries again.
    static const QString regular = [] {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw std::runtime_error("the font DejaVu Sans (fonts-dejavu-core) is missing");
        return families.front();
    }();
    static const QString heavy = [] {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw std::runtime_error("the font DejaVu Sans Bold (fonts-dejavu-core) is missing");
        return families.front();
    }();
    QFont font(bold ? heavy : regular);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath TextPath(const QString& text, const QFont& font, double cx, double baseline)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Centred by the drawn outline, not the text's advance; vertically just the baseline counts.
    return path.translated(cx - bounds.center().x(), baseline);
}

}  // namespace Art
