// The program's command line: its own options, and the few of Qt's that a desktop passes on.
#pragma once

#include "Language.h"

#include <QString>

#include <string>

struct TCommandLine {
    enum class TAction { Play, Help, Version, Fault };
    // What is wrong with a faulty command line.
    enum class TFault { None, UnknownOption, MissingValue, UnknownLanguage, Argument };

    TAction Action = TAction::Play;
    TLanguage Language = TLanguage::Russian;
    TFault Fault = TFault::None;
    std::string Culprit;   // the argument at fault
    std::string Platform;  // Qt's -platform, when given
    bool AllScreens = false;  // the game covers every monitor, not only the start window's
};

// Reads the arguments after the program's name. A fault wins over --help and --version (as GNU
// programs do), --help over --version; the last --language counts.
TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The texts for the terminal, in the current language.
QString UsageText();
QString FaultText(const TCommandLine& commandLine);  // one line, without its end
