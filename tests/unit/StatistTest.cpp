// The hall of fame's list: the file read, sorted best first and shown line by line.
#include "HallOfFameFixture.h"

#include <QFileInfo>
#include <QScrollBar>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using StatistTest = HallOfFameFixture;

TEST_F(StatistTest, RecordsEncodeAsTheWindowsFileFormat)
{
    const THeroRecord record{ToCp1251("Вася"), -2};
    const auto bytes = record.Encode();
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 0xC2);  // "В" in code page 1251
    EXPECT_EQ(bytes[4], 0xFF);  // "я"
    for (size_t i = 5; i < 104; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[104], 0xFE);
    EXPECT_EQ(bytes[107], 0xFF);
    const THeroRecord back = THeroRecord::Decode(bytes.data());
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_EQ(back.Score, -2);
    EXPECT_EQ(FromCp1251(back.Name), QString("Вася"));
}

TEST_F(StatistTest, TheExchangeSortListsBestFirst)
{
    struct Case {
        std::vector<std::pair<std::string, int32_t>> File;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {{{"A", 1}, {"B", 5}, {"C", 5}, {"D", 9}}, {"1. D - 9", "2. C - 5", "3. B - 5", "4. A - 1"}},
        {{{"x", 5}, {"y", 9}, {"z", 5}}, {"1. y - 9", "2. x - 5", "3. z - 5"}},
        {{{"Минус", -40}, {"Ноль", 0}}, {"1. Ноль - 0", "2. Минус - -40"}},
        {{{"один", 7}}, {"1. один - 7"}},
    };
    for (const Case& c : cases) {
        WriteFile(Records(c.File));
        FormStatist->FillList();
        EXPECT_EQ(Lines(), c.Lines);
        EXPECT_EQ(FormStatist->Listed(), static_cast<int32_t>(c.Lines.size()));
    }
    EXPECT_TRUE(Boxes.empty());
}

// The design's exchange sort, one comparison of every pair: what the list's order must equal.
std::vector<THeroRecord> ExchangeSorted(std::vector<THeroRecord> records)
{
    for (size_t i = 0; i + 1 < records.size(); ++i)
        for (size_t j = i + 1; j < records.size(); ++j)
            if (records[i].Score < records[j].Score)
                std::swap(records[i], records[j]);
    return records;
}

// Files of every shape with many equal scores: few scores or many, runs of one score, better
// records between them or none; the order is the exchange sort's, record for record.
TEST_F(StatistTest, TheSortKeepsTheExchangeSortsOrderOfEqualScores)
{
    const struct {
        int Rounds, MaxRecords, MaxScores;
    } shapes[] = {{3000, 40, 6}, {200, 400, 30}, {50, 400, 400}};
    std::mt19937 random(23);
    for (const auto& shape : shapes) {
        for (int round = 0; round < shape.Rounds; ++round) {
            const int n = std::uniform_int_distribution<int>(0, shape.MaxRecords)(random);
            const int scores = std::uniform_int_distribution<int>(1, shape.MaxScores)(random);
            std::vector<THeroRecord> records;
            for (int k = 0; k < n; ++k)
                records.push_back({std::to_string(k), std::uniform_int_distribution<int32_t>(-1, scores - 2)(random)});
            std::vector<THeroRecord> sorted = records;
            SortHeroRecords(sorted);
            const std::vector<THeroRecord> expected = ExchangeSorted(records);
            std::string got, want;
            for (size_t k = 0; k < records.size(); ++k) {
                got += sorted[k].Name + ":" + std::to_string(sorted[k].Score) + " ";
                want += expected[k].Name + ":" + std::to_string(expected[k].Score) + " ";
            }
            ASSERT_EQ(got, want) << "round " << round;
        }
    }
}

// More records than the list box shows at once, and more than the thousand the hall of fame once
// listed: every one is listed, and the list scrolls to the last.
TEST_F(StatistTest, ALongHallOfFameIsListedWholeAndScrolls)
{
    std::vector<std::pair<std::string, int32_t>> records;
    for (int32_t k = 0; k < 1500; ++k)
        records.emplace_back("Hero " + std::to_string(k), k % 700);
    WriteFile(Records(records));
    FormStatist->show();
    EXPECT_EQ(FormStatist->Listed(), 1500);
    EXPECT_EQ(Lines().front(), "1. Hero 699 - 699");
    EXPECT_EQ(Lines().back(), "1500. Hero 1400 - 0");
    FormStatist->ListBox1->scrollToBottom();
    EXPECT_GT(FormStatist->ListBox1->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Boxes.empty());
    FormStatist->close();
}

TEST_F(StatistTest, NoFileOrAnEmptyFileKeepsTheListAsItWas)
{
    WriteFile(Records({{"A", 3}}));
    FormStatist->FillList();
    QFile::remove(HeroFileName);
    FormStatist->FillList();
    EXPECT_EQ(Lines(), std::vector<std::string>{"1. A - 3"});
    WriteFile({});
    FormStatist->FillList();
    EXPECT_EQ(Lines(), std::vector<std::string>{"1. A - 3"});
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(StatistTest, ADamagedTailListsTheCompleteRecordsAndSaysSo)
{
    std::vector<uint8_t> bytes = Records({{"A", 1}, {"B", 2}});
    bytes.resize(bytes.size() + 50, 0x5A);
    WriteFile(bytes);
    FormStatist->FillList();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. B - 2", "2. A - 1"}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].contains("gameres.sav"));
    EXPECT_TRUE(Boxes[0].contains("damaged tail"));
    EXPECT_EQ(ReadFile(), bytes);  // reading changes nothing on disk
}

TEST_F(StatistTest, AFileOfMoreRecordsThanTheListHoldsIsListedInPartAndSaysSo)
{
    // More records than are listed, and a sparse file of 100 GB: neither is read whole.
    const struct {
        const char* What;
        int64_t Size;
        bool Written;
    } cases[] = {
        {"a few records too many", static_cast<int64_t>(MaxHeroRecords + 5) * 108, true},
        {"100 GB with no data", int64_t{100} << 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Boxes.clear();
        std::vector<uint8_t> bytes;
        bytes.reserve(c.Written ? static_cast<size_t>(c.Size) : 0);
        for (int64_t k = 0; c.Written && k < c.Size / 108; ++k) {
            const auto record = THeroRecord{"Hero " + std::to_string(k), static_cast<int32_t>(k)}.Encode();
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        WriteFile(bytes);
        ASSERT_EQ(::truncate(HeroFileName, c.Size), 0) << std::strerror(errno);

        FormStatist->FillList();

        EXPECT_EQ(FormStatist->Listed(), MaxHeroRecords);
        if (c.Written) {
            // The last record of the first MaxHeroRecords scores best of those listed.
            EXPECT_EQ(FormStatist->ListBox1->Line(0).toStdString(),
                      "1. Hero " + std::to_string(MaxHeroRecords - 1) + " - " + std::to_string(MaxHeroRecords - 1));
        }
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(Boxes[0].contains(QString::number(c.Size / 108))) << Boxes[0].toStdString();
        EXPECT_TRUE(Boxes[0].contains(QString::number(MaxHeroRecords))) << Boxes[0].toStdString();
        EXPECT_EQ(QFileInfo(HeroFileName).size(), c.Size);
    }
}

TEST_F(StatistTest, NewHeroIsEnabledOnlyOnceAGameHasRun)
{
    PanelScore = nullptr;
    FormStatist->show();
    EXPECT_FALSE(FormStatist->BitBtn2->isEnabled());
    FormStatist->close();
    PanelScore = &Panel();
    FormStatist->show();
    EXPECT_TRUE(FormStatist->BitBtn2->isEnabled());
    FormStatist->close();
}

}  // namespace
