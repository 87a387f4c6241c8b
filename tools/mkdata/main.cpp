// mkdata --out DIR       writes every data file of the game into DIR
// mkdata --sheet FILE    writes a contact sheet of every picture to FILE (PNG), the English ones last
// mkdata --seeds DIR     writes small valid files of every kind the game reads, for the fuzz targets
#include "Decoder.h"
#include "Language.h"
#include "MakeData.h"
#include "Seeds.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Replaces any existing file at path. A failed open or a short write throws with Qt's reason, and
// main turns that into exit status 1.
void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

void WriteAll(const QString& dir)
{
    // QFile doesn't create missing folders, so the directory comes before the first write.
    QDir().mkpath(dir);
    const TPictureSets pictures = MakePictures();
    const auto writeArchive = [&](const std::string& name, const std::vector<TPictureItem>& items) {
        std::vector<uint8_t> archive = EncodePictureCollection(items);
        // Encodes the archive in its own buffer, so it must run after the collection is built and
        // before the bytes are written.
        Decoder::Encode(archive.data(), archive.size());
        WriteBytes(dir + "/" + QString::fromStdString(name), archive);
    };
    writeArchive("graphic.trk", pictures.Pictures);
    writeArchive(LanguageFile("graphic.trk", TLanguage::English), pictures.English);
    // The sound collection is written as built, without the Decoder step that the picture archives
    // get.
    WriteBytes(dir + "/snd.dxw", EncodeWaveCollection(MakeSoundEffects()));
    WriteMusic(dir);
    WriteWindowPictures(dir);
    WriteHelp(dir);
}

int Usage()
{
    std::fprintf(stderr, "usage: mkdata --out DIR | --sheet FILE.png | --seeds DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which chooses its platform plugin when constructed. The final
    // 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt removes its own options from argc
    // and argv.
    if (argc != 3)
        return Usage();
    const QString option = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    try {
        if (option == "--out")
            WriteAll(target);
        else if (option == "--sheet") {
            TPictureSets pictures = MakePictures();
            // Appending to the general set puts the English pictures at the end of the sheet.
            pictures.Pictures.insert(pictures.Pictures.end(), pictures.English.begin(), pictures.English.end());
            if (!MakeContactSheet(pictures.Pictures).save(target, "PNG"))
                throw std::runtime_error("cannot write " + target.toStdString());
        } else if (option == "--seeds")
            WriteSeeds(target);
        else
            return Usage();
    } catch (const std::exception& e) {
        // Failures exit with 1, while wrong arguments exit with 2 through Usage.
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
