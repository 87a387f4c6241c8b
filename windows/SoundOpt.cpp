#include "SoundOpt.h"

#include "Catalogue.h"
#include "Centre.h"
#include "CheckedFile.h"
#include "ErrorBox.h"
#include "FixedSize.h"
#include "PictureButton.h"
#include "ShowHandler.h"
#include "Start.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <cstdint>

TFormSound* FormSound = nullptr;

namespace {

QCheckBox* MakeSwitch(const QString& caption, int left, int top, int width, int height, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(left, top, width, height);
    box->setChecked(true);
    QFont font = box->font();
    font.setPointSize(12);
    box->setFont(font);
    QPalette colours = box->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    box->setPalette(colours);
    return box;
}

} // namespace

TFormSound::TFormSound(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Image2(new QLabel(this)),
      CheckSound(MakeSwitch(tr("ЗВУКИ"), 72, 32, 97, 17, this)),
      Image1(new QLabel(this)),
      CheckMusic(MakeSwitch(tr("МУЗЫКА"), 72, 72, 105, 25, this)),
      BitBtn1(new QPushButton(tr("ГОТОВО"), this))
{
    FormSound = this;
    setWindowTitle(tr("Звуковая"));
    SetFixedWindowSize(*this, 191, 148);
    // The window wears the menu colour of the desktop's palette.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(colours);
    setAutoFillBackground(true);
    PlacePicture(*Image2, QStringLiteral("sound/sound.png"), 32, 24, 41, 33);
    PlacePicture(*Image1, QStringLiteral("sound/music.png"), 32, 64, 25, 49);
    // The symbols lie under the boxes they stand beside.
    Image2->lower();
    Image1->lower();
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(64, 120, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSound::BitBtn1Click);

    try {
        if (ReadSettings())
            StartMenuMusic();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

TFormSound::~TFormSound()
{
    if (FormSound == this)
        FormSound = nullptr;
}

// True when the file held both switches; a missing or short file is made anew with both off,
// and the boxes keep their checked state for this run. Reading needs no more than read access:
// a file the player has protected is read all the same and never replaced.
bool TFormSound::ReadSettings()
{
    TCheckedFile file;
    if (file.OpenExisting(SettingsFileName, TFileAccess::Read) && file.Size() >= 2) {
        std::array<uint8_t, 2> switches{};
        file.Read(&switches[0], 1);
        CheckSound->setChecked(switches[0] != 0);
        file.Read(&switches[1], 1);
        CheckMusic->setChecked(switches[1] != 0);
        file.Close();
        return true;
    }
    file.Close();
    const std::array<uint8_t, 2> bothOff{0, 0};
    ReplaceFile(SettingsFileName, bothOff.data(), bothOff.size());
    return false;
}

void TFormSound::StartMenuMusic()
{
    try {
        StartForm->XaudioPlayer1.InputOpen(DataFiles::MenuMusic);
        if (CheckMusic->isChecked())
            StartForm->XaudioPlayer1.Play();
    } catch (const std::exception&) {
        // No menu music: the game goes on without it.
    }
}

void TFormSound::WriteSettings() const
{
    const std::array<uint8_t, 2> switches{static_cast<uint8_t>(CheckSound->isChecked() ? 1 : 0),
                                          static_cast<uint8_t>(CheckMusic->isChecked() ? 1 : 0)};
    ReplaceFile(SettingsFileName, switches.data(), switches.size());
}

void TFormSound::BitBtn1Click()
{
    close();
}

void TFormSound::showEvent(QShowEvent* event)
{
    if (ShownByGame(*event))
        CentreOnScreen(*this);
    QWidget::showEvent(event);
}
