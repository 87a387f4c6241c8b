// The language the game speaks: Russian, as the game was written, unless the player chose English.
// Set once at start, before any window is made; read by whatever shows words (texts, the pictures
// that carry words, the help).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TLanguage { Russian, English };

TLanguage CurrentLanguage();
void SetCurrentLanguage(TLanguage language);

// "ru" and "en"; nothing for any other code.
std::optional<TLanguage> LanguageByCode(std::string_view code);
const char* LanguageCode(TLanguage language);

// The file of a language's own words beside a data file: the name itself in Russian, the game's
// first language, else the name with "_<code>" before its extension ("skithelp_en.hlp").
std::string LanguageFile(std::string_view name, TLanguage language);
