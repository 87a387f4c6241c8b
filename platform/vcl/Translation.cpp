#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The game's own texts, and Qt's (a text field's menu, the buttons of a box).
QTranslator& ProgramTranslator()
{
    static QTranslator translator;
    return translator;
}

QTranslator& QtTranslator()
{
    static QTranslator translator;
    return translator;
}

bool Loaded = false;

}  // namespace

void LoadTranslation()
{
    LoadTranslation(CurrentLanguage());
}

void LoadTranslation(TLanguage language)
{
    QTranslator& program = ProgramTranslator();
    QTranslator& qt = QtTranslator();
    const bool application = QCoreApplication::instance() != nullptr;
    if (application) {
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qt);
    }
    Loaded = false;
    if (language == TLanguage::Russian) {
        // Qt's own texts are English; their Russian comes with the system's Qt translations
        // (qt6-translations-l10n), and without them those few stay English.
        if (application && qt.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        return;
    }
    // The translation is built into the program, so it cannot be missing; a failed load would be
    // a broken build, and the game then still speaks, in Russian.
    Loaded = program.load(QStringLiteral(":/translations/skitters_%1.qm").arg(LanguageCode(language)));
    if (Loaded && application)
        QCoreApplication::installTranslator(&program);
}

QString TranslatedText(const char* context, const char* source)
{
    const QString translated = Loaded ? ProgramTranslator().translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
