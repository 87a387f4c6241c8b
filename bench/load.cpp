// Loading "graphic.trk" as the game's first start does: unscrambling and reading the collection
// with the pictures at scale 1 and those of the screen's scale (the argument).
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
QByteArray Archive()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string dir = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(".");
    QFile file(QString::fromStdString(dir.substr(0, dir.rfind('/') + 1) + "graphic.trk"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("graphic.trk is missing beside the benchmark");
    return file.readAll();
}

void BM_LoadPictures(benchmark::State& state)
{
    const QByteArray archive = Archive();
    const auto scale = static_cast<int32_t>(state.range(0));
    TDXImageList list;
    for (auto _ : state) {
        QByteArray bytes = archive;
        Decoder::Decode(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
        list.LoadFromStream(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                            scale);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["file_bytes"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_LoadPictures)->ArgName("scale")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
