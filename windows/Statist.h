// The hall of fame: the best score of each player name, kept in "gameres.sav" as 108-byte
// records, listed best first.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QListWidget;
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
// The records of the file the game reads, lists and searches: the first this many. The list is
// sorted on the window's thread, and the file may hold anything; the records after them stay in
// the file untouched.
inline constexpr int64_t MaxHeroRecords = 1000;

class TCheckedFile;
// Reads the records of an open "gameres.sav" from its start, as many as it holds complete and at
// most MaxHeroRecords.
std::vector<THeroRecord> ReadHeroRecords(TCheckedFile& file);

// The records of the last LoadRecords, best first.
extern std::vector<THeroRecord> HeroRecords;

// "1. Имя - 120"
QString ListLine(int32_t number, const THeroRecord& record);

class TFormStatist : public QWidget {
    Q_OBJECT
public:
    explicit TFormStatist(QWidget* parent = nullptr);  // FormCreate

    QListWidget* ListBox1;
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
