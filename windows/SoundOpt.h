// The sound settings window: the switches for sound effects and music. Its two check boxes are
// the live settings, read by whatever plays at the moment it plays; "skitter.cfg" keeps them
// between runs.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// "skitter.cfg": byte 0 sound effects, byte 1 music; 0 is off, anything else on.
inline constexpr const char* SettingsFileName = "skitter.cfg";

class TFormSound : public QWidget {
    Q_OBJECT
public:
    // FormCreate: reads the settings and starts the menu music through the start window's player,
    // so the start window must exist.
    explicit TFormSound(QWidget* parent = nullptr);
    ~TFormSound() override;

    QLabel* Image2;
    QCheckBox* CheckSound;
    QLabel* Image1;
    QCheckBox* CheckMusic;
    QPushButton* BitBtn1;

    // Replaces the settings file from the boxes (1 = checked, 0 = not); raises EInOutError and then
    // leaves the old file as it was.
    void WriteSettings() const;
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow

private:
    bool ReadSettings();
    void StartMenuMusic();
};

extern TFormSound* FormSound;
