#include "GameResources.h"

#include "GameField.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace {

// The pictures the game draws by index, as runs of first .. last: the insects with their frames
// and death pictures, the weapons with their frames and icons, the score digits, the banners,
// the gas cloud and the blast.
struct TPictureRun {
    int32_t First, Last;
};

constexpr TPictureRun PictureRuns[] = {
    {0, 8},     {10, 13},   {15, 32},   {35, 36},   {38, 40},   {42, 44},   {46, 50},   {52, 56},
    {58, 65},   {68, 83},   {85, 93},   {95, 101},  {103, 104}, {106, 112}, {114, 120}, {122, 125},
    {127, 135},
};

// The collision masks of the insects, the weapons and the gas cloud, the bullet hole and the pause
// banner.
constexpr const char* PictureNames[] = {
    "whitefly", "whitejump",    "whiteant",    "whitegbug",    "whitecolor", "whiteskt",   "white66x126", "WhiteTerm",
    "whitehammer", "white206x172", "white62x118", "white46x71", "whitered",   "WhiteGas",   "bullet",      PausePicture,
};

constexpr const char* WaveNames[] = {"TruthPap", "flyterm", "Hammer", "pistol",  "grenade",
                                     "gaz",      "gg",      "SuperExplos", "NewAdd"};

// Every draw takes pattern 0 and sizes boxes by the pattern size.
// A text of the check in the program's language; the source is marked where it is written.
std::string Text(const char* source, const QString& which)
{
    return QCoreApplication::translate("GameResources", source).arg(which).toStdString();
}

void CheckDrawable(const TPictureCollectionItem& item, const QString& which)
{
    if (item.PatternCount() < 1 || item.PatternWidth() < 1 || item.PatternHeight() < 1)
        throw std::runtime_error(Text(QT_TRANSLATE_NOOP("GameResources", "graphic.trk: у картинки %1 нет размера"), which));
}

}  // namespace

void CheckGameResources(TDXImageList& pictures, TDXWaveList& waves)
{
    for (const TPictureRun& run : PictureRuns)
        for (int32_t index = run.First; index <= run.Last; ++index) {
            const QString which = QCoreApplication::translate("GameResources", "номер %1").arg(index);
            if (index >= pictures.Count())
                throw std::runtime_error(
                    QCoreApplication::translate("GameResources", "graphic.trk: картинки %1 нет (картинок в файле: %2)")
                        .arg(which)
                        .arg(pictures.Count())
                        .toStdString());
            CheckDrawable(pictures.Items(index), which);
        }
    for (const char* name : PictureNames) {
        const QString which = QCoreApplication::translate("GameResources", "«%1»").arg(name);
        try {
            CheckDrawable(pictures.Find(name), which);
        } catch (const EPictureNotFound&) {
            throw std::runtime_error(Text(QT_TRANSLATE_NOOP("GameResources", "graphic.trk: картинки %1 нет"), which));
        }
    }
    for (const char* name : WaveNames)
        try {
            waves.Find(name);
        } catch (const EWaveNotFound&) {
            throw std::runtime_error(Text(QT_TRANSLATE_NOOP("GameResources", "snd.dxw: звука «%1» нет"), name));
        }
}
