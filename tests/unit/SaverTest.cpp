// The name entry: the score saved under the typed name, in place, appended or not at all.
#include "CheckedFile.h"
#include "EnglishTexts.h"
#include "HallOfFameFixture.h"

#include "Cp1251.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Each test sets up the hero file through the fixture, drives the name entry, then reads back both
// the raw bytes and the shown list. The two can differ: a save adds its own line to the list
// without sorting it again.
class SaverTest : public HallOfFameFixture {
protected:
    using Records_t = std::vector<std::pair<std::string, int32_t>>;

    // Goes the way a player's save does, but setText skips the field's input check, so names the
    // keyboard could not enter still reach SaveResult. An exception from SaveResult passes through
    // to the caller.
    void Save(const QString& name, int32_t score)
    {
        FormHero->Edit1->setText(name);
        Panel().Score = score;
        FormHero->show();
        FormHero->SaveResult();
    }
};

TEST_F(SaverTest, SavesUpdateInPlaceAppendOrWriteNothing)
{
    // LineAdded tells a skipped save from one that stored the score: a score of 19 against B's 20
    // leaves file and list alone, while an equal 20 leaves the same file but still adds a line.
    struct Case {
        const char* What;
        Records_t File;
        QString Name;
        int32_t Score;
        Records_t After;
        bool LineAdded;
    };
    const Records_t three{{"A", 10}, {"B", 20}, {"C", 30}};
    const Case cases[] = {
        {"first record updated", three, "A", 11, {{"A", 11}, {"B", 20}, {"C", 30}}, true},
        {"middle record updated", three, "B", 25, {{"A", 10}, {"B", 25}, {"C", 30}}, true},
        {"last record updated", three, "C", 99, {{"A", 10}, {"B", 20}, {"C", 99}}, true},
        {"lower score writes nothing", three, "B", 19, three, false},
        {"equal score rewrites", three, "B", 20, three, true},
        {"names are case-sensitive", three, "a", 5, {{"A", 10}, {"B", 20}, {"C", 30}, {"a", 5}}, true},
        {"new name appended whatever the score", three, "D", -7, {{"A", 10}, {"B", 20}, {"C", 30}, {"D", -7}}, true},
        {"empty name stored and matched", {{"", 4}}, "", 6, {{"", 6}}, true},
        {"first match wins", {{"A", 1}, {"A", 2}}, "A", 3, {{"A", 3}, {"A", 2}}, true},
    };
    for (const Case& c : cases) {
        WriteFile(Records(c.File));
        FormStatist->ListBox1->clear();
        FormStatist->FillList();
        // Counted after the fill, so the check below sees the save's own line. An update in place
        // adds one too: three records listed and A raised to 11 give four lines.
        const int listed = FormStatist->ListBox1->count();
        Save(c.Name, c.Score);
        EXPECT_EQ(OnDisk(), c.After) << c.What;
        EXPECT_EQ(FormStatist->ListBox1->count(), listed + (c.LineAdded ? 1 : 0)) << c.What;
        EXPECT_FALSE(FormHero->isVisible()) << c.What;
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SaverTest, TheNameLabelIs64WideUnlessItsCaptionNeedsMore)
{
    const QLabel& label = *FormHero->Label1;
    // Measured in the label's own font, as the caption's width changes with font and language. A
    // caption of 50 pixels must give a width of 64, one of 80 a width of 80.
    const int caption = label.fontMetrics().horizontalAdvance(label.text());
    EXPECT_EQ(label.pos(), QPoint(8, 12));
    EXPECT_EQ(label.height(), 16);
    EXPECT_GE(label.width(), caption) << "the caption is cut";
    EXPECT_EQ(label.width(), std::max(64, caption)) << "wider than the caption needs";
}

TEST_F(SaverTest, TheFirstSaveCreatesTheFileAndShowsItsLineAtOnce)
{
    Save("Первый", 42);
    EXPECT_EQ(OnDisk(), (Records_t{{"Первый", 42}}));
    // One record takes 108 bytes whatever the length of its name, so a new file with one save has
    // exactly that size.
    EXPECT_EQ(ReadFile().size(), 108u);
    EXPECT_EQ(Lines(), std::vector<std::string>{"1. Первый - 42"});
    Save("Второй", 40);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. Первый - 42", "2. Второй - 40"}));
    // Filling the list from the file must give the same two lines. 40 is below 42, so the line
    // added at the end already stands where sorting by score puts it.
    FormStatist->FillList();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. Первый - 42", "2. Второй - 40"}));
}

// The name entry opens with its name selected, the first time and after a name was typed: what
// the player types replaces it.
TEST_F(SaverTest, TypingANameReplacesTheOneShown)
{
    // The second name is the real test: if the window did not select its text again on the second
    // showing, "Петя" would be added to "Вася" instead of replacing it.
    for (const QString& typed : {QString("Вася"), QString("Петя")}) {
        SCOPED_TRACE(typed.toStdString());
        FormHero->show();
        for (const QChar character : typed) {
            // The key code is 0 because the field takes the character from the event's text, so no
            // real key is needed for a Cyrillic letter.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(FormHero->Edit1, &key);
        }
        EXPECT_EQ(FormHero->Edit1->text(), typed);
        FormHero->close();
    }
}

TEST_F(SaverTest, TwoSavesInARowAreNumberedAfterTheList)
{
    WriteFile(Records({{"A", 10}, {"B", 20}}));
    FormStatist->FillList();
    // The list is sorted by score only when filled, so D with 6 stays fourth, below C with 5.
    // Numbers go on from the two lines already there.
    Save("C", 5);
    Save("D", 6);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. B - 20", "2. A - 10", "3. C - 5", "4. D - 6"}));
}

TEST_F(SaverTest, CyrillicNamesAreStoredInCodePage1251AndNamesItCannotHoldAreRefused)
{
    Save("Ёжик Иван", 7);
    const std::vector<uint8_t> bytes = ReadFile();
    // Stops the test here on a wrong size, since the lines below index into the bytes.
    ASSERT_EQ(bytes.size(), 108u);
    // The first byte is the name's length: nine characters at one byte each. In UTF-8 the same
    // name would take 17 bytes.
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[1], 0xA8);  // "Ё"
    EXPECT_EQ(bytes[2], 0xE6);  // "ж"
    // Both would be kept as "??" and share one record.
    for (const QString& name : {QString("日本"), QString("中国")}) {
        EXPECT_THROW(Save(name, 8), std::runtime_error) << name.toStdString();
        // The refusal must leave the window open, so that the player can correct the name.
        EXPECT_TRUE(FormHero->isVisible());
    }
    EXPECT_EQ(OnDisk(), (Records_t{{"Ёжик Иван", 7}}));
}

TEST_F(SaverTest, TheNameEntryTakesOnlyWhatTheHallOfFameCanKeepAndSaysSo)
{
    const struct {
        const char* Typed;
        bool Kept;
    } cases[] = {
        {"Ёжик", true}, {"Jean-Luc №1 €", true}, {"日本", false}, {"Zoë", false}, {"😀", false}, {"ß", false},
    };
    int rejected = 0;
    QObject::connect(FormHero->Edit1, &QLineEdit::inputRejected, [&rejected] { ++rejected; });
    FormHero->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        FormHero->Edit1->clear();
        // The count runs on over all cases, so each case compares with its own start.
        const int before = rejected;
        // Walks whole code points, not QChars: the emoji is a surrogate pair in UTF-16 and has to
        // arrive as one key press, not as two halves.
        for (const char32_t character : QString::fromUtf8(c.Typed).toUcs4()) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&character, 1));
            QApplication::sendEvent(FormHero->Edit1, &key);
        }
        const QString typed = FormHero->Edit1->text();
        EXPECT_TRUE(FitsCp1251(typed)) << typed.toStdString();
        // A refused character is dropped alone and the rest stays: "Zoë" ends as "Zo", which fits
        // the code page but differs from what was typed.
        EXPECT_EQ(typed == QString::fromUtf8(c.Typed), c.Kept) << typed.toStdString();
        EXPECT_EQ(rejected > before, !c.Kept) << "a refused character is told";
    }
    EXPECT_FALSE(FormHero->Edit1->toolTip().isEmpty());
}

TEST_F(SaverTest, ControlCharactersArePastedIntoNoNameAndNoneIsSaved)
{
    int rejected = 0;
    QObject::connect(FormHero->Edit1, &QLineEdit::inputRejected, [&rejected] { ++rejected; });
    FormHero->show();
    for (const char* pasted : {"Ann\nBob", "Tab\there", "Bell\a", "Esc\x1b[2J", "Del\x7f", "\x85next line"}) {
        SCOPED_TRACE(pasted);
        FormHero->Edit1->setText("Hero");
        const int before = rejected;
        // insert goes through the field's check, as a paste does. It is all or nothing: "Ann" must
        // not be kept from "Ann\nBob", so "Hero" stays as it was.
        FormHero->Edit1->insert(QString::fromLatin1(pasted));
        EXPECT_EQ(FormHero->Edit1->text(), "Hero");
        EXPECT_GT(rejected, before) << "a refused paste is told";
        // The field's check does not see text set by code, so SaveResult has to refuse control
        // characters by itself.
        EXPECT_THROW(Save(QString::fromLatin1(pasted), 5), std::runtime_error);
    }
    EXPECT_TRUE(OnDisk().empty());
}

TEST_F(SaverTest, ALongNameIsCutTo100AndUpdatesItsOwnRecord)
{
    const QString longName(130, QChar(u'ы'));
    Save(longName, 5);
    // The name has to be cut before it is looked up. Comparing all 130 letters with the stored 100
    // would find no match and append a second record.
    Save(longName, 9);
    const auto records = OnDisk();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(QString::fromStdString(records[0].first), QString(100, QChar(u'ы')));
    EXPECT_EQ(records[0].second, 9);
}

TEST_F(SaverTest, AnAppendAfterADamagedTailStandsAtAWholeRecord)
{
    std::vector<uint8_t> bytes = Records({{"A", 1}});
    // Leaves 138 bytes: one whole record and 30 bytes of a broken one.
    bytes.resize(bytes.size() + 30, 0x33);
    WriteFile(bytes);
    Save("B", 2);
    // The new record starts at 108, the end of the last whole record, and overwrites the broken
    // tail. Appending at the very end would give 246 bytes and a record that is read from the
    // wrong place.
    EXPECT_EQ(ReadFile().size(), 216u);
    EXPECT_EQ(OnDisk(), (Records_t{{"A", 1}, {"B", 2}}));
}

// More records than the thousand the hall of fame once took, and more than it lists: a name is
// found and updated anywhere among the records it lists, and a new name is always saved.
TEST_F(SaverTest, AHallOfFameOfAnySizeUpdatesAndSavesANewName)
{
    const TEnglishTexts English;  // the box is read for its words
    std::vector<std::pair<std::string, int32_t>> records;
    for (int64_t k = 0; k < 1500; ++k)
        records.emplace_back("Hero " + std::to_string(k), 10);
    WriteFile(Records(records));
    FormStatist->FillList();
    Save("Hero 1499", 20);
    Save("Newcomer", 30);
    records[1499].second = 20;
    records.emplace_back("Newcomer", 30);
    EXPECT_EQ(OnDisk(), records);
    EXPECT_EQ(Lines().back(), "1502. Newcomer - 30");
    EXPECT_FALSE(FormHero->isVisible());

    // Records of no name and no score, more than are listed: the new one follows them all.
    const int64_t beyond = (MaxHeroRecords + 5) * static_cast<int64_t>(THeroRecord::Size);
    WriteFile({});
    // Growing a file with truncate fills it with zero bytes, which read as records without name or
    // score. This makes a very long file without building its records in memory.
    ASSERT_EQ(::truncate(HeroFileName, beyond), 0) << std::strerror(errno);
    Save("Newcomer", 40);
    EXPECT_EQ(QFileInfo(HeroFileName).size(), beyond + static_cast<int64_t>(THeroRecord::Size));
    QFile file(HeroFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reads the one record behind the old end directly, as this file holds more records than the
    // game lists.
    ASSERT_TRUE(file.seek(beyond));
    const QByteArray last = file.read(THeroRecord::Size);
    const THeroRecord stored = THeroRecord::Decode(reinterpret_cast<const uint8_t*>(last.constData()));
    EXPECT_EQ(stored.Name, "Newcomer");
    EXPECT_EQ(stored.Score, 40);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(SaverTest, ASaveWaitsForAnotherCopysSaveAndLosesNoRecord)
{
    WriteFile(Records({{"A", 1}}));
    // Another copy of the game in the middle of its save: it has counted the records and writes
    // its own after them a moment later.
    std::atomic<bool> locked{false};
    std::thread other([&locked] {
        // flock belongs to the open file, not to the process, so a separate open here holds off
        // the save in the main thread just as another process would.
        const int fd = ::open(HeroFileName, O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        locked = true;
        // The end is taken before the pause on purpose. A save that did not wait would append at
        // the same offset, 108, and the write below would then replace "Mine" with "Other".
        const off_t end = ::lseek(fd, 0, SEEK_END);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto record = THeroRecord{"Other", 2}.Encode();
        EXPECT_EQ(::pwrite(fd, record.data(), record.size(), end), static_cast<ssize_t>(record.size()));
        ::close(fd);
    });
    // The save may start only once the lock is held; otherwise it could finish first and would
    // have nothing to wait for.
    while (!locked)
        std::this_thread::yield();
    Save("Mine", 3);
    // The thread uses the local flag and writes the file, so it has to end before the file is read
    // and the flag goes out of scope.
    other.join();
    EXPECT_EQ(OnDisk(), (Records_t{{"A", 1}, {"Other", 2}, {"Mine", 3}}));
}

TEST_F(SaverTest, AFileThatCannotBeOpenedRaisesAnErrorAndKeepsTheWindowOpen)
{
    // Something that exists but is no file: the save must neither replace it nor close.
    ASSERT_TRUE(QDir().mkdir(HeroFileName));
    FormHero->show();
    FormHero->Edit1->setText("B");
    Panel().Score = 3;
    try {
        FormHero->SaveResult();
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& e) {
        // The error carries the name of the file it failed on.
        EXPECT_EQ(e.FileName(), HeroFileName);
    }
    EXPECT_TRUE(FormHero->isVisible());
    EXPECT_TRUE(QFileInfo(HeroFileName).isDir());
}

}  // namespace
