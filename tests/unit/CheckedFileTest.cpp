// The checked file: a quiet first open, and every later failure an EInOutError that names the file.
#include "CheckedFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

class CheckedFileTest : public testing::Test {
protected:
    QTemporaryDir Dir;
    std::string PathOf(const char* name) const { return Dir.filePath(QString::fromLatin1(name)).toStdString(); }

    void MakeFile(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Runs the operation and returns the error it raised; fails the test when it raised none.
template <typename Operation>
EInOutError ErrorOf(Operation operation)
{
    try {
        operation();
    } catch (const EInOutError& error) {
        return error;
    }
    ADD_FAILURE() << "no EInOutError raised";
    return EInOutError("", "");
}

void ExpectNames(const EInOutError& error, const std::string& fileName, const std::string& problem)
{
    EXPECT_EQ(error.FileName(), fileName);
    EXPECT_NE(std::string(error.what()).find(fileName), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
}

TEST_F(CheckedFileTest, OpenExistingIsQuietAboutAMissingFile)
{
    TCheckedFile file;
    EXPECT_FALSE(file.OpenExisting(PathOf("missing.cfg")));
    EXPECT_FALSE(file.IsOpen());
    file.Close();
}

TEST_F(CheckedFileTest, OpenExistingIsQuietAboutADirectory)
{
    TCheckedFile file;
    EXPECT_FALSE(file.OpenExisting(Dir.path().toStdString()));
}

TEST_F(CheckedFileTest, RewriteEmptiesTheFileAndKeepsWhatIsWritten)
{
    const std::string path = PathOf("data.bin");
    MakeFile(path, "old contents that must go");
    const std::array<uint8_t, 3> bytes{1, 0, 255};
    {
        TCheckedFile file;
        file.Rewrite(path);
        EXPECT_EQ(file.Size(), 0);
        file.Write(bytes.data(), bytes.size());
        EXPECT_EQ(file.Position(), 3);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    TCheckedFile file;
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_EQ(file.Size(), 3);
    std::array<uint8_t, 3> back{};
    file.Seek(1);
    file.Read(back.data(), 2);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 255);
    file.Seek(0);
    file.Read(back.data(), 1);
    EXPECT_EQ(back[0], 1);
}

TEST_F(CheckedFileTest, ShortReadRaisesNamingTheFile)
{
    const std::string path = PathOf("short.cfg");
    MakeFile(path, "x");
    TCheckedFile file;
    ASSERT_TRUE(file.OpenExisting(path));
    std::array<uint8_t, 2> bytes{};
    ExpectNames(ErrorOf([&] { file.Read(bytes.data(), 2); }), path, "read past the end");
    // The file stays usable after a failed read.
    file.Seek(0);
    file.Read(bytes.data(), 1);
    EXPECT_EQ(bytes[0], 'x');
}

TEST_F(CheckedFileTest, FullDiskRaisesNamingTheFileAndTheError)
{
    TCheckedFile file;
    ASSERT_TRUE(file.OpenExisting("/dev/full"));
    const std::array<uint8_t, 2> bytes{1, 1};
    ExpectNames(ErrorOf([&] { file.Write(bytes.data(), bytes.size()); }), "/dev/full", std::strerror(ENOSPC));
}

TEST_F(CheckedFileTest, RewriteWhereNoFileCanBeMadeRaises)
{
    const std::string inMissingFolder = PathOf("no-such-folder/skitter.cfg");
    ExpectNames(ErrorOf([&] { TCheckedFile().Rewrite(inMissingFolder); }), inMissingFolder, std::strerror(ENOENT));
    const std::string folder = Dir.path().toStdString();
    ExpectNames(ErrorOf([&] { TCheckedFile().Rewrite(folder); }), folder, std::strerror(EISDIR));
}

TEST_F(CheckedFileTest, OperationsOnAFileThatFailedToOpenRaise)
{
    const std::string path = PathOf("missing.sav");
    TCheckedFile file;
    ASSERT_FALSE(file.OpenExisting(path));
    uint8_t byte = 0;
    ExpectNames(ErrorOf([&] { file.Read(&byte, 1); }), path, "not open");
    ExpectNames(ErrorOf([&] { file.Write(&byte, 1); }), path, "not open");
    ExpectNames(ErrorOf([&] { (void)file.Size(); }), path, "not open");
}

} // namespace
