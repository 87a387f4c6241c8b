/*
 * Keeps the hall of fame: it converts score records to and from their 108-byte form, loads them
 * from "gameres.sav" and shows them in a list window. Each time the game shows the window,
 * showEvent runs FillList, which has LoadRecords read and sort the file into HeroRecords and then
 * copies the result into the list's model. The model keeps its own numbered lines, so a record
 * saved afterwards can be appended by AddSavedLine without another load. ListedCount ties the two
 * together: FillList sets it and AddSavedLine numbers from it.
 */
#include "Statist.h"

#include "CaptionColour.h"
#include "Centre.h"
#include "CheckedFile.h"
#include "Cp1251.h"
#include "ErrorBox.h"
#include "FixedSize.h"
#include "Saver.h"
#include "ScorePanel.h"
#include "ShowHandler.h"

#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <utility>

std::vector<THeroRecord> HeroRecords;
TFormStatist* FormStatist = nullptr;

// The array starts zeroed, so the bytes after a short name and the three unused ones are written
// as zeros. A name over MaxName bytes is cut. The score is shifted as unsigned, low byte first:
// 300 gives 44, 1, 0, 0 at bytes 104 to 107.
std::array<uint8_t, THeroRecord::Size> THeroRecord::Encode() const
{
    std::array<uint8_t, Size> bytes{};
    const size_t length = std::min(Name.size(), MaxName);
    bytes[0] = static_cast<uint8_t>(length);
    std::memcpy(bytes.data() + 1, Name.data(), length);
    const auto score = static_cast<uint32_t>(Score);
    for (int i = 0; i < 4; ++i)
        bytes[104 + i] = static_cast<uint8_t>(score >> (8 * i));
    return bytes;
}

// The caller must supply Size readable bytes. Each score byte is widened to unsigned before its
// shift, so a negative score comes back intact.
THeroRecord THeroRecord::Decode(const uint8_t* bytes)
{
    THeroRecord record;
    // A length beyond the name field (a damaged record) is cut to the field.
    const size_t length = std::min<size_t>(bytes[0], MaxName);
    record.Name.assign(reinterpret_cast<const char*>(bytes + 1), length);
    uint32_t score = 0;
    for (int i = 0; i < 4; ++i)
        score |= static_cast<uint32_t>(bytes[104 + i]) << (8 * i);
    record.Score = static_cast<int32_t>(score);
    return record;
}

QString ListLine(int32_t number, const THeroRecord& record)
{
    return QString::number(number) + ". " + FromCp1251(record.Name) + " - " + QString::number(record.Score);
}

int THeroLines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FLines.size());
}

QVariant THeroLines::data(const QModelIndex& index, int role) const
{
    // An empty answer for the other roles leaves font, colours and alignment to the view.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return Line(index.row());
}

QString THeroLines::Line(int row) const
{
    // A row out of range, a negative one included, makes at() throw.
    const TLine& line = FLines.at(static_cast<size_t>(row));
    return ListLine(line.Number, line.Record);
}

void THeroLines::Show(const std::vector<THeroRecord>& records)
{
    beginResetModel();
    FLines.clear();
    FLines.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        FLines.push_back({static_cast<int32_t>(i + 1), records[i]});
    endResetModel();
}

// The view must be told of the new row before the vector grows. Only that row is announced, so the
// view keeps its place, which a reset would lose.
void THeroLines::Add(int32_t number, const THeroRecord& record)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    FLines.push_back({number, record});
    endInsertRows();
}

void THeroLines::Clear()
{
    beginResetModel();
    FLines.clear();
    endResetModel();
}

THeroList::THeroList(QWidget* parent) : QListView(parent), FLines(this)
{
    // Every line is as high as the next: the view places a million of them without asking for
    // more than the ones it shows.
    setUniformItemSizes(true);
    // The view does not own its model. As a member, FLines is destroyed before the QObject base
    // deletes its children, so it is not deleted twice.
    setModel(&FLines);
}

TFormStatist::TFormStatist(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ListBox1(new THeroList(this))
    , BitBtn2(new QPushButton(this))
    , BitBtn1(new QPushButton(this))
{
    setWindowTitle("Славные Герои");
    SetFixedWindowSize(*this, 273, 278);

    ListBox1->setGeometry(0, 0, 273, 241);
    QFont listFont = font();
    listFont.setPointSize(10);
    listFont.setBold(true);
    listFont.setItalic(true);
    ListBox1->setFont(listFont);
    // The names stand in pale yellow, bold italic; on the light button face of today's desktops
    // that colour cannot be read, so the list lies on a dark shade of it.
    ListBox1->setStyleSheet("QListView { background: rgb(72, 80, 96); color: rgb(255, 255, 180); }"
                            "QListView::item { height: 16px; }");

    BitBtn2->setGeometry(24, 248, 113, 25);
    BitBtn2->setText("Новый Герой");
    BitBtn2->setIcon(QIcon(":/winpics/heroes/newhero.png"));
    SetCaptionColour(*BitBtn2, Qt::red);
    BitBtn1->setGeometry(176, 248, 75, 25);
    BitBtn1->setText("ГОТОВО");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    SetCaptionColour(*BitBtn1, Qt::darkGreen);

    // FormHero is looked up at the click, because main makes that window after this one.
    connect(BitBtn2, &QPushButton::clicked, this, [] { FormHero->show(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TFormStatist::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!ShownByGame(*event))
        return;
    CentreOnScreen(*this);
    RunGuarded([this] { FillList(); });
    BitBtn2->setEnabled(PanelScore != nullptr);
}

// The division drops an incomplete last record: 250 bytes count as 2 records.
int64_t HeroRecordCount(const TCheckedFile& file)
{
    return std::min(file.Size() / static_cast<int64_t>(THeroRecord::Size), MaxHeroRecords);
}

// The range must lie within the file. One seek is enough, since the blocks follow each other:
// 20000 records are read as 16384 and then 3616, through the same buffer.
std::vector<THeroRecord> ReadHeroRecords(TCheckedFile& file, int64_t first, int64_t count)
{
    std::vector<uint8_t> bytes;
    std::vector<THeroRecord> records;
    records.reserve(static_cast<size_t>(count));
    file.Seek(first * static_cast<int64_t>(THeroRecord::Size));
    for (int64_t done = 0; done < count; done += HeroReadBlock) {
        bytes.resize(static_cast<size_t>(std::min(HeroReadBlock, count - done)) * THeroRecord::Size);
        file.Read(bytes.data(), bytes.size());
        for (size_t at = 0; at < bytes.size(); at += THeroRecord::Size)
            records.push_back(THeroRecord::Decode(bytes.data() + at));
    }
    return records;
}

// HeroRecords and both counters change only once reading and sorting are done, so an exception
// before that leaves the last load whole. A file of 50 bytes is not "nothing to show": it gives no
// records and a damaged tail of 50.
bool TFormStatist::LoadRecords()
{
    TCheckedFile file;
    if (!file.OpenExisting(HeroFileName, TFileAccess::Read))
        return true;
    // A save of another copy of the game is never read half-written.
    file.Lock(false);
    const int64_t size = file.Size();
    if (size == 0)
        return true;
    std::vector<THeroRecord> records = ReadHeroRecords(file, 0, HeroRecordCount(file));
    file.Close();
    const auto n = static_cast<int64_t>(records.size());
    SortHeroRecords(records);
    HeroRecords = std::move(records);
    FDamagedTail = size % static_cast<int64_t>(THeroRecord::Size);
    FUnlisted = size / static_cast<int64_t>(THeroRecord::Size) - n;
    return false;
}

void TFormStatist::FillList()
{
    if (LoadRecords())
        return;
    ListBox1->Lines().Show(HeroRecords);
    ListedCount = static_cast<int32_t>(HeroRecords.size());
    QStringList problems;
    // With 2000005 complete records FUnlisted is 5, and adding ListedCount gives back the total
    // for the message.
    if (FUnlisted != 0)
        problems << QString("the file holds %1 records, more than the %2 the hall of fame lists; the first %2 "
                            "are listed and the others stay in the file untouched.")
                        .arg(FUnlisted + ListedCount)
                        .arg(MaxHeroRecords);
    if (FDamagedTail != 0)
        problems << QString("the file has a damaged tail: %1 bytes after the last complete record are not read. "
                            "The complete records are listed.")
                        .arg(FDamagedTail);
    if (!problems.isEmpty())
        ShowErrorBox(QString("\"%1\": %2").arg(HeroFileName, problems.join(' ')));
}

// The line goes to the end whatever its score, and HeroRecords is left alone; the next FillList
// puts the record in its sorted place. After five listed lines it gets number 6.
void TFormStatist::AddSavedLine(const THeroRecord& record)
{
    ListBox1->Lines().Add(ListedCount + 1, record);
    ++ListedCount;
}
