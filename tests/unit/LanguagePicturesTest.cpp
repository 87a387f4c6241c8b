// The words the data tool draws and writes in each language: every picture with words of the
// game's archive has an English stand-in of its size at every scale, the English help has the
// Russian help's structure and links, and each language's files are named by one rule.
#include "Catalogue.h"
#include "Collections.h"
#include "Decoder.h"
#include "Language.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

QString DataFile(const std::string& name)
{
    // An unset variable and one set to nothing both read as empty here, so either way the files
    // are looked for in the current directory.
    const QByteArray folder = qgetenv("SKITTERS_DATA");
    return (folder.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(folder)) + "/" + QString::fromStdString(name);
}

QByteArray ReadData(const std::string& name)
{
    QFile file(DataFile(name));
    // A file that cannot be opened gives an empty array and no failure here; the callers' own
    // checks have to notice it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<TPictureItem> Archive(TLanguage language, int32_t scale)
{
    QByteArray bytes = ReadData(LanguageFile("graphic.trk", language));
    // The non-const data() gives writable bytes. Decode works on them in place, and the collection
    // is then read from the same buffer, so the order of the two calls matters.
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    Decoder::Decode(data, static_cast<size_t>(bytes.size()));
    return DecodePictureCollection(data, static_cast<size_t>(bytes.size()), scale);
}

// The pictures with words: the banners of the weapons a player earns, by index, and the pause
// banner, by name.
const int WordPictures[] = {27, 28, 29, 30, 31, 32};
const char* const NamedWordPictures[] = {PausePicture};

// The result refers into the given vector, so that vector must outlive it. With duplicate names
// the first one wins.
const TPictureItem& Named(const std::vector<TPictureItem>& items, const std::string& name)
{
    for (const TPictureItem& item : items)
        if (item.Name == name)
            return item;
    throw std::runtime_error("no picture named " + name);
}

TEST(LanguagePicturesTest, EveryPictureWithWordsHasAnEnglishStandInOfItsSizeAtEveryScale)
{
    for (int32_t scale = 1; scale <= MaxPictureScale; ++scale) {
        SCOPED_TRACE(scale);
        const std::vector<TPictureItem> russian = Archive(TLanguage::Russian, scale);
        const std::vector<TPictureItem> english = Archive(TLanguage::English, scale);
        // Must stop the test when it fails: the fixed indices below, up to 32, are used on this
        // vector without a range check.
        ASSERT_GT(russian.size(), 135u);
        std::vector<std::string> names;
        for (const TPictureItem& item : english)
            names.push_back(item.Name);
        // The order counts: first the indices as text, "27" to "32", then the named pictures. The
        // loop below pairs pictures by position and relies on it.
        std::vector<std::string> expected;
        for (int index : WordPictures)
            expected.push_back(std::to_string(index));
        for (const char* name : NamedWordPictures)
            expected.push_back(name);
        ASSERT_EQ(names, expected) << "each named by the picture index or the name it stands in for";
        for (size_t i = 0; i < english.size(); ++i) {
            const TPictureItem& word = english[i];
            // Positions 0 to 5 go through the index table; position 6, the pause banner, is past
            // its end and is looked up by name.
            const TPictureItem& original = i < std::size(WordPictures)
                                               ? russian[static_cast<size_t>(WordPictures[i])]
                                               : Named(russian, word.Name);
            SCOPED_TRACE(word.Name);
            EXPECT_EQ(word.Picture.size(), original.Picture.size());
            // Picture keeps the unscaled size at every scale, so a 100 x 20 picture must come out
            // as 200 x 40 at scale 2.
            EXPECT_EQ(word.AtScale(scale).size(), original.Picture.size() * scale);
            EXPECT_EQ(word.Transparent, original.Transparent);
            EXPECT_EQ(word.TransparentColor, original.TransparentColor);
            EXPECT_EQ(word.PatternWidth, original.PatternWidth);
            EXPECT_NE(word.AtScale(scale), original.AtScale(scale)) << "the Russian picture again";
        }
    }
}

QString ReadHelp(TLanguage language)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Naming the type QString makes the decoding happen here. With auto it would be put off, and
    // hasError below would be asked too early.
    QString text = utf8(ReadData(LanguageFile("skithelp.hlp", language)));
    // Bad UTF-8 gives the same empty string as a missing file, so one isEmpty check covers both.
    return utf8.hasError() ? QString() : text;
}

// The help's markup without its words: every tag in order, with the attributes that link, name,
// style or lay out (the page's language aside).
QStringList Structure(const QString& html)
{
    // The slash stays in the captured name, so opening and closing tags differ in the list.
    static const QRegularExpression tag(QStringLiteral("<(/?[a-zA-Z0-9!]+)([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("\\b(href|name|class|align|border|cellspacing|charset)=\"[^\"]*\""));
    QStringList structure;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString entry = match.captured(1);
        // Attributes outside the pattern are dropped: <a href="#weapons" title="x"> becomes the
        // entry a href="#weapons". Those kept stay in their written order, so a reordering counts
        // as a difference.
        for (auto at = attribute.globalMatch(match.captured(2)); at.hasNext();)
            entry += u' ' + at.next().captured(0);
        structure << entry;
    }
    return structure;
}

TEST(LanguagePicturesTest, TheEnglishHelpHasTheStructureAndLinksOfTheRussianOne)
{
    const QString russian = ReadHelp(TLanguage::Russian);
    const QString english = ReadHelp(TLanguage::English);
    ASSERT_FALSE(russian.isEmpty()) << "skithelp.hlp is missing or not UTF-8";
    ASSERT_FALSE(english.isEmpty()) << "skithelp_en.hlp is missing or not UTF-8";
    const QStringList russianStructure = Structure(russian);
    const QStringList englishStructure = Structure(english);
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_GT(russianStructure.size(), 100);
    EXPECT_TRUE(russianStructure.contains(QStringLiteral("a href=\"#weapons\"")));
    // One entry per line lets a failure show the tags that differ.
    EXPECT_EQ(englishStructure.join('\n').toStdString(), russianStructure.join('\n').toStdString());
    EXPECT_TRUE(russian.contains(QStringLiteral("<html lang=\"ru\">")));
    EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">")));

    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    const QRegularExpressionMatch left = cyrillic.match(english);
    // The message is built only on failure, when a match exists. It shows 60 characters from 30
    // before the match; a match at 10 would start at -20, hence the clamp to 0.
    EXPECT_FALSE(left.hasMatch()) << "Cyrillic in the English help: "
                                  << english.mid(std::max<qsizetype>(0, left.capturedStart() - 30), 60).toStdString();
}

TEST(LanguagePicturesTest, EachLanguagesFilesAreNamedByOneRule)
{
    // The suffix goes before the last dot only, or at the end when there is no dot; Russian names
    // stay unchanged.
    const struct {
        const char* Name;
        TLanguage Language;
        const char* File;
    } cases[] = {
        {"skithelp.hlp", TLanguage::Russian, "skithelp.hlp"},
        {"skithelp.hlp", TLanguage::English, "skithelp_en.hlp"},
        {"graphic.trk", TLanguage::English, "graphic_en.trk"},
        {"README", TLanguage::English, "README_en"},
        {"a.b.c", TLanguage::English, "a.b_en.c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFile(c.Name, c.Language), c.File) << c.Name;
}

}  // namespace
