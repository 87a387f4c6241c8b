// The catalogue of the game's data: its rows agree with one another, and the copies of its values
// that the build and the scripts need (the data files of the CMake lists, the boxes the test player
// looks for) are the catalogue's.
#include "Catalogue.h"
#include "Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Catalogued(int32_t index)
{
    return std::any_of(std::begin(AllPictures), std::end(AllPictures),
                       [index](const TPictureRange& range) { return range.Contains(index); });
}

bool IsMask(const std::string& name)
{
    return std::any_of(std::begin(AllMasks), std::end(AllMasks), [&](const TMask& mask) { return name == mask.Name; });
}

const TMask& MaskNamed(const std::string& name)
{
    return *std::find_if(std::begin(AllMasks), std::end(AllMasks), [&](const TMask& mask) { return name == mask.Name; });
}

// The integer constants NAME = 12 and tuples NAME = (1, 2, ...) of a Python file, by name.
std::map<std::string, std::vector<int>> PythonConstants(const std::string& path)
{
    std::ifstream file(path);
    std::map<std::string, std::vector<int>> constants;
    const std::regex line(R"(^([A-Z_]+) = \(?([0-9, ]+)\)?\s*$)");
    for (std::string text; std::getline(file, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line))
            continue;
        std::vector<int> values;
        std::stringstream numbers(match[2].str());
        for (std::string number; std::getline(numbers, number, ',');)
            values.push_back(std::stoi(number));
        constants[match[1].str()] = values;
    }
    return constants;
}

}  // namespace

TEST(Catalogue, EveryWeaponsPicturesMaskAndSoundAreCatalogued)
{
    for (size_t kind = 0; kind < WeaponKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const TWeaponData& weapon = WeaponData[kind];
        EXPECT_TRUE(std::find(std::begin(AllPictures), std::end(AllPictures), weapon.Frames) != std::end(AllPictures));
        EXPECT_TRUE(weapon.StrikeFrame == 0 || weapon.Frames.Contains(weapon.StrikeFrame));
        EXPECT_TRUE(Catalogued(weapon.Icon.First));
        EXPECT_EQ(weapon.Icon.Count(), 1);
        EXPECT_TRUE(weapon.Banner == 0 || Catalogued(weapon.Banner));
        ASSERT_TRUE(IsMask(weapon.Mask)) << weapon.Mask;
        EXPECT_GT(MaskNamed(weapon.Mask).Width, 0) << "a weapon's frames have its mask's size";
        const std::string sound = weapon.StrikeSound;
        EXPECT_TRUE(sound.empty() || std::any_of(std::begin(AllSounds), std::end(AllSounds),
                                                 [&](const TSound& s) { return sound == s.Name; }))
            << sound;
    }
}

TEST(Catalogue, EveryInsectsPicturesAndMaskAreCatalogued)
{
    for (const TInsectData& insect : InsectData) {
        SCOPED_TRACE(insect.Mask);
        EXPECT_TRUE(IsMask(insect.Mask));
        EXPECT_EQ(MaskNamed(insect.Mask).Width, 0) << "an insect's mask is sized by its frames";
        EXPECT_TRUE(Catalogued(insect.Walk.First) && Catalogued(insect.Walk.Last));
        EXPECT_TRUE(insect.Wings == NoWings || (Catalogued(insect.Wings.First) && Catalogued(insect.Wings.Last)));
        EXPECT_EQ(insect.Death.Count(), 1);
        EXPECT_TRUE(Catalogued(insect.Death.First));
    }
}

TEST(Catalogue, EachOrderNamesEachOfItsWeaponsOnce)
{
    auto once = [](auto order) {
        std::sort(order.begin(), order.end());
        return std::adjacent_find(order.begin(), order.end()) == order.end();
    };
    EXPECT_TRUE(once(CreationOrder));
    EXPECT_TRUE(once(CreditOrder));
    EXPECT_TRUE(once(ClearedWeapons));
    EXPECT_TRUE(once(SelectionOrder));
    // The newspaper is made last, so that it is in hand at the start, and is always earned.
    EXPECT_EQ(CreationOrder.back(), TWeaponKind::TruthPaper);
    EXPECT_EQ(SelectionOrder.front(), TWeaponKind::TruthPaper);
    EXPECT_TRUE(std::find(ClearedWeapons.begin(), ClearedWeapons.end(), TWeaponKind::TruthPaper) == ClearedWeapons.end());
}

TEST(Catalogue, TheBuildsListOfDataFilesIsTheCatalogues)
{
    std::string catalogue;
    for (const char* name : AllDataFiles) {
        catalogue += (catalogue.empty() ? "" : " ") + std::string(name);
        if (std::find_if(std::begin(FilesWithWords), std::end(FilesWithWords),
                         [&](const char* words) { return std::string(words) == name; }) != std::end(FilesWithWords))
            catalogue += " " + LanguageFile(name, TLanguage::English);
    }
    EXPECT_EQ(std::string(SKITTERS_DATA_FILES), catalogue);
}

// The test player finds the game's pictures on the screen by these boxes.
TEST(Catalogue, TheTestPlayersBoxesAreTheCatalogues)
{
    const auto player = PythonConstants(std::string(SKITTERS_SOURCE_DIR) + "/tests/e2e/player.py");
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(player.at("DIGIT_WIDTH"), std::vector<int>{DigitSize.Width});
    EXPECT_EQ(player.at("DIGIT_HEIGHT"), std::vector<int>{DigitSize.Height});
    EXPECT_EQ(player.at("BANNER_WIDTH"), std::vector<int>{BannerSize.Width});
    EXPECT_EQ(player.at("BANNER_HEIGHT"), std::vector<int>{BannerSize.Height});
    // The icon area at the top left holds every icon box; the weapon's half box holds half the
    // newspaper's frame, which is in hand at the start.
    const std::vector<int> icons = player.at("ICON_AREA");
    ASSERT_EQ(icons.size(), 4u);
    for (const TWeaponData& weapon : WeaponData) {
        EXPECT_LE(weapon.IconBox.Width, icons[2]);
        EXPECT_LE(weapon.IconBox.Height, icons[3]);
    }
    const std::vector<int> half = player.at("WEAPON_HALF");
    ASSERT_EQ(half.size(), 2u);
    EXPECT_GE(half[0], Masks::Newspaper.Width / 2);
    EXPECT_GE(half[1], Masks::Newspaper.Height / 2);
}
