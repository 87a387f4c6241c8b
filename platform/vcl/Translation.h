// The texts of the program in the language it speaks. The texts are written in Russian, the
// game's own language, and need no translation; English comes from the compiled translation
// carried inside the program.
#pragma once

#include "Language.h"

#include <QString>

// Loads the translation of CurrentLanguage() (none for Russian) and, once the application object
// exists, installs it for tr() and QCoreApplication::translate. Called again after the application
// is made; safe to call for every change of language (tests do).
void LoadTranslation();
// The same for a language of its own, the data's language left as it is (a test that reads the
// English words of a message about the Russian data).
void LoadTranslation(TLanguage language);

// A text in the current language, also before the translation is installed in the application
// object (the terminal's texts). The source is marked for lupdate where it is written
// (QT_TRANSLATE_NOOP).
QString TranslatedText(const char* context, const char* source);
