#include "GameResources.h"

#include "GameField.h"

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

constexpr const char* PictureFile = "graphic.trk";

// Every draw takes pattern 0 and sizes boxes by the pattern size.
void CheckDrawable(const TPictureCollectionItem& item, const std::string& which)
{
    if (item.PatternCount() < 1 || item.PatternWidth() < 1 || item.PatternHeight() < 1)
        throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " has no size");
}

}  // namespace

void CheckGameResources(TDXImageList& pictures, TDXWaveList& waves)
{
    for (const TPictureRun& run : PictureRuns)
        for (int32_t index = run.First; index <= run.Last; ++index) {
            const std::string which = "number " + std::to_string(index);
            if (index >= pictures.Count())
                throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " is missing (the file holds " +
                                         std::to_string(pictures.Count()) + ")");
            CheckDrawable(pictures.Items(index), which);
        }
    for (const char* name : PictureNames) {
        const std::string which = std::string("\"") + name + "\"";
        try {
            CheckDrawable(pictures.Find(name), which);
        } catch (const EPictureNotFound&) {
            throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " is missing");
        }
    }
    for (const char* name : WaveNames)
        try {
            waves.Find(name);
        } catch (const EWaveNotFound&) {
            throw std::runtime_error(std::string("snd.dxw: the sound \"") + name + "\" is missing");
        }
}
