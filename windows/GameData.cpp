/*
 * Fills the host's collections in a fixed order: pictures, the language's replacements over them,
 * sounds, then a check of the whole. A failure leaves by exception and may leave the collections
 * partly filled.
 */
#include "GameData.h"

#include "Catalogue.h"
#include "CheckedFile.h"
#include "Decoder.h"
#include "GameHost.h"
#include "GameResources.h"
#include "Language.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

void LoadData(TGameHost& host, int32_t scale)
{
    const auto loadPictures = [](const std::string& fileName, const std::function<void(const uint8_t*, size_t)>& load) {
        std::vector<uint8_t> archive = ReadWholeFile(fileName, TLinks::Follow);
        Decoder::Decode(archive.data(), archive.size());
        // Only the parsing is wrapped to add the file's name; errors of the reading above pass
        // unchanged.
        try {
            load(archive.data(), archive.size());
        } catch (const std::exception& error) {
            throw std::runtime_error(fileName + ": " + error.what());
        }
    };
    loadPictures(DataFiles::Pictures, [&](const uint8_t* data, size_t size) { host.ImageList.LoadFromStream(data, size, scale); });
    // The pictures with words come in Russian with the others; another language brings its own.
    if (CurrentLanguage() != TLanguage::Russian)
        loadPictures(LanguageFile(DataFiles::Pictures, CurrentLanguage()),
                     [&](const uint8_t* data, size_t size) { host.ImageList.ReplaceFromStream(data, size, scale); });
    // The sounds are not scrambled, so they skip the Decoder.
    const std::vector<uint8_t> sounds = ReadWholeFile(DataFiles::Sounds, TLinks::Follow);
    try {
        host.DXWaveList.LoadFromBytes(sounds.data(), sounds.size());
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(DataFiles::Sounds) + ": " + error.what());
    }
    // Comes last, so that it sees the pictures after the replacement.
    CheckGameResources(host.ImageList, host.DXWaveList);
}
