/*
 * Keeps the current language in one process-wide variable and maps languages to codes and file
 * names; LanguageFile goes by its argument, not by that variable.
 */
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

std::string LanguageFile(std::string_view name, TLanguage language)
{
    if (language == TLanguage::Russian)
        return std::string(name);
    // The last dot counts: "a.b.hlp" gives "a.b_en.hlp" in English, and a name without one,
    // "help", gives "help_en".
    const size_t dot = name.rfind('.');
    const size_t stem = dot == std::string_view::npos ? name.size() : dot;
    return std::string(name.substr(0, stem)) + "_" + LanguageCode(language) + std::string(name.substr(stem));
}
