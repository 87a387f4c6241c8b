// The pictures of the start, about, sound settings and hall-of-fame windows and the program's icon,
// written to dir/winpics together with winpics.qrc, which the program packs as ":/winpics/<path>".
//
// Start window (client 402 x 359): start/background.jpg fills it; the buttons lie at
//   start/play.png      112, 112  185 x 41   start/sound.png   280, 160  105 x 41
//   start/heroes.png    280, 208  105 x 41   start/about.png   280, 256  105 x 41
//   start/quit.png      280, 304  105 x 41   start/help.png     24, 264  161 x 33
//   start/continue.png   24, 304  161 x 33
// About window (client 397 x 294, background RGB(121, 226, 174)):
//   about/image1.png      8,   8  381 x 60   the title "Skitters"
//   about/image2.png      8,  76  120 x 132  a picture of insects
//   about/image3.png    136,  76  253 x 64   "Skitters для Linux", "версия 1.0"
//   about/image4.png    136, 144  253 x 64   what the game is about
//   about/image5.png     56, 216  281 x 33   the link "Написать автору" to the author's e-mail
//   about/image6.png      8, 216   40 x 40   a small bug
// Sound settings: sound/sound.png 41 x 33 beside "ЗВУКИ", sound/music.png 25 x 49 beside "МУЗЫКА".
// Hall of fame: heroes/newhero.png 16 x 16, the glyph of "Новый Герой".
// Program icon: icon/skitters-<n>.png, n x n, each size drawn for itself.
// The start and about windows' pictures are also drawn for screens of scale 2 and 3, and those
// with words (the buttons, about/image3 to image5) also in English (WindowPicturePath.h).
#include "MakeData.h"
#include "PictureKit.h"
#include "WindowPicturesArt.h"
#include "WindowPicturePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

using namespace WinArt;

namespace {

// ---- Lettering ------------------------------------------------------------------------------

// The game's name in bouncing, tilted letters, filled like a sweet and outlined in dark brown.
void PaintTitle(QPainter& p, QPointF centre, int pixelSize)
{
    // Tilt is in degrees and Bounce in parts of the pixel size, one entry for each of the word's
    // eight letters. A longer word needs longer arrays, since the loop indexes them by letter. As
    // y grows downwards, 0.05 at size 70 sets a letter 3.5 lower.
    static constexpr std::array<qreal, 8> Tilt{-9, 6, -4, 7, -6, 4, -7, 8};
    static constexpr std::array<qreal, 8> Bounce{0.05, -0.05, 0.03, -0.06, 0.05, -0.03, 0.04, -0.06};
    const QString word = QStringLiteral("Skitters");
    const QFont font = DejaVu(pixelSize);
    const QFontMetricsF metrics(font);
    const qreal spacing = pixelSize * 0.03;
    // The width counts the gaps between letters but none after the last, so the word as a whole is
    // centred on centre.x().
    qreal x = centre.x() - (metrics.horizontalAdvance(word) + spacing * (word.size() - 1)) / 2;
    const qreal baseline = centre.y() + metrics.capHeight() / 2;
    QPainterPath letters;
    for (qsizetype i = 0; i < word.size(); ++i) {
        QPainterPath letter;
        letter.addText(0, 0, font, word.mid(i, 1));
        const QPointF middle = letter.boundingRect().center();
        QTransform turn;
        // Qt applies the last call first: the letter's middle goes to the origin, is rotated
        // there, and then moves to its place. Otherwise each letter would swing round the start of
        // its baseline instead of its own middle.
        turn.translate(x + middle.x(), baseline + Bounce[static_cast<size_t>(i)] * pixelSize + middle.y());
        turn.rotate(Tilt[static_cast<size_t>(i)]);
        turn.translate(-middle.x(), -middle.y());
        letters.addPath(turn.map(letter));
        x += metrics.horizontalAdvance(word.at(i)) + spacing;
    }
    // The gradient spans the box of all letters together, so the colour bands run through the word
    // at one height although the letters bounce.
    const QRectF ink = letters.boundingRect();
    QLinearGradient candy(ink.topLeft(), ink.bottomLeft());
    candy.setColorAt(0.0, QColor(255, 236, 90));
    candy.setColorAt(0.5, QColor(250, 150, 30));
    candy.setColorAt(1.0, QColor(214, 58, 28));
    PaintOutlined(p, letters, candy, QColor(92, 34, 12), pixelSize / 7.0);
    p.save();
    // The gloss is an ellipse much wider than the word, reaching about 40% down the letters in the
    // middle. The clip confines it to their shapes, and restore() lifts the clip for whatever the
    // caller paints next.
    p.setClipPath(letters);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(QRectF(ink.left() - ink.width() * 0.1, ink.top() - ink.height() * 0.55, ink.width() * 1.2,
                         ink.height() * 0.95));
    p.restore();
}

// Lines of text centred in a box, each with its own font and colour.
struct TTextLine {
    QString Text;
    int Size;
    bool Bold;
    qreal Y;  // centre of the capitals, from the box's top
};

// All lines share one colour; size, weight and height are set for each line. The outline grows
// with the lettering, so size 16 gets 2 and size 22 gets 2.75.
QImage TextPicture(QSize size, std::initializer_list<TTextLine> lines, const QColor& colour)
{
    return Layer(size, [&](QPainter& p) {
        for (const TTextLine& line : lines) {
            const QPainterPath path = CaptionPath(line.Text, DejaVu(line.Size, line.Bold), {size.width() / 2.0, line.Y});
            PaintOutlined(p, path, colour, QColor(255, 255, 240, 150), line.Size / 8.0);
        }
    });
}

// ---- Start window ---------------------------------------------------------------------------

// A light, warm tabletop: wood rings bent by slow waves, with fibres running along the grain.
void PaintDesk(QImage& image, int scale)
{
    const QColor light(240, 214, 170);
    const QColor dark(204, 160, 108);
    // Gives each fibre a fixed shade from 0 to 1 by hashing its number, so neighbours differ but
    // the wood is the same on each run. The cast to unsigned also makes negative numbers well
    // defined.
    auto fibre = [](int line) {
        uint32_t hash = static_cast<uint32_t>(line) * 2654435761u;
        hash ^= hash >> 15;
        return static_cast<double>(hash & 255) / 255.0;
    };
    for (int y = 0; y < image.height(); ++y) {
        // Writing rows as QRgb needs an image of 32 bits per pixel. The values from qRgb are
        // opaque, so they also suit the premultiplied format StartBackground passes in.
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The pattern is computed in window units, not pixels: at scale 2, pixel 200 is point 100.
        // A larger picture therefore shows the same rings in finer steps.
        const double py = static_cast<double>(y) / scale;
        for (int x = 0; x < image.width(); ++x) {
            const double px = static_cast<double>(x) / scale;
            // The two waves shift the grain by at most 15 units up or down. Rings and fibres both
            // depend on the shifted height, so they bend together.
            const double bend = 11.0 * std::sin(px * 0.009 + 1.3) + 4.0 * std::sin(px * 0.031 + py * 0.012);
            const double along = py + bend;
            const double ring = 0.5 + 0.5 * std::sin(along * 0.30 + 2.4 * std::sin(along * 0.021));
            const int line = static_cast<int>(std::floor(along * 1.5));
            // The tenth power leaves only narrow dark rings, as a ring value of 0.8 shrinks to
            // about 0.11. The three parts sum to 0.79 at most, so the cap at 1 in mix matters only
            // if these weights are raised.
            const double grain = std::pow(ring, 10.0) * 0.55 + ring * 0.12 + fibre(line) * 0.12;
            auto mix = [&](int a, int b) { return static_cast<int>(a + (b - a) * std::min(grain, 1.0)); };
            row[x] = qRgb(mix(light.red(), dark.red()), mix(light.green(), dark.green()),
                          mix(light.blue(), dark.blue()));
        }
    }
}

void PaintLight(QPainter& p, QSize size)
{
    QRadialGradient sun(QPointF(size.width() * 0.5, size.height() * 0.2), size.width() * 0.75);
    sun.setColorAt(0, QColor(255, 250, 230, 110));
    sun.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(QRect(QPoint(0, 0), size), sun);
    // The darkening starts at 65% of the radius. For the 402 x 359 window the radius is about 314,
    // so the middle of the left and right sides, 201 away, stays clear, while the corners, about
    // 270 away, get an alpha of about 54.
    QRadialGradient edge(QPointF(size.width() * 0.5, size.height() * 0.5), size.width() * 0.78);
    edge.setColorAt(0.65, QColor(90, 50, 20, 0));
    edge.setColorAt(1.0, QColor(90, 50, 20, 90));
    p.fillRect(QRect(QPoint(0, 0), size), edge);
}

// Builds the picture from back to front: wood, light, crawling insects, swatter, newspaper, title.
// Each group has its own layer, so its shadow falls on everything painted before it, and changing
// the order changes what lies on top.
QImage StartBackground()
{
    const QSize size(402, 359);
    const int scale = Art::DrawScale();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    PaintDesk(image, scale);
    // PaintDesk works on raw pixels and comes before this. The painter is created after it, so
    // that everything from PaintLight on can use window coordinates of 402 x 359 at each scale.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintLight(p, size);

    const QImage crawlers = Layer(size, [](QPainter& q) {
        for (const auto& [x, y, heading] : {std::tuple{11.0, 350.0, -8.0}, {14.0, 322.0, 10.0}, {10.0, 294.0, -4.0},
                                            {12.0, 266.0, 6.0}, {10.0, 238.0, -10.0}})
            DrawAnt(q, {x, y}, 21, heading);
        DrawColorado(q, {352, 128}, 40, -35);
        DrawFly(q, {178, 212}, 40, 70, HouseFly);
        DrawFly(q, {56, 128}, 44, 125, HouseFly);
    });
    PaintWithShadow(p, crawlers, {3, 4}, 2, 110);
    // The swatter's shadow is offset twice as far as that of the insects and blurred more, so it
    // seems to hang above the table.
    const QImage swatter = Layer(size, [](QPainter& q) { DrawSwatter(q, {80, 208}, 62, -100, 150); });
    PaintWithShadow(p, swatter, {6, 8}, 4, 120);
    // The ladybird shares the newspaper's layer, so the two are shadowed as one shape.
    const QImage newspaper = Layer(size, [](QPainter& q) {
        DrawNewspaper(q, {233, 304}, 78, 35);
        DrawLadybird(q, {226, 300}, 24, 60);
    });
    PaintWithShadow(p, newspaper, {4, 5}, 3, 110);
    const QImage title = Layer(size, [](QPainter& q) { PaintTitle(q, {201, 56}, 70); });
    PaintWithShadow(p, title, {4, 6}, 3, 140);
    // The painter must let go of the image before it is converted. The wood covers every pixel, so
    // dropping the alpha channel loses nothing, and JPEG could not store it.
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// ---- About window ---------------------------------------------------------------------------

QImage AboutTitle(TLanguage)
{
    const QSize size(381, 60);
    const QImage title = Layer(size, [&](QPainter& p) { PaintTitle(p, {size.width() / 2.0, 30}, 46); });
    return Layer(size, [&](QPainter& p) { PaintWithShadow(p, title, {3, 4}, 2, 110); });
}

// The unused language parameter gives this function the signature that TAboutRow::Make expects;
// the same holds for AboutTitle and AboutBug.
QImage AboutInsects(TLanguage)
{
    const QSize size(120, 132);
    const QImage scene = Layer(size, [&](QPainter& p) {
        // The card leaves 4 free at the right and bottom but only 2 at the left and top, because
        // the shadow falls to the lower right.
        const QRectF card(2, 2, 114, 126);
        QLinearGradient paper(card.topLeft(), card.bottomRight());
        paper.setColorAt(0, QColor(255, 252, 236));
        paper.setColorAt(1, QColor(236, 226, 196));
        p.setPen(QPen(QColor(60, 120, 80), 2));
        p.setBrush(paper);
        p.drawRoundedRect(card, 12, 12);
        DrawAnt(p, {30, 104}, 30, 40);
        DrawColorado(p, {86, 96}, 38, -25);
        DrawFly(p, {56, 46}, 66, 15, HouseFly);
    });
    return Layer(size, [&](QPainter& p) { PaintWithShadow(p, scene, {2, 3}, 2, 100); });
}

// A text of the about window in each language.
struct TWords {
    const char16_t* Russian;
    const char16_t* English;

    // Any language other than English gets the Russian text, so a further language needs its own
    // member and a case here.
    QString In(TLanguage language) const { return QString::fromUtf16(language == TLanguage::English ? English : Russian); }
};

constexpr TWords Port{u"Skitters для Linux", u"Skitters for Linux"};
constexpr TWords Version{u"версия 1.0", u"version 1.0"};
constexpr TWords Squash{u"Давите насекомых", u"Squash the insects"};
constexpr TWords OnDesktop{u"на своём рабочем столе!", u"on your own desktop!"};
constexpr TWords WriteToAuthor{u"Написать автору", u"Write to the author"};

QImage AboutVersion(TLanguage language)
{
    return TextPicture({253, 64}, {{Port.In(language), 22, true, 22}, {Version.In(language), 16, false, 48}},
                       QColor(24, 78, 50));
}

QImage AboutGame(TLanguage language)
{
    return TextPicture({253, 64}, {{Squash.In(language), 17, true, 20}, {OnDesktop.In(language), 16, true, 44}},
                       QColor(150, 40, 20));
}

QImage AboutLink(TLanguage language)
{
    const QSize size(281, 33);
    return Layer(size, [&](QPainter& p) {
        const QColor blue(20, 60, 200);
        const QFont font = DejaVu(18, false);
        const QString caption = WriteToAuthor.In(language);
        const qreal textWidth = QFontMetricsF(font).horizontalAdvance(caption);
        const QRectF envelope(0, 0, 30, 21);
        const qreal gap = 10;
        // Envelope, gap and text are centred as one group using the measured text width, so a
        // caption of either language fits without its own numbers. A text 161 wide gives left =
        // (281 - 30 - 10 - 161) / 2 = 40.
        const qreal left = (size.width() - envelope.width() - gap - textWidth) / 2;
        const QRectF letter = envelope.translated(left, 6);
        p.setPen(QPen(QColor(40, 50, 90), 1.5));
        p.setBrush(QColor(255, 253, 240));
        p.drawRoundedRect(letter, 2, 2);
        p.drawPolyline(QPolygonF({letter.topLeft(), QPointF(letter.center().x(), letter.top() + 12), letter.topRight()}));
        p.setPen(QPen(QColor(200, 40, 30), 1.2));
        p.setBrush(QColor(220, 60, 40));
        p.drawRect(QRectF(letter.right() - 8, letter.bottom() - 7, 5, 4));

        const qreal textLeft = letter.right() + gap;
        // CaptionPath is given the middle of the text, hence the half width. The height of 16 puts
        // the capitals level with the envelope, whose middle is at 16.5.
        QPainterPath text = CaptionPath(caption, font, {textLeft + textWidth / 2, 16});
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPath(text);
        p.setPen(QPen(blue, 1.6));
        // The underline uses the same measured width as the layout, so it ends where the caption
        // does.
        p.drawLine(QPointF(textLeft, 26.5), QPointF(textLeft + textWidth, 26.5));
    });
}

QImage AboutBug(TLanguage)
{
    const QSize size(40, 40);
    // The bug sits one unit up and left of the middle, which leaves room for its shadow at the
    // lower right.
    const QImage bug = Layer(size, [](QPainter& p) { DrawLadybird(p, {19, 19}, 32, 20); });
    return Layer(size, [&](QPainter& p) { PaintWithShadow(p, bug, {1.5, 2}, 1, 110); });
}

// ---- Sound settings and hall of fame ---------------------------------------------------------

const QColor SymbolDark(30, 50, 110);
// Both sound symbols fade between these two blues, so changing one here keeps the pair alike.
const QColor SymbolLight(90, 140, 230);

QImage LoudspeakerSymbol()
{
    return Layer({41, 33}, [](QPainter& p) {
        QLinearGradient metal(0, 6, 0, 28);
        metal.setColorAt(0, SymbolLight);
        metal.setColorAt(1, SymbolDark);
        p.setPen(QPen(SymbolDark.darker(150), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(2, 11, 7, 11), 1.5, 1.5);
        p.drawPolygon(QPolygonF({{9, 11}, {19, 3}, {19, 30}, {9, 22}}));
        p.setBrush(Qt::NoBrush);
        // Three sound waves share the centre (20, 16.5) and grow fainter with distance. The
        // widest, with half its pen, ends at 37.2 and stays inside the width of 41.
        for (const auto& [radius, alpha] : {std::pair{6.0, 255}, {11.0, 210}, {16.0, 160}}) {
            p.setPen(QPen(QColor(SymbolDark.red(), SymbolDark.green(), SymbolDark.blue(), alpha), 2.4,
                          Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at -50 and spanning 100 opens each wave evenly to the right.
            p.drawArc(QRectF(20 - radius, 16.5 - radius, 2 * radius, 2 * radius), -50 * 16, 100 * 16);
        }
    });
}

QImage NoteSymbol()
{
    return Layer({25, 49}, [](QPainter& p) {
        QLinearGradient ink(0, 0, 25, 49);
        ink.setColorAt(0, SymbolLight);
        ink.setColorAt(1, SymbolDark);
        p.setPen(QPen(SymbolDark.darker(150), 1.2));
        p.setBrush(ink);
        // The tilt belongs to the note's head alone; without restore() the stem and flag would be
        // turned and shifted as well.
        p.save();
        p.translate(8.5, 40.5);
        p.rotate(-22);
        p.drawEllipse(QPointF(0, 0), 7.5, 5.4);
        p.restore();
        p.drawRect(QRectF(13.6, 4, 2.6, 36));
        QPainterPath flag;
        // The flag starts at 16.2, the right edge of the stem (13.6 + 2.6), so the two join
        // without a gap.
        flag.moveTo(16.2, 4);
        flag.cubicTo(17, 12, 25, 14, 22, 27);
        flag.cubicTo(21.5, 20, 19, 16, 16.2, 15);
        flag.closeSubpath();
        p.drawPath(flag);
    });
}

QImage NewHeroGlyph()
{
    return Layer({16, 16}, [](QPainter& p) {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The minus
        // before the cosine puts the first tip at the top, at (8, 1). The lower tips reach only
        // about 14.75, so the centre lies at 8.6 instead of 8 to balance the star in its square.
        for (int i = 0; i < 10; ++i) {
            const double angle = M_PI * i / 5.0;
            const double radius = i % 2 == 0 ? 7.6 : 3.3;
            star << QPointF(8 + radius * std::sin(angle), 8.6 - radius * std::cos(angle));
        }
        QRadialGradient gold(QPointF(6.5, 6), 8);
        gold.setColorAt(0, QColor(255, 250, 190));
        gold.setColorAt(0.5, QColor(250, 200, 40));
        gold.setColorAt(1, QColor(210, 130, 10));
        p.setPen(QPen(QColor(140, 70, 0), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(gold);
        p.drawPolygon(star);
    });
}

// ---- Program icon ---------------------------------------------------------------------------

// The picture with a light rim one pixel wide around everything it draws: a dark fly on a dark
// panel keeps its outline, and on a light one the rim melts into the panel.
QImage WithLightRim(const QImage& art)
{
    QImage rim(art.size(), QImage::Format_ARGB32);
    rim.fill(Qt::transparent);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            // Takes the strongest alpha among the pixel and its eight neighbours, skipping those
            // outside the picture. The rim thus follows soft edges too: an opaque neighbour gives
            // 215, one of alpha 128 gives 107. Art that touches the border has no room for a rim
            // there.
            int alpha = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (art.rect().contains(x + dx, y + dy))
                        alpha = std::max(alpha, qAlpha(art.pixel(x + dx, y + dy)));
            rim.setPixel(x, y, qRgba(236, 234, 222, alpha * 215 / 255));
        }
    QPainter p(&rim);
    // The rim colour also lies beneath the art itself, so the art must be painted last to cover
    // it.
    p.drawImage(0, 0, art);
    return rim;
}

// The small sizes of a panel or a menu: the fly large, lighter and apart from the swatter, no
// shadow to blur into mud, and a light rim that holds the outline on a dark panel.
QImage SmallProgramIcon(int size)
{
    // All positions are fractions of the size, so one composition serves 16, 22 and 24 pixels.
    const qreal s = size;
    const TFlyLook look{QColor(104, 106, 122), QColor(230, 40, 30)};
    const QImage art = Layer({size, size}, [&](QPainter& p) {
        DrawFly(p, {s * 0.40, s * 0.61}, s * 0.78, -25, look, TDetail::Small);
    });
    const QImage swatter = Layer({size, size}, [&](QPainter& p) {
        DrawSwatter(p, {s * 0.66, s * 0.34}, s * 0.36, -135, s * 0.06, TDetail::Small);
    });
    // Fly and swatter are merged before the rim is made. It then runs round their joint outline; a
    // rim for each would draw a pale line where they meet.
    return WithLightRim(Layer({size, size}, [&](QPainter& p) {
        p.drawImage(0, 0, art);
        p.drawImage(0, 0, swatter);
    })).convertToFormat(QImage::Format_ARGB32);
}

// A fly sitting in the open and the swatter coming down on it from the upper right.
QImage ProgramIcon(int size)
{
    // Of the sizes in IconSizes, 16, 22 and 24 take the simplified drawing, and 32 is the first
    // with full detail and shadows.
    if (size <= 24)
        return SmallProgramIcon(size);
    const qreal s = size;
    const TDetail detail = TDetail::Full;
    const QImage fly = Layer({size, size}, [&](QPainter& p) {
        DrawFly(p, {s * 0.35, s * 0.64}, s * 0.6, -25, HouseFly, detail);
    });
    const QImage swatter = Layer({size, size}, [&](QPainter& p) {
        DrawSwatter(p, {s * 0.6, s * 0.4}, s * 0.4, -135, s * 0.22, detail);
    });
    // The division is in whole numbers: 32 gives 0 and is raised to 1, 128 gives 3 and 256 gives
    // 6. The swatter gets twice the blur and twice the offset of the fly, which lifts it above the
    // insect.
    const int blur = std::max(1, size / 40);
    return Layer({size, size}, [&](QPainter& p) {
        PaintWithShadow(p, fly, {s * 0.02, s * 0.03}, blur, 100);
        PaintWithShadow(p, swatter, {s * 0.04, s * 0.06}, blur * 2, 110);
    }).convertToFormat(QImage::Format_ARGB32);
}

// ---- Files ----------------------------------------------------------------------------------

struct TButtonRow {
    // Relative to the winpics folder; WindowPicturePath turns it into the file name for a scale
    // and language.
    const char* Path;
    int Width;
    int Height;
    const char16_t* Russian;
    const char16_t* English;
    // Makes Button take the play colours instead of the green ones.
    bool Main;
};

// Path, width, height, caption in Russian and in English, the big inviting colour of the play button.
constexpr std::array<TButtonRow, 7> Buttons{{
    {"start/play.png",     185, 41, u"Играть",     u"Play",     true},
    {"start/sound.png",    105, 41, u"Звук",       u"Sound",    false},
    {"start/heroes.png",   105, 41, u"Герои",      u"Heroes",   false},
    {"start/about.png",    105, 41, u"Автор",      u"Author",   false},
    {"start/quit.png",     105, 41, u"Выход",      u"Quit",     false},
    {"start/help.png",     161, 33, u"Помощь",     u"Help",     false},
    {"start/continue.png", 161, 33, u"Продолжить", u"Continue", false},
}};

// The about window's pictures, drawn at every screen scale like the start window's; those with
// words once per language.
struct TAboutRow {
    const char* Path;
    QImage (*Make)(TLanguage);
    // False means the picture is the same in both languages and is made once per scale, during the
    // Russian pass.
    bool Words;
};

constexpr std::array<TAboutRow, 6> AboutPictures{{
    {"about/image1.png", AboutTitle,   false},
    {"about/image2.png", AboutInsects, false},
    {"about/image3.png", AboutVersion, true},
    {"about/image4.png", AboutGame,    true},
    {"about/image5.png", AboutLink,    true},
    {"about/image6.png", AboutBug,     false},
}};

// The pictures of the sound settings and hall-of-fame windows, without words, at scale 1.
struct TSymbolRow {
    const char* Path;
    QImage (*Make)();
};

constexpr std::array<TSymbolRow, 3> Symbols{{
    {"sound/sound.png", LoudspeakerSymbol},
    {"sound/music.png", NoteSymbol},
    {"heroes/newhero.png", NewHeroGlyph},
}};

// Each entry adds a pass over the buttons and the worded pictures. Russian has to stay in the
// list, because the wordless about pictures are written in its pass.
constexpr std::array<TLanguage, 2> Languages{TLanguage::Russian, TLanguage::English};

constexpr std::array<int, 8> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage Button(const TButtonRow& row, TLanguage language)
{
    const TButtonLook play{QColor(255, 170, 60), QColor(212, 62, 26), QColor(110, 30, 8), 26};
    // The last value follows the button's height: the 41 high buttons get 19 and the 33 high ones
    // 17.
    const TButtonLook other{QColor(120, 200, 110), QColor(34, 120, 60), QColor(16, 62, 30), row.Height > 36 ? 19 : 17};
    const char16_t* caption = language == TLanguage::English ? row.English : row.Russian;
    return MakeButton({row.Width, row.Height}, QString::fromUtf16(caption), row.Main ? play : other);
}

struct TJpegFailure {
    // Must stay the first member: libjpeg hands back only a pointer to the manager, and error_exit
    // casts that to the whole struct to reach Jump.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// The start window's background goes through libjpeg itself, at quality 90.
std::vector<unsigned char> EncodeJpeg(const QImage& picture)
{
    // Three bytes per pixel in the order red, green, blue, which is what input_components and
    // JCS_RGB announce below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    TJpegFailure failure{};
    info.err = jpeg_std_error(&failure.Manager);
    // libjpeg's own error_exit ends the process, and a replacement must not return. The jump leads
    // back to the setjmp below, where the failure becomes an exception outside the C library's
    // frames.
    failure.Manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<TJpegFailure*>(common->err)->Jump, 1);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Has to come before the first libjpeg call that can fail, since error_exit needs a valid
    // place to jump to. It returns 0 when set and something else after a jump, so the block runs
    // only on failure.
    if (setjmp(failure.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::runtime_error("libjpeg cannot encode the start window's background");
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the output itself and enlarges it as needed; the caller releases it with
    // free().
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also set a quality of
    // their own, so jpeg_set_quality must follow them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // QImage pads its rows to four bytes, 1206 to 1208 at width 402, so each row is fetched
        // through constScanLine instead of by stepping through one block. jpeg_write_scanlines
        // advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress, and the bytes are copied out
    // before the buffer is freed.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // The result is not checked here, since a folder that could not be made shows up as a failed
    // open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// The path is noted only after the picture has been saved, so the list for winpics.qrc never names
// a file that failed. It stays relative to the folder, as the .qrc needs it.
void WritePng(const QString& folder, const QString& path, const QImage& picture, QStringList& written)
{
    QDir().mkpath(QFileInfo(folder + "/" + path).path());
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(folder + "/" + path, "PNG"))
        throw std::runtime_error("cannot write " + (folder + "/" + path).toStdString());
    written << path;
}

}  // namespace

// Writes all pictures first and winpics.qrc last, from the paths gathered on the way. Any failure
// throws and ends the run before the list is written, leaving the pictures already saved in place.
void WriteWindowPictures(const QString& dir)
{
    const QString folder = dir + "/winpics";
    QStringList written;
    for (int scale = 1; scale <= MaxPictureScale; ++scale) {
        // StartBackground reads the scale through Art::DrawScale, so this object must exist before
        // the first picture of the pass is made and live until the pass ends.
        const Art::TDrawScale drawScale(scale);
        // The background has no words, so it is written once per scale and the language is fixed.
        const QString background = WindowPicturePath(QStringLiteral("start/background.jpg"), scale, TLanguage::Russian);
        const std::vector<unsigned char> jpeg = EncodeJpeg(StartBackground());
        WriteFile(folder + "/" + background,
                  QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size())));
        written << background;
        // With the background, one scale yields 24 files: 7 buttons in 2 languages, all 6 about
        // pictures in the Russian pass and the 3 worded ones again in English.
        for (TLanguage language : Languages) {
            for (const TButtonRow& row : Buttons)
                WritePng(folder, WindowPicturePath(row.Path, scale, language), Button(row, language), written);
            for (const TAboutRow& row : AboutPictures)
                if (row.Words || language == TLanguage::Russian)
                    WritePng(folder, WindowPicturePath(row.Path, scale, language), row.Make(language), written);
        }
    }
    // Symbols and icons come after the loop, where no TDrawScale object is left, and keep their
    // plain paths without WindowPicturePath.
    for (const TSymbolRow& row : Symbols)
        WritePng(folder, row.Path, row.Make(), written);
    for (int size : IconSizes)
        WritePng(folder, QString("icon/skitters-%1.png").arg(size), ProgramIcon(size), written);

    // Qt's resource compiler looks up the entries relative to the .qrc file, which is why it lies
    // in the same folder as the pictures. Prefix and path together form the name used by the
    // program, such as :/winpics/start/play.png.
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/winpics\">\n";
    for (const QString& path : written)
        qrc += "  <file>" + path.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    WriteFile(folder + "/winpics.qrc", qrc);
}
