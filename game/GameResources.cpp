#include "GameResources.h"

#include "Catalogue.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// A text of the check in the program's language, about a file and an item of it; the source is
// marked where it is written.
std::string Text(const char* source, const char* file, const QString& which)
{
    return QCoreApplication::translate("GameResources", source).arg(QString::fromUtf8(file), which).toStdString();
}

// Every draw takes pattern 0 and sizes boxes by the pattern size.
void CheckDrawable(const TPictureCollectionItem& item, const QString& which)
{
    if (item.PatternCount() < 1 || item.PatternWidth() < 1 || item.PatternHeight() < 1)
        throw std::runtime_error(
            Text(QT_TRANSLATE_NOOP("GameResources", "%1: у картинки %2 нет размера"), DataFiles::Pictures, which));
}

}  // namespace

void CheckGameResources(TDXImageList& pictures, TDXWaveList& waves)
{
    // The pictures drawn by index, the masks and the bullet hole, and every sound effect.
    for (int32_t index = 0; index < PictureCount; ++index) {
        if (std::none_of(std::begin(AllPictures), std::end(AllPictures),
                         [index](const TPictureRange& run) { return run.Contains(index); }))
            continue;
        const QString which = QCoreApplication::translate("GameResources", "номер %1").arg(index);
        if (index >= pictures.Count())
            throw std::runtime_error(
                QCoreApplication::translate("GameResources", "%1: картинки %2 нет (картинок в файле: %3)")
                    .arg(QString::fromUtf8(DataFiles::Pictures), which)
                    .arg(pictures.Count())
                    .toStdString());
        CheckDrawable(pictures.Items(index), which);
    }
    std::vector<const char*> names;
    for (const TMask& mask : AllMasks)
        names.push_back(mask.Name);
    names.insert(names.end(), std::begin(NamedPictures), std::end(NamedPictures));
    for (const char* name : names) {
        const QString which = QCoreApplication::translate("GameResources", "«%1»").arg(name);
        try {
            CheckDrawable(pictures.Find(name), which);
        } catch (const EPictureNotFound&) {
            throw std::runtime_error(
                Text(QT_TRANSLATE_NOOP("GameResources", "%1: картинки %2 нет"), DataFiles::Pictures, which));
        }
    }
    for (const TSound& sound : AllSounds)
        try {
            waves.Find(sound.Name);
        } catch (const EWaveNotFound&) {
            throw std::runtime_error(Text(QT_TRANSLATE_NOOP("GameResources", "%1: звука «%2» нет"), DataFiles::Sounds,
                                          QString::fromUtf8(sound.Name)));
        }
}
