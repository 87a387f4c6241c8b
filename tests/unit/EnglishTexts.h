// The program's messages in English for the length of a test, for the tests that read the words
// of a message: the Russian texts are the program's own, the English ones come through the same
// translation the player chooses with --language en. The data stay the Russian ones the test
// made.
#pragma once

#include "Translation.h"

class TEnglishTexts {
public:
    TEnglishTexts() { LoadTranslation(TLanguage::English); }
    ~TEnglishTexts() { LoadTranslation(); }
    TEnglishTexts(const TEnglishTexts&) = delete;
    TEnglishTexts& operator=(const TEnglishTexts&) = delete;
};
