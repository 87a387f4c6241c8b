/*
 * Lets fuzz targets run Qt without a screen or sound device and read their input as files in a
 * temporary current directory.
 */
#include "FuzzSupport.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Fuzz {

void StartApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // QApplication keeps references to argc and argv, so they are static and live as long as the
    // program.
    static QApplication application(argc, argv);
}

namespace {

void EnterScratchDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir::setCurrent(dir->path()))
        throw std::runtime_error("cannot make a scratch directory");
}

}  // namespace

void StartWindows(int& errorBoxes)
{
    StartApplication();
    // The counter is captured by reference, so it must outlive the observer.
    SetErrorBoxObserver([&errorBoxes](const QString&) { ++errorBoxes; });
}

void WriteInput(const std::string& name, const uint8_t* data, size_t size)
{
    EnterScratchDir();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    // fclose is checked too, since buffered bytes may fail only when flushed there.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

}  // namespace Fuzz
