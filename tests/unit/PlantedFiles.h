// What a hostile hand plants under the name of a data file the game reads whole: each must be
// refused at once (no wait on a pipe, no read of an endless device or a huge file) with an error
// that names the file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

enum class TPlanted { Pipe, Folder, EndlessDevice, HugeSparseFile };

struct TPlantedDataCase {
    TPlanted Kind;
    const char* What;
    const char* Told;  // a part of the error
};

inline constexpr TPlantedDataCase kPlantedDataCases[] = {
    {TPlanted::Pipe, "a pipe with no writer", "not a regular file"},
    {TPlanted::Folder, "a folder", "not a regular file"},
    {TPlanted::EndlessDevice, "a link to /dev/zero", "not a regular file"},
    {TPlanted::HugeSparseFile, "a 20 GB sparse file", "larger than"},
};

// Puts the thing in place of whatever the name stood for.
inline void Plant(const std::string& path, TPlanted kind)
{
    std::filesystem::remove_all(path);
    switch (kind) {
    case TPlanted::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case TPlanted::Folder:
        ASSERT_TRUE(std::filesystem::create_directory(path));
        break;
    case TPlanted::EndlessDevice:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case TPlanted::HugeSparseFile: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, int64_t{20} << 30), 0);
        ::close(fd);
        break;
    }
    }
}
