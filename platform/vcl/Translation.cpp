#include "Translation.h"

#include "Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

QTranslator& ProgramTranslator()
{
    static QTranslator translator;
    return translator;
}

bool Loaded = false;

}  // namespace

void LoadTranslation()
{
    QTranslator& translator = ProgramTranslator();
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(&translator);
    Loaded = false;
    if (CurrentLanguage() == TLanguage::Russian)
        return;
    // The translation is built into the program, so it cannot be missing; a failed load would be
    // a broken build, and the game then still speaks, in Russian.
    Loaded = translator.load(QStringLiteral(":/translations/skitters_%1.qm").arg(LanguageCode(CurrentLanguage())));
    if (Loaded && QCoreApplication::instance() != nullptr)
        QCoreApplication::installTranslator(&translator);
}

QString TranslatedText(const char* context, const char* source)
{
    const QString translated = Loaded ? ProgramTranslator().translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
