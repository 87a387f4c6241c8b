// The hall of fame: the best score of each player name, kept in "gameres.sav" as 108-byte
// records, listed best first.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QPushButton;

// One record of "gameres.sav": a name length byte, 100 bytes of name in code page 1251, three
// unused bytes and the score as signed 32-bit little-endian.
struct THeroRecord {
    static constexpr size_t Size = 108;
    static constexpr size_t MaxName = 100;

    std::string Name;  // code page 1251, at most MaxName bytes
    int32_t Score = 0;

    std::array<uint8_t, Size> Encode() const;
    static THeroRecord Decode(const uint8_t* bytes);
};

inline constexpr const char* HeroFileName = "gameres.sav";
// The records of the file the game reads, lists and searches: the first this many, twice the
// million a hall of fame is made to hold. The file may hold anything; a larger one is listed in
// part, and the records after these stay in the file untouched.
inline constexpr int64_t MaxHeroRecords = 2'000'000;

class TCheckedFile;
// Records read from "gameres.sav" at a time, so its bytes never stand in memory beside all its
// records.
inline constexpr int64_t HeroReadBlock = 16384;
// The number of complete records of an open "gameres.sav" that are listed and searched.
int64_t HeroRecordCount(const TCheckedFile& file);
// Reads `count` records of an open "gameres.sav" from record `first` on.
std::vector<THeroRecord> ReadHeroRecords(TCheckedFile& file, int64_t first, int64_t count);
// Best first; equal scores stand as the hall of fame's exchange sort leaves them.
void SortHeroRecords(std::vector<THeroRecord>& records);

// The records of the last LoadRecords, best first.
extern std::vector<THeroRecord> HeroRecords;

// "1. Имя - 120"
QString ListLine(int32_t number, const THeroRecord& record);

// The lines of the list, each made from its record only when it is shown.
class THeroLines : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Show(const std::vector<THeroRecord>& records);  // lines 1 to n
    void Add(int32_t number, const THeroRecord& record);
    void Clear();
    QString Line(int row) const;

private:
    struct TLine {
        int32_t Number;
        THeroRecord Record;
    };
    std::vector<TLine> FLines;
};

// The hall of fame's list box: a list of any length that scrolls as any list does.
class THeroList : public QListView {
public:
    explicit THeroList(QWidget* parent);
    int count() const { return FLines.rowCount(); }
    void clear() { FLines.Clear(); }
    QString Line(int row) const { return FLines.Line(row); }
    THeroLines& Lines() { return FLines; }

private:
    THeroLines FLines;
};

class TFormStatist : public QWidget {
    Q_OBJECT
public:
    explicit TFormStatist(QWidget* parent = nullptr);  // FormCreate

    THeroList* ListBox1;
    QPushButton* BitBtn2;  // "Новый Герой"
    QPushButton* BitBtn1;  // "ГОТОВО"

    // Reads and sorts the file; true means there is nothing to show. A damaged tail (a size that
    // is no multiple of 108) keeps the complete records, and records past MaxHeroRecords are not
    // read; FillList reports both. Listing needs only read access.
    bool LoadRecords();
    void FillList();
    // A line for a record just saved, numbered after the last one listed.
    void AddSavedLine(const THeroRecord& record);
    int32_t Listed() const { return ListedCount; }

protected:
    void showEvent(QShowEvent* event) override;  // FormShow

private:
    int32_t ListedCount = 0;
    int64_t FDamagedTail = 0;  // bytes after the last complete record at the last load
    int64_t FUnlisted = 0;     // complete records after the first MaxHeroRecords at the last load
};

extern TFormStatist* FormStatist;
