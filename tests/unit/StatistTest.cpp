// The hall of fame's list: the file read, sorted best first and shown line by line.
#include "HallOfFameFixture.h"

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
