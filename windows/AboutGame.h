// The about window: pictures of the game and a link that writes to its author.
#pragma once

#include "PictureButton.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class TFormAbout : public QWidget {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);  // FormCreate
    ~TFormAbout() override;

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    TPictureButton* Image5;  // the link to the author's e-mail
    QLabel* Image6;
    QPushButton* BitBtn1;

    void Image5Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow

private:
    TWindowPictures Pictures{*this};
};

extern TFormAbout* FormAbout;

// The author's address behind the link, a build setting.
QString AuthorAddress();
// A plain address: one "@" with text on both sides, and nothing that a mail program would read
// as a second recipient or as header fields of the link.
bool IsMailAddress(const QString& address);
