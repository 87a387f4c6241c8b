#include "Saver.h"

#include "CaptionColour.h"
#include "Centre.h"
#include "CheckedFile.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "ScorePanel.h"
#include "ShowHandler.h"
#include "Statist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

TFormHero* FormHero = nullptr;

TFormHero::TFormHero(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , Label1(new QLabel("Ваше имя:", this))
    , Edit1(new QLineEdit("Неизвестный герой", this))
    , BitBtn1(new QPushButton("&ВПИСАТЬ", this))
    , BitBtn2(new QPushButton("&ОТКАЗАТЬСЯ", this))
{
    setWindowTitle("Сохранить результат");
    setFixedSize(264, 68);

    QFont labelFont = Label1->font();
    labelFont.setPointSize(10);
    Label1->setFont(labelFont);
    // 64 wide, or as wide as the caption needs in the desktop's font.
    Label1->setGeometry(8, 12, std::max(64, Label1->fontMetrics().horizontalAdvance(Label1->text())), 16);
    Label1->setStyleSheet("color: palette(highlight);");
    Edit1->setGeometry(88, 8, 169, 24);
    Edit1->setFont(labelFont);
    QPalette editPalette = Edit1->palette();
    editPalette.setColor(QPalette::Text, Qt::black);
    editPalette.setColor(QPalette::Base, Qt::white);
    Edit1->setPalette(editPalette);
    BitBtn1->setGeometry(8, 40, 105, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setGeometry(152, 40, 107, 25);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    SetCaptionColour(*BitBtn2, Qt::red);

    const auto save = [this] { RunGuarded([this] { SaveResult(); }); };
    connect(Edit1, &QLineEdit::returnPressed, this, save);
    connect(BitBtn1, &QPushButton::clicked, this, save);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHero::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ShownByGame(*event))
        CentreOnScreen(*this);
}

void TFormHero::SaveResult()
{
    THeroRecord entered;
    // The name as stored, cut to the record's 100 bytes; it is also what a later save compares,
    // so a long name finds its own record again.
    entered.Name = ToCp1251(Edit1->text()).substr(0, THeroRecord::MaxName);
    entered.Score = PanelScore->GetScore();
    const auto bytes = entered.Encode();

    TCheckedFile file;
    if (!file.OpenExisting(HeroFileName)) {
        if (std::filesystem::exists(HeroFileName))
            throw EInOutError(HeroFileName, "the file exists but cannot be opened for reading and writing");
        try {
            file.Rewrite(HeroFileName);
            file.Write(bytes.data(), bytes.size());
            file.Close();
        } catch (const EInOutError&) {
            // A failed first save leaves no file rather than half a record.
            std::error_code ignored;
            std::filesystem::remove(HeroFileName, ignored);
            throw;
        }
        close();
        return;
    }

    const int64_t size = file.Size();
    const int64_t count = size / static_cast<int64_t>(THeroRecord::Size);
    int64_t found = -1;
    std::array<uint8_t, THeroRecord::Size> stored;
    for (int64_t k = 0; k < count && found < 0; ++k) {
        file.Read(stored.data(), stored.size());
        if (THeroRecord::Decode(stored.data()).Name == entered.Name)
            found = k;
    }
    if (found >= 0 && entered.Score < THeroRecord::Decode(stored.data()).Score) {
        file.Close();
        close();
        return;
    }
    // Records stand at multiples of 108 only: an append after a damaged tail replaces the tail.
    const int64_t offset = (found >= 0 ? found : count) * static_cast<int64_t>(THeroRecord::Size);
    try {
        file.Seek(offset);
        file.Write(bytes.data(), bytes.size());
        file.Close();
    } catch (const EInOutError&) {
        // A failed append (a full disk) must not leave half a record: cut the file back.
        if (found < 0) {
            [[maybe_unused]] const int ignored = ::truncate(HeroFileName, size);
        }
        throw;
    }
    FormStatist->AddSavedLine(entered);
    close();
}
