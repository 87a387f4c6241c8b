// The pictures of the menu windows, carried inside the program as ":/winpics/<path>", and a
// picture that acts as a button.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <utility>
#include <vector>

// The scale of the window pictures drawn for a screen of this pixel ratio: the next whole scale
// up, as a picture shrunk a little stays sharper than one enlarged; 1 to the largest drawn.
int WindowPictureScale(qreal devicePixelRatio);

// The picture in the game's language for a screen of this pixel ratio: the one drawn for its
// scale, smoothly fitted to a ratio that is not whole so that it shows pixel for pixel. A picture
// without words lies once for every language; one not drawn for the scale comes at scale 1 and
// the window system enlarges it. A missing picture gives an empty one, so the window still opens.
QPixmap WindowPicture(const QString& path, qreal devicePixelRatio = 1);

// A picture placed at (left, top) with its own size, on the window that owns it.
inline void PlacePicture(QLabel& label, const QString& path, int left, int top, int width, int height)
{
    label.setPixmap(WindowPicture(path));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(left, top, width, height);
}

// The pictures of a window at the pixel ratio of the screen it is on: chosen when placed, and
// again when the window is shown and whenever it comes to a screen of another ratio.
class TWindowPictures : public QObject {
public:
    explicit TWindowPictures(QWidget& window);

    void Place(QLabel& label, const QString& path, int left, int top, int width, int height);
    // The pixel ratio the pictures are shown for.
    qreal Ratio() const { return FRatio; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(qreal ratio);

    QWidget& FWindow;
    std::vector<std::pair<QLabel*, QString>> FPictures;
    qreal FRatio;
    bool FFollowing = false;  // told when the window changes screen
};

// Clicked when the left button is released over it after being pressed over it.
class TPictureButton : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
};
