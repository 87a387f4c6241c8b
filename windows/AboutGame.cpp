/*
 * Builds a small window of fixed size whose one clickable picture hands a mailto link to the
 * desktop. The constructor places the pictures and wires both clicks; the address is checked only
 * at the click, so an unusable one leaves the window working and the link without effect.
 * FormAbout points at the window constructed last until that one is destroyed.
 */
#include "AboutGame.h"

#include "Centre.h"
#include "FixedSize.h"
#include "PictureButton.h"
#include "ShowHandler.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

TFormAbout* FormAbout = nullptr;

QString AuthorAddress()
{
    return QStringLiteral(SKITTERS_AUTHOR_EMAIL);
}

bool IsMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    // indexOf gives -1 without an "@" and 0 with nothing before it, so one test covers both; the
    // count turns away "a@b@c".
    if (at <= 0 || at == address.size() - 1 || address.count(u'@') != 1)
        return false;
    for (const QChar c : address) {
        // Spaces, control characters and everything outside ASCII fail here.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
        // In a mailto link "?" starts header fields, "&" divides them, "%" begins an escape and
        // "," parts recipients.
        if (QStringView(u"?&%#,;:<>\"\\/()[]").contains(c))
            return false;
    }
    return true;
}

TFormAbout::TFormAbout(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)), Image2(new QLabel(this)), Image3(new QLabel(this)), Image4(new QLabel(this)),
      Image5(new TPictureButton(this)), Image6(new QLabel(this)), BitBtn1(new QPushButton(QStringLiteral("OK"), this))
{
    FormAbout = this;
    setWindowTitle(QStringLiteral("Автор"));
    SetFixedWindowSize(*this, 397, 294);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(121, 226, 174));
    setPalette(colours);
    setAutoFillBackground(true);

    Pictures.Place(*Image1, QStringLiteral("about/image1.png"), 8, 8, 381, 60);
    Pictures.Place(*Image2, QStringLiteral("about/image2.png"), 8, 76, 120, 132);
    Pictures.Place(*Image3, QStringLiteral("about/image3.png"), 136, 76, 253, 64);
    Pictures.Place(*Image4, QStringLiteral("about/image4.png"), 136, 144, 253, 64);
    Pictures.Place(*Image5, QStringLiteral("about/image5.png"), 56, 216, 281, 33);
    Pictures.Place(*Image6, QStringLiteral("about/image6.png"), 8, 216, 40, 40);
    Image5->setCursor(Qt::PointingHandCursor);
    Image5->setToolTip(AuthorAddress());
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(160, 264, 75, 25);

    connect(Image5, &TPictureButton::clicked, this, &TFormAbout::Image5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAbout::BitBtn1Click);
}

TFormAbout::~TFormAbout()
{
    // A window constructed later has taken the pointer over; destroying the older one must not
    // clear it.
    if (FormAbout == this)
        FormAbout = nullptr;
}

void TFormAbout::Image5Click()
{
    const QString address = AuthorAddress();
    if (!IsMailAddress(address))
        return;
    // Scheme and path are set separately, so the address is never parsed as a whole URL.
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(address);
    QDesktopServices::openUrl(link);
}

void TFormAbout::BitBtn1Click()
{
    close();
}

void TFormAbout::showEvent(QShowEvent* event)
{
    if (ShownByGame(*event))
        CentreOnScreen(*this);
    QWidget::showEvent(event);
}
