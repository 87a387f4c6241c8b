// The English translation is complete and in step with the code: lupdate, run over the sources
// into a copy of the .ts file, finds no text without its English, and the texts of the copy are
// those of the file; every English text keeps the placeholders of its Russian one; and the
// program speaks through it when English is chosen.
#include "EnglishTexts.h"
#include "Language.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

struct TMessage {
    QString Translation;
    bool Finished = false;
};

// (context, source) -> translation, read from a .ts file.
std::map<std::pair<QString, QString>, TMessage> ReadTs(const QString& path)
{
    std::map<std::pair<QString, QString>, TMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    TMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value("type").toString();
            message.Finished = type.isEmpty();
            message.Translation = xml.readElementText();
            messages[{context, source}] = message;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QSet<QString> Placeholders(const QString& text)
{
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const auto& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

const QString TsFile = QStringLiteral(SKITTERS_SOURCE_DIR "/translations/skitters_en.ts");

}  // namespace

TEST(Translations, EveryTextHasItsEnglishWithTheSamePlaceholders)
{
    const auto messages = ReadTs(TsFile);
    ASSERT_GT(messages.size(), 50u) << "the translation holds too few texts";
    for (const auto& [key, message] : messages) {
        const std::string where = key.first.toStdString() + ": " + key.second.toStdString();
        EXPECT_TRUE(message.Finished) << where;
        EXPECT_FALSE(message.Translation.trimmed().isEmpty()) << where;
        EXPECT_EQ(Placeholders(message.Translation), Placeholders(key.second)) << where;
        // The English game shows no Russian letter.
        static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        EXPECT_FALSE(message.Translation.contains(cyrillic)) << where;
    }
}

TEST(Translations, LupdateFindsEveryTextOfTheCodeTranslated)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("skitters_en.ts"));
    ASSERT_TRUE(QFile::copy(TsFile, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    const QString source = QStringLiteral(SKITTERS_SOURCE_DIR);
    lupdate.start(QStringLiteral(SKITTERS_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                   source + "/windows", source + "/game", source + "/platform", QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    const QString output = QString::fromUtf8(lupdate.readAll());
    ASSERT_EQ(lupdate.exitCode(), 0) << output.toStdString();

    const auto found = ReadTs(copy);
    const auto kept = ReadTs(TsFile);
    for (const auto& [key, message] : found)
        EXPECT_TRUE(message.Finished) << "no English for " << key.first.toStdString() << ": "
                                      << key.second.toStdString() << " (run the update_translations target)";
    for (const auto& [key, message] : kept)
        EXPECT_TRUE(found.count(key) == 1) << "no longer in the code: " << key.first.toStdString() << ": "
                                           << key.second.toStdString() << " (run the update_translations target)";
    EXPECT_EQ(found.size(), kept.size()) << output.toStdString();
}

TEST(Translations, TheProgramSpeaksTheLanguageChosen)
{
    // As the program chooses: the language first, then its translation; Russian, the program's
    // own language, needs none; back to Russian at the end.
    ASSERT_EQ(CurrentLanguage(), TLanguage::Russian);
    const struct {
        TLanguage Language;
        const char* Caption;  // of the sound settings, through tr()
        const char* Running;  // the start of the terminal's text for a folder already played in
    } cases[] = {
        {TLanguage::Russian, "Звуковая", "Скиттерс"},
        {TLanguage::English, "Sound", "Skitters"},
        {TLanguage::Russian, "Звуковая", "Скиттерс"},
    };
    for (const auto& c : cases) {
        SetCurrentLanguage(c.Language);
        LoadTranslation();
        EXPECT_EQ(QCoreApplication::translate("TFormSound", "Звуковая"), QString::fromUtf8(c.Caption));
        EXPECT_EQ(TranslatedText("main", "Скиттерс уже запущен в этой папке (%1). В одной папке играет только одна "
                                         "копия игры, чтобы ни одна не потеряла рекорды другой.")
                      .left(8),
                  QString::fromUtf8(c.Running));
    }
}

TEST(Translations, QtsOwnTextsFollowTheLanguage)
{
    // A text field's menu: Russian in the Russian game where the system has Qt's translations.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
        GTEST_SKIP() << "no Qt translations on this system (qt6-translations-l10n)";
    LoadTranslation();
    const QString russian = QCoreApplication::translate("QLineEdit", "&Copy");
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    EXPECT_TRUE(russian.contains(cyrillic)) << russian.toStdString();
    {
        const TEnglishTexts english;
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
    }
}
