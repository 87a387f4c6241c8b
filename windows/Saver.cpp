#include "Saver.h"

#include "CaptionColour.h"
#include "Centre.h"
#include "CheckedFile.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FixedSize.h"
#include "ScorePanel.h"
#include "ShowHandler.h"
#include "Statist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

TFormHero* FormHero = nullptr;

namespace {

// The hall of fame keeps names in code page 1251: a character it has no form for would be kept
// as "?", and two such names would share one record.
constexpr const char* StorableHint = QT_TRANSLATE_NOOP(
    "TFormHero", "В списке героев сохраняются только буквы кириллицы и латиницы, цифры и обычные знаки.");

// A control character (a tab, a line break from a pasted text) would break the lines of the list
// and of every file or message the name is shown in.
bool StorableName(const QString& name)
{
    return FitsCp1251(name) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

class TStorableName : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return StorableName(input) ? Acceptable : Invalid; }
};

// The first record of the name among the records the hall of fame searches, read a block at a
// time; none when there is no such record.
std::optional<std::pair<int64_t, int32_t>> FindHeroRecord(TCheckedFile& file, const std::string& name)
{
    const int64_t count = HeroRecordCount(file);
    for (int64_t first = 0; first < count; first += HeroReadBlock) {
        const std::vector<THeroRecord> records =
            ReadHeroRecords(file, first, std::min(HeroReadBlock, count - first));
        const auto match = std::find_if(records.begin(), records.end(),
                                        [&](const THeroRecord& record) { return record.Name == name; });
        if (match != records.end())
            return std::pair(first + (match - records.begin()), match->Score);
    }
    return std::nullopt;
}

}  // namespace

TFormHero::TFormHero(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , Label1(new QLabel(tr("Ваше имя:"), this))
    , Edit1(new QLineEdit(tr("Неизвестный герой"), this))
    , BitBtn1(new QPushButton(tr("&ВПИСАТЬ"), this))
    , BitBtn2(new QPushButton(tr("&ОТКАЗАТЬСЯ"), this))
{
    setWindowTitle(tr("Сохранить результат"));
    SetFixedWindowSize(*this, 264, 68);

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

    Edit1->setValidator(new TStorableName(Edit1));
    Edit1->setToolTip(tr(StorableHint));
    connect(Edit1, &QLineEdit::inputRejected, this, [this] {
        QToolTip::showText(Edit1->mapToGlobal(QPoint(0, Edit1->height())), tr(StorableHint), Edit1);
    });

    const auto save = [this] { RunGuarded([this] { SaveResult(); }); };
    connect(Edit1, &QLineEdit::returnPressed, this, save);
    connect(BitBtn1, &QPushButton::clicked, this, save);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHero::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!ShownByGame(*event))
        return;
    CentreOnScreen(*this);
    // The name field comes with its whole text selected, so a typed name replaces the one shown.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TFormHero::SaveResult()
{
    if (!StorableName(Edit1->text()))
        throw std::runtime_error(tr("«%1»: имя «%2» не может быть сохранено. %3")
                                     .arg(QString::fromUtf8(HeroFileName), Edit1->text(), tr(StorableHint))
                                     .toStdString());
    THeroRecord entered;
    // The name as stored, cut to the record's 100 bytes; it is also what a later save compares,
    // so a long name finds its own record again.
    entered.Name = ToCp1251(Edit1->text()).substr(0, THeroRecord::MaxName);
    entered.Score = PanelScore->GetScore();
    const auto bytes = entered.Encode();

    TCheckedFile file;
    if (!file.OpenExisting(HeroFileName)) {
        // Made exclusively: a file that another copy of the game has just made is not cut.
        file.CreateNew(HeroFileName);
        try {
            file.Lock(true);
            file.Write(bytes.data(), bytes.size());
            file.Close();
        } catch (const EInOutError&) {
            // A failed first save leaves no file rather than half a record.
            std::error_code ignored;
            std::filesystem::remove(HeroFileName, ignored);
            throw;
        }
        // The new file's one record is shown at once, as line 1 of an empty list.
        FormStatist->AddSavedLine(entered);
        close();
        return;
    }

    // The search and the write are one step for every other copy of the game that saves.
    file.Lock(true);
    const int64_t size = file.Size();
    const int64_t count = size / static_cast<int64_t>(THeroRecord::Size);
    const auto match = FindHeroRecord(file, entered.Name);
    const bool found = match.has_value();
    if (found && entered.Score < match->second) {
        file.Close();
        close();
        return;
    }
    // Records stand at multiples of 108 only: an append after a damaged tail replaces the tail.
    const int64_t offset = (found ? match->first : count) * static_cast<int64_t>(THeroRecord::Size);
    try {
        file.Seek(offset);
        file.Write(bytes.data(), bytes.size());
        file.Close();
    } catch (const EInOutError&) {
        // A failed append (a full disk) must not leave half a record: cut the file back.
        if (!found && file.IsOpen()) {
            try {
                file.Truncate(size);
            } catch (const EInOutError&) {
                // The first error is the one to report.
            }
        }
        throw;
    }
    FormStatist->AddSavedLine(entered);
    close();
}
