/*
 * Walks the catalogue's tables against the loaded collections and throws at the first entry that
 * fails. Pictures drawn by index come first, then those looked up by name, then sounds, so a
 * missing sound is reported only once the pictures pass. Both picture passes share one size check.
 */
#include "GameResources.h"

#include "Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* PictureFile = DataFiles::Pictures;

// Every draw takes pattern 0 and sizes boxes by the pattern size.
void CheckDrawable(const TPictureCollectionItem& item, const std::string& which)
{
    if (item.PatternCount() < 1 || item.PatternWidth() < 1 || item.PatternHeight() < 1)
        throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " has no size");
}

}  // namespace

void CheckGameResources(TDXImageList& pictures, TDXWaveList& waves)
{
    // The pictures drawn by index, the masks and the bullet hole, and every sound effect.
    for (int32_t index = 0; index < PictureCount; ++index) {
        // An index in no run of AllPictures is skipped, so the file may lack it or hold it empty.
        if (std::none_of(std::begin(AllPictures), std::end(AllPictures),
                         [index](const TPictureRange& run) { return run.Contains(index); }))
            continue;
        const std::string which = "number " + std::to_string(index);
        // Tested before Items is called: with a Count of 40, index 39 is still looked up and 40
        // throws.
        if (index >= pictures.Count())
            throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " is missing (the file holds " +
                                     std::to_string(pictures.Count()) + ")");
        CheckDrawable(pictures.Items(index), which);
    }
    std::vector<const char*> names;
    for (const TMask& mask : AllMasks)
        names.push_back(mask.Name);
    names.insert(names.end(), std::begin(NamedPictures), std::end(NamedPictures));
    for (const char* name : names) {
        const std::string which = std::string("\"") + name + "\"";
        try {
            // The no-size error is not an EPictureNotFound, so it passes the catch with its own
            // text.
            CheckDrawable(pictures.Find(name), which);
        } catch (const EPictureNotFound&) {
            throw std::runtime_error(std::string(PictureFile) + ": the picture " + which + " is missing");
        }
    }
    for (const TSound& sound : AllSounds)
        try {
            // Only the throw matters; the sound found is not used.
            waves.Find(sound.Name);
        } catch (const EWaveNotFound&) {
            throw std::runtime_error(std::string(DataFiles::Sounds) + ": the sound \"" + sound.Name + "\" is missing");
        }
}
