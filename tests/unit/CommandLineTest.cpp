// The command line: the program's options, Qt's few, and every other argument an error; and the
// texts it answers with, in the language chosen.
#include "CommandLine.h"
#include "EnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TAction = TCommandLine::TAction;
using TFault = TCommandLine::TFault;

// One command line and everything its parsing must give. Arguments holds no program name, so an
// empty list stands for a start without arguments. A row gives its values by position: to set
// AllScreens it must also write out Platform, as "".
struct TCase {
    const char* What;
    std::vector<const char*> Arguments;
    TAction Action;
    // Expected in fault rows too, since the language chosen before a fault still counts: after
    // "--language en", "--bogus" gives a fault with English. Without a valid choice it is Russian.
    TLanguage Language;
    TFault Fault;
    // The text blamed, exactly as it was typed: the option with its dashes for an unknown option
    // or a missing value, but the bare value for an unknown language. It is "" both without a
    // fault and for "--language=", so only Fault tells those two apart.
    const char* Culprit;
    // The value given to -platform. The display and session rows leave it "", as their values are
    // accepted but must not land here.
    const char* Platform = "";
    bool AllScreens = false;
};

// Both table tests below walk these rows, so a new row with TAction::Fault is held to the rules of
// the fault text as well. Where options compete, a fault beats help and help beats the version,
// whatever their order; only a repeated --language is settled by position, the last one winning.
const TCase Cases[] = {
    {"nothing plays in Russian",        {},                                    TAction::Play,    TLanguage::Russian, TFault::None,            ""},
    {"--help",                          {"--help"},                            TAction::Help,    TLanguage::Russian, TFault::None,            ""},
    {"-h is --help",                    {"-h"},                                TAction::Help,    TLanguage::Russian, TFault::None,            ""},
    {"--version",                       {"--version"},                         TAction::Version, TLanguage::Russian, TFault::None,            ""},
    {"--help wins over --version",      {"--version", "--help"},               TAction::Help,    TLanguage::Russian, TFault::None,            ""},
    {"English",                         {"--language", "en"},                  TAction::Play,    TLanguage::English, TFault::None,            ""},
    {"Russian chosen",                  {"--language", "ru"},                  TAction::Play,    TLanguage::Russian, TFault::None,            ""},
    {"the = form",                      {"--language=en"},                     TAction::Play,    TLanguage::English, TFault::None,            ""},
    {"the last language counts",        {"--language", "en", "--language=ru"}, TAction::Play,    TLanguage::Russian, TFault::None,            ""},
    {"help in English",                 {"--language", "en", "-h"},            TAction::Help,    TLanguage::English, TFault::None,            ""},
    {"Qt's platform",                   {"-platform", "xcb"},                  TAction::Play,    TLanguage::Russian, TFault::None,            "", "xcb"},
    {"Qt's platform, two dashes",       {"--platform", "offscreen"},           TAction::Play,    TLanguage::Russian, TFault::None,            "", "offscreen"},
    {"Qt's display, two dashes",        {"--display", ":1", "--language=en"},  TAction::Play,    TLanguage::English, TFault::None,            ""},
    {"a session manager's restart",     {"-session", "10abc"},                 TAction::Play,    TLanguage::Russian, TFault::None,            ""},
    {"an unknown option",               {"--fullscreen-all"},                  TAction::Fault,   TLanguage::Russian, TFault::UnknownOption,   "--fullscreen-all"},
    {"an unknown short option",         {"-x"},                                TAction::Fault,   TLanguage::Russian, TFault::UnknownOption,   "-x"},
    {"Qt's other options are unknown",  {"-style", "fusion"},                  TAction::Fault,   TLanguage::Russian, TFault::UnknownOption,   "-style"},
    {"a fault wins over --help",        {"--help", "--bogus"},                 TAction::Fault,   TLanguage::Russian, TFault::UnknownOption,   "--bogus"},
    {"an unknown language",             {"--language", "de"},                  TAction::Fault,   TLanguage::Russian, TFault::UnknownLanguage, "de"},
    {"an empty language",               {"--language="},                       TAction::Fault,   TLanguage::Russian, TFault::UnknownLanguage, ""},
    {"a language in capitals",          {"--language", "EN"},                  TAction::Fault,   TLanguage::Russian, TFault::UnknownLanguage, "EN"},
    {"a language without its code",     {"--language"},                        TAction::Fault,   TLanguage::Russian, TFault::MissingValue,    "--language"},
    {"a platform without its name",     {"-platform"},                         TAction::Fault,   TLanguage::Russian, TFault::MissingValue,    "-platform"},
    {"the fault keeps the language",    {"--language", "en", "--bogus"},       TAction::Fault,   TLanguage::English, TFault::UnknownOption,   "--bogus"},
    {"an argument",                     {"highscores.sav"},                    TAction::Fault,   TLanguage::Russian, TFault::Argument,        "highscores.sav"},
    {"all screens",                     {"--all-screens"},                     TAction::Play,    TLanguage::Russian, TFault::None,            "", "", true},
    {"all screens in English",          {"--language=en", "--all-screens"},    TAction::Play,    TLanguage::English, TFault::None,            "", "", true},
    {"all screens with its help",       {"--all-screens", "-h"},               TAction::Help,    TLanguage::Russian, TFault::None,            "", "", true},
    {"all screens takes no value",      {"--all-screens=yes"},                 TAction::Fault,   TLanguage::Russian, TFault::UnknownOption,   "--all-screens=yes"},
};

}  // namespace

TEST(CommandLine, EachCaseGivesItsActionLanguageAndFault)
{
    for (const TCase& c : Cases) {
        // The first row passes a count of 0, and data() of an empty vector may be null, so the
        // parser must not read the array then.
        const TCommandLine parsed = ParseCommandLine(static_cast<int>(c.Arguments.size()), c.Arguments.data());
        // EXPECT rather than ASSERT lets the remaining fields and rows run after a mismatch; What
        // then tells which row it was.
        EXPECT_EQ(parsed.Action, c.Action) << c.What;
        EXPECT_EQ(parsed.Language, c.Language) << c.What;
        EXPECT_EQ(parsed.Fault, c.Fault) << c.What;
        EXPECT_EQ(parsed.Culprit, c.Culprit) << c.What;
        EXPECT_EQ(parsed.Platform, c.Platform) << c.What;
        EXPECT_EQ(parsed.AllScreens, c.AllScreens) << c.What;
    }
}

TEST(CommandLine, AFaultIsOneLineNamingTheArgumentInTheLanguageChosen)
{
    for (const TCase& c : Cases) {
        // Only a fault has a text to check; the rows that play, help or show the version are
        // passed over.
        if (c.Action != TAction::Fault)
            continue;
        // Parsed once and put into words twice: the language of the text comes from the texts in
        // force at the call, not from the Language held in parsed.
        const TCommandLine parsed = ParseCommandLine(static_cast<int>(c.Arguments.size()), c.Arguments.data());
        const QString russian = FaultText(parsed);
        QString english;
        {
            // Alive only inside this block. The Russian text of the next row is made after it
            // ends, so English must not outlast it.
            const TEnglishTexts inEnglish;
            english = FaultText(parsed);
        }
        for (const QString& text : {russian, english}) {
            EXPECT_TRUE(text.startsWith("skitters: ")) << c.What << ": " << text.toStdString();
            // Not even a line end at the close of the text.
            EXPECT_FALSE(text.contains('\n')) << c.What;
            // An empty culprit is found in any text, so the row "--language=" is in effect held to
            // the other checks alone.
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.Culprit))) << c.What << ": " << text.toStdString();
        }
        // Fails for a message that has no translation and comes out the same in both languages.
        EXPECT_NE(russian, english) << c.What;
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionInBothLanguages)
{
    const QString russian = UsageText();
    QString english;
    {
        // The same block as for the faults: UsageText takes no language, so the object's lifetime
        // is what selects English.
        const TEnglishTexts inEnglish;
        english = UsageText();
    }
    EXPECT_TRUE(russian.startsWith(QStringLiteral("Использование: skitters")));
    EXPECT_TRUE(english.startsWith(QStringLiteral("Usage: skitters")));
    // The spellings of the options stay the same in both languages, so one list of them serves
    // both texts.
    for (const QString& text : {russian, english})
        for (const char* option : {"-h, --help", "--version", "--language en|ru", "--all-screens"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(option))) << option << " in " << text.toStdString();
}
