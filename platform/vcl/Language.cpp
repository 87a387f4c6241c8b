#include "Language.h"

namespace {

TLanguage Current = TLanguage::Russian;

}  // namespace

TLanguage CurrentLanguage()
{
    return Current;
}

void SetCurrentLanguage(TLanguage language)
{
    Current = language;
}

std::optional<TLanguage> LanguageByCode(std::string_view code)
{
    if (code == "ru")
        return TLanguage::Russian;
    if (code == "en")
        return TLanguage::English;
    return std::nullopt;
}

const char* LanguageCode(TLanguage language)
{
    return language == TLanguage::English ? "en" : "ru";
}
