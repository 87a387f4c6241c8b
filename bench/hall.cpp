// The hall of fame with a million records: the list shown from the file (read, sorted, put in the
// list box) and a new name saved into it, beside a plain read of the same file's bytes.
#include "BenchMain.h"
#include "HallOfFameWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int64_t Records = 1'000'000;

// A hall of fame of a million names in a folder of its own: scores from a few hundred values,
// so that many are equal, as in a real one.
class THallOfFame {
public:
    THallOfFame()
    {
        if (!FDir.isValid() || !QDir::setCurrent(FDir.path()))
            throw std::runtime_error("no temporary folder");
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(Records) * THeroRecord::Size);
        for (int64_t k = 0; k < Records; ++k) {
            const auto record = THeroRecord{"Hero " + std::to_string(k), static_cast<int32_t>(k * 7919 % 500)}.Encode();
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        FBytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        Restore();
    }

    // The file as made, without the records saved since.
    void Restore() const
    {
        QFile file(HeroFileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(FBytes) != FBytes.size())
            throw std::runtime_error("cannot write the hall of fame");
    }

private:
    QTemporaryDir FDir;
    QByteArray FBytes;
    THallOfFameWindows FWindows;
};

// The reference: the file's bytes read into memory, as the list's read begins.
void BM_ReadTheFile(benchmark::State& state)
{
    const THallOfFame hall;
    for (auto _ : state) {
        QFile file(HeroFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the hall of fame");
        benchmark::DoNotOptimize(file.readAll().size());
    }
}
BENCHMARK(BM_ReadTheFile)->Unit(benchmark::kMillisecond);

void BM_ListAMillion(benchmark::State& state)
{
    const THallOfFame hall;
    for (auto _ : state) {
        FormStatist->FillList();
        benchmark::DoNotOptimize(FormStatist->ListBox1->count());
    }
    if (FormStatist->Listed() != Records)
        state.SkipWithError("not every record is listed");
}
BENCHMARK(BM_ListAMillion)->Unit(benchmark::kMillisecond);

// A name not yet in the file: every record is searched, and the new one appended.
void BM_SaveANewNameAfterAMillion(benchmark::State& state)
{
    const THallOfFame hall;
    FormHero->Edit1->setText("Newcomer");
    for (auto _ : state) {
        state.PauseTiming();
        hall.Restore();
        state.ResumeTiming();
        FormHero->SaveResult();
    }
    QFile file(HeroFileName);
    if (file.size() != (Records + 1) * static_cast<int64_t>(THeroRecord::Size))
        state.SkipWithError("the new record is not saved");
}
BENCHMARK(BM_SaveANewNameAfterAMillion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
