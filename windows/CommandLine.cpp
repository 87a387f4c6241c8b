/*
 * Turns the arguments into a TCommandLine and supplies the terminal texts about it.
 * ParseCommandLine goes once from left to right and returns at the first fault, while --help and
 * --version are only noted and decided after the loop; that is how a fault wins wherever it
 * stands. The settings read before a fault stay in the result.
 */
#include "CommandLine.h"

#include "Translation.h"

#include <QCoreApplication>

#include <string_view>

namespace {

// Must equal the literal in each QT_TRANSLATE_NOOP below: the macro's context is the one extracted
// for translators, this one is used for the lookup at run time.
constexpr const char* Context = "CommandLine";

// Qt's options that take a value and are worth a player's while: the platform plugin and the X
// display to use, and the session a session manager restarts the program with. Qt reads them
// itself from the same arguments.
std::string_view QtOption(std::string_view argument)
{
    // Qt accepts its options with one dash or two: "--platform" becomes "-platform", which itself
    // stays as it is.
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument;
}

bool QtOptionWithValue(std::string_view argument)
{
    const std::string_view option = QtOption(argument);
    return option == "-platform" || option == "-display" || option == "-session";
}

// Works on a copy of what was parsed so far, so a language chosen before the fault reaches the
// caller. The culprit is copied into a string of its own.
TCommandLine Faulty(TCommandLine commandLine, TCommandLine::TFault fault, std::string_view culprit)
{
    commandLine.Action = TCommandLine::TAction::Fault;
    commandLine.Fault = fault;
    commandLine.Culprit = culprit;
    return commandLine;
}

}  // namespace

// Counts from argv[0], so the caller passes the arguments without the program's name, which would
// otherwise be a stray argument. With argc 0 the defaults stand: play, in Russian.
TCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    using TFault = TCommandLine::TFault;
    TCommandLine result;
    bool help = false;
    bool version = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--all-screens") {
            result.AllScreens = true;
        } else if (argument == "--language" || argument.starts_with("--language=")) {
            std::string_view code;
            if (argument == "--language") {
                if (i + 1 >= argc)
                    return Faulty(result, TFault::MissingValue, argument);
                // The next argument is the code whatever it looks like: "--language --help" looks
                // up "--help" as a language and asks for no help.
                code = argv[++i];
            } else {
                // "--language=" gives an empty code, which goes through the lookup like any other
                // and is not reported as a missing value.
                code = argument.substr(std::string_view("--language=").size());
            }
            const auto language = LanguageByCode(code);
            if (!language)
                return Faulty(result, TFault::UnknownLanguage, code);
            result.Language = *language;
        } else if (QtOptionWithValue(argument)) {
            if (i + 1 >= argc)
                return Faulty(result, TFault::MissingValue, argument);
            // Only the platform is kept for the program. The values of -display and -session are
            // stepped over, or they would count as stray arguments.
            if (QtOption(argument) == "-platform")
                result.Platform = argv[i + 1];
            ++i;
        } else if (argument.starts_with("-")) {
            return Faulty(result, TFault::UnknownOption, argument);
        } else {
            return Faulty(result, TFault::Argument, argument);
        }
    }
    if (help)
        result.Action = TCommandLine::TAction::Help;
    else if (version)
        result.Action = TCommandLine::TAction::Version;
    return result;
}

QString UsageText()
{
    return TranslatedText(Context, QT_TRANSLATE_NOOP("CommandLine",
        "Использование: skitters [--help] [--version] [--language en|ru] [--all-screens]\n"
        "Давите насекомых, которые ползают по снимку вашего рабочего стола.\n"
        "\n"
        "  -h, --help        показать эту справку и выйти\n"
        "  --version         показать версию и выйти\n"
        "  --language en|ru  играть по-английски или по-русски (без выбора по-русски)\n"
        "  --all-screens     играть на всех мониторах сразу (без выбора на мониторе начального окна)\n"
        "\n"
        "Игра читает и пишет свои файлы в рабочем каталоге.\n"
        "SKITTERS_SEED=N повторяет игру, которую задаёт число N.\n"));
}

QString FaultText(const TCommandLine& commandLine)
{
    using TFault = TCommandLine::TFault;
    const QString culprit = QString::fromStdString(commandLine.Culprit);
    switch (commandLine.Fault) {
    case TFault::UnknownOption:
        return TranslatedText(Context, QT_TRANSLATE_NOOP("CommandLine", "skitters: неизвестный параметр «%1»")).arg(culprit);
    case TFault::MissingValue:
        return TranslatedText(Context, QT_TRANSLATE_NOOP("CommandLine", "skitters: у параметра «%1» нет значения")).arg(culprit);
    case TFault::UnknownLanguage:
        return TranslatedText(Context, QT_TRANSLATE_NOOP("CommandLine", "skitters: неизвестный язык «%1» (есть en и ru)"))
            .arg(culprit);
    case TFault::Argument:
        return TranslatedText(Context, QT_TRANSLATE_NOOP("CommandLine", "skitters: лишний аргумент «%1»")).arg(culprit);
    // Listed in place of a default, so that a compiler can warn when a new fault has no text; the
    // result is then an empty string.
    case TFault::None:
        break;
    }
    return {};
}
