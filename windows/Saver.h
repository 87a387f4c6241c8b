// The name entry: saves the score of the current or last game under the name the player types.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormHero : public QWidget {
    Q_OBJECT
public:
    explicit TFormHero(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;     // keeps its text between showings
    QPushButton* BitBtn1; // "&ВПИСАТЬ"
    QPushButton* BitBtn2; // "&ОТКАЗАТЬСЯ"

    // Writes the record and closes the window; a file error leaves the window open.
    void SaveResult();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
};

extern TFormHero* FormHero;
