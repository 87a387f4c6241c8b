// The score digits, the banners that announce a new weapon or the pause, and the red button's blast.
#include "Catalogue.h"
#include "PictureKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

using namespace Art;

namespace {

// Draws the panel's pictures with a painter and hands most of them back in maps keyed by picture
// number. Text becomes a path that Lettering outlines and fills, Render turns the drawing into an
// image, and WithShadow then lays a shadow under it, except for the blast. MakePanelPictures
// starts from the Russian banners of MakeWordPictures and adds the digits, the minus and the
// blast, while MakePauseBanner returns a single image. The weapon banners take their icons from
// the map passed in, so the weapon pictures have to be made first.
constexpr int DigitWidth = DigitSize.Width, DigitHeight = DigitSize.Height;
constexpr int BannerWidth = BannerSize.Width, BannerHeight = BannerSize.Height;

// Light lettering with a dark rim reads on any desktop.
void Lettering(QPainter& p, const QPainterPath& text, const QRectF& span, double rim)
{
    // The dark outline goes down first and the fill then covers its inner half, so a rim of 3.2
    // shows as 1.6 outside the letters. In the opposite order the outline would eat into them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(28, 16, 8, 235), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    // Just the top and bottom of the span matter here. They are in the text's own coordinates, so
    // the span has to move whenever the text does.
    QLinearGradient fill(0, span.top(), 0, span.bottom());
    fill.setColorAt(0, QColor(255, 254, 236));
    fill.setColorAt(0.5, QColor(255, 226, 120));
    fill.setColorAt(1, QColor(240, 150, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
}

QImage Digit(const QString& character)
{
    const QImage picture = Render(DigitWidth, DigitHeight, [&](QPainter& p) {
        const QPainterPath text = TextPath(character, ArtFont(25, true), DigitWidth / 2.0, 24);
        Lettering(p, text, QRectF(0, 4, DigitWidth, 21), 3.2);
    });
    return WithShadow(picture, 1, 1.2, 1.0, 0.55);
}

// The heading above every weapon's name, by language.
const char* BannerHeading(TLanguage language)
{
    return language == TLanguage::English ? "New weapon:" : "Новое оружие:";
}

// A banner announces its weapon by name, with the weapon's icon.
struct TBanner {
    TWeaponKind Kind;
    const char* Russian;
    const char* English;
};

constexpr TBanner Banners[] = {
    // kind                       Russian              English
    {TWeaponKind::FlyTerminator,  "Мухобойка!",        "Fly swatter!"},
    {TWeaponKind::Dichlophos,     "Дихлофос!",         "Bug spray!"},
    {TWeaponKind::Hammer,         "Молоток!",          "Hammer!"},
    {TWeaponKind::Pistol,         "Пистолет!",         "Pistol!"},
    {TWeaponKind::Grenade,        "Граната!",          "Grenade!"},
    {TWeaponKind::RedButton,      "Красная кнопка!",   "Red button!"},
};

// The banners' dark ribbon with its gold rim, filling a picture of the given width.
void Ribbon(QPainter& p, int width)
{
    // At a width of 240 the ribbon runs from x 3 to 235. The 5 units left over at the right and
    // bottom give the shadow room to fall.
    const QRectF ribbon(3, 3, width - 8, BannerHeight - 8);
    QLinearGradient back(0, ribbon.top(), 0, ribbon.bottom());
    back.setColorAt(0, QColor(86, 48, 22, 225));
    back.setColorAt(1, QColor(36, 18, 8, 225));
    p.setBrush(back);
    p.setPen(QPen(QColor(236, 184, 70), 2.0));
    p.drawRoundedRect(ribbon, 14, 14);
    p.setPen(QPen(QColor(255, 230, 150, 90), 1.0));
    p.setBrush(Qt::NoBrush);
    // The inner line lies 3 further in, so its radius is 14 - 3 = 11, which keeps the two lines
    // parallel round the corners.
    p.drawRoundedRect(ribbon.adjusted(3, 3, -3, -3), 11, 11);
}

QImage Banner(const TBanner& banner, const QImage& icon, TLanguage language)
{
    const QImage picture = Render(BannerWidth, BannerHeight, [&](QPainter& p) {
        Ribbon(p, BannerWidth);
        // The weapon's own icon on the left.
        const QSizeF room(40, 38);
        // The icon keeps its proportions: one of 30 by 57 becomes 20 by 38, held back by its
        // height. Centred on (30, 27.5), it reaches no further right than x 50.
        const QSizeF size = icon.deviceIndependentSize().scaled(room, Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(30 - size.width() / 2, 27.5 - size.height() / 2), size), icon);
        // The text is centred between x 54, just past the icon's room, and a point 8 short of the
        // picture's right edge.
        const double cx = 54 + (BannerWidth - 62) / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 222, 190));
        p.drawPath(TextPath(QString::fromUtf8(BannerHeading(language)), ArtFont(12, false), cx, 19));
        const char* words = language == TLanguage::English ? banner.English : banner.Russian;
        const QPainterPath name = TextPath(QString::fromUtf8(words), ArtFont(25, true), cx, 43);
        Lettering(p, name, QRectF(0, 24, BannerWidth, 20), 3.0);
    });
    return WithShadow(picture, 1.5, 2, 1.6, 0.5);
}

QImage Blast()
{
    // A fixed seed gives the same star on each run; adding or moving a draw from it changes the
    // spikes that follow.
    TRandom random(127);
    return Render(200, 200, [&](QPainter& p) {
        const QPointF c(100, 100);
        QPainterPath star;
        constexpr int Spikes = 22;
        for (int i = 0; i < 2 * Spikes; ++i) {
            // Neighbouring points are pi / 22, about 0.143, apart and stray by at most 0.05 each,
            // so they keep their order and the outline doesn't cross itself. Even points are tips,
            // odd ones the notches between.
            const double t = std::numbers::pi * i / Spikes + random.Range(-0.05, 0.05);
            const double r = i % 2 == 0 ? random.Range(80, 99) : random.Range(42, 58);
            const QPointF q = c + r * QPointF(std::cos(t), std::sin(t));
            if (i == 0)
                star.moveTo(q);
            else
                star.lineTo(q);
        }
        star.closeSubpath();
        QRadialGradient g(c, 99);
        g.setColorAt(0, QColor(255, 255, 240, 255));
        g.setColorAt(0.25, QColor(255, 236, 120, 255));
        g.setColorAt(0.5, QColor(255, 140, 30, 245));
        g.setColorAt(0.8, QColor(220, 40, 16, 220));
        g.setColorAt(1, QColor(150, 20, 10, 120));
        p.setPen(QPen(QColor(120, 16, 8, 200), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.setBrush(g);
        p.drawPath(star);
        // The white core is fully transparent by radius 50, where its circle ends, so no edge
        // shows.
        QRadialGradient core(c, 50);
        core.setColorAt(0, QColor(255, 255, 255, 240));
        core.setColorAt(1, QColor(255, 240, 160, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(core);
        p.drawEllipse(c, 50, 50);
    });
}

}  // namespace

TPictureMap MakePanelPictures(const TPictureMap& weapons)
{
    TPictureMap pictures = MakeWordPictures(weapons, TLanguage::Russian);
    // The place in the range is also the digit drawn, so the range has to begin with the picture
    // of 0.
    for (int digit = 0; digit < Pictures::Digits.Count(); ++digit)
        pictures[Pictures::Digits.At(digit)] = Digit(QString::number(digit));
    pictures[Pictures::Minus.First] = Digit(QStringLiteral("−"));
    pictures[Pictures::Blast.First] = Blast();
    return pictures;
}

TPictureMap MakeWordPictures(const TPictureMap& weapons, TLanguage language)
{
    TPictureMap pictures;
    for (const TBanner& banner : Banners) {
        const TWeaponData& weapon = DataOf(banner.Kind);
        // The map must already hold the icon of each weapon listed in Banners, because it is
        // looked up here and not drawn on demand.
        pictures[weapon.Banner] = Banner(banner, weapons.at(weapon.Icon.First), language);
    }
    return pictures;
}

// The pause banner: the ribbon of the weapon banners with the pause sign and the word.
QImage MakePauseBanner(TLanguage language)
{
    const QString word = language == TLanguage::English ? QStringLiteral("Pause") : QStringLiteral("Пауза");
    constexpr int Width = 240;
    const QImage picture = Render(Width, BannerHeight, [&](QPainter& p) {
        Ribbon(p, Width);
        p.setPen(QPen(QColor(28, 16, 8, 235), 1.5));
        // The gradient spans y 15 to 41, exactly the height of the two bars, and shares its end
        // colours with the lettering.
        QLinearGradient bar(0, 15, 0, 41);
        bar.setColorAt(0, QColor(255, 254, 236));
        bar.setColorAt(1, QColor(240, 150, 40));
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(22, 15, 7, 26), 2, 2);
        p.drawRoundedRect(QRectF(34, 15, 7, 26), 2, 2);
        const double cx = 50 + (Width - 58) / 2.0;
        Lettering(p, TextPath(word, ArtFont(25, true), cx, 38), QRectF(0, 18, Width, 20), 3.0);
    });
    return WithShadow(picture, 1.5, 2, 1.6, 0.5);
}
