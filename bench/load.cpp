// Loading "graphic.trk" as the game's first start does: unscrambling and reading the collection
// with the pictures at scale 1 and those of the screen's scale (the argument); and what an English
// start adds with "graphic_en.trk".
#include "BenchMain.h"
#include "DXImageList.h"
#include "Decoder.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The data files lie beside the program.
QByteArray Archive(const std::string& name = "graphic.trk")
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string dir = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    QFile file(QString::fromStdString(dir.substr(0, dir.rfind('/') + 1) + name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(name + " is missing beside the benchmark");
    return file.readAll();
}

// Unscrambles a copy of the archive and hands it to load.
template <typename TLoad>
void Unscrambled(const QByteArray& archive, TLoad load)
{
    QByteArray bytes = archive;
    Decoder::Decode(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
    load(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

void BM_LoadPictures(benchmark::State& state)
{
    const QByteArray archive = Archive();
    const auto scale = static_cast<int32_t>(state.range(0));
    TDXImageList list;
    for (auto _ : state) {
        Unscrambled(archive, [&](const uint8_t* data, size_t size) { list.LoadFromStream(data, size, scale); });
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["file_bytes"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_LoadPictures)->ArgName("scale")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// What an English first start adds: its pictures with words put in the places of the Russian ones.
void BM_LoadEnglishPictures(benchmark::State& state)
{
    const QByteArray english = Archive("graphic_en.trk");
    const auto scale = static_cast<int32_t>(state.range(0));
    TDXImageList list;
    Unscrambled(Archive(), [&](const uint8_t* data, size_t size) { list.LoadFromStream(data, size, scale); });
    for (auto _ : state) {
        Unscrambled(english, [&](const uint8_t* data, size_t size) { list.ReplaceFromStream(data, size, scale); });
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["file_bytes"] = static_cast<double>(english.size());
}
BENCHMARK(BM_LoadEnglishPictures)->ArgName("scale")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
