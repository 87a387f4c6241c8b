// The program's messages in English for the length of a test, for the tests that read the words
// of a message: the Russian texts are the program's own, the English ones come through the same
// translation the player chooses with --language en.
#pragma once

#include "Language.h"
#include "Translation.h"

class TEnglishTexts {
public:
    TEnglishTexts()
    {
        SetCurrentLanguage(TLanguage::English);
        LoadTranslation();
    }
    ~TEnglishTexts()
    {
        SetCurrentLanguage(TLanguage::Russian);
        LoadTranslation();
    }
    TEnglishTexts(const TEnglishTexts&) = delete;
    TEnglishTexts& operator=(const TEnglishTexts&) = delete;
};
