// The pictures of the menu windows, carried inside the program as ":/winpics/<path>", and a
// picture that acts as a button.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// A missing picture gives an empty one, so the window still opens.
inline QPixmap WindowPicture(const QString& path)
{
    return QPixmap(QStringLiteral(":/winpics/") + path);
}

// A picture placed at (left, top) with its own size, on the window that owns it.
inline void PlacePicture(QLabel& label, const QString& path, int left, int top, int width, int height)
{
    label.setPixmap(WindowPicture(path));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(left, top, width, height);
}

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
