// The start window: the program's main window, a picture menu that starts and continues the
// game and opens the other windows. It owns the program's one MP3 player, which plays the menu
// music and loops the game music.
#pragma once

#include "KeyRepeat.h"
#include "PictureButton.h"
#include "XaudioPlayer.h"

#include <QWidget>

#include <cstdint>

class THelpWindow;

class TStartForm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: caption, MP3 output set-up, centring. Sets StartForm, since the sound settings
    // window uses the player while it is created.
    explicit TStartForm(QWidget* parent = nullptr);
    ~TStartForm() override;

    TXaudioPlayer XaudioPlayer1;

    QLabel* Image1;          // the background
    TPictureButton* Image2;  // play
    TPictureButton* Image8;  // sound settings
    TPictureButton* Image4;  // hall of fame
    TPictureButton* Image3;  // about
    TPictureButton* Image6;  // quit
    TPictureButton* Image7;  // help
    TPictureButton* Image5;  // continue; hidden until the game window has been closed once

    void Image2Click();
    void Image5Click();
    void Image4Click();
    void Image8Click();
    void Image3Click();
    void Image7Click();
    void Image6Click();
    void FormKeyDown(int key);
    void XaudioPlayer1NotifyInputPosition(TXaudioPlayer* Sender, uint32_t Offset, uint32_t Range);
    void FormClose();
    void ShowHelp();

    THelpWindow* HelpWindow = nullptr;  // made at the first call for help

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TKeyRepeat KeyRepeat;
    TWindowPictures Pictures{*this};
};

extern TStartForm* StartForm;

// Shows the hall-of-fame window.
void ShowHallOfFame();
