// The checked file: a quiet first open, and every later failure an EInOutError that names the file.
#include "CheckedFile.h"
#include "EnglishTexts.h"

#include "PlantedFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder, removed again with the fixture, so the fixed file names
// used below cannot meet between tests.
class CheckedFileTest : public testing::Test {
protected:
    const TEnglishTexts English;  // the tests read the words of the errors
    QTemporaryDir Dir;
    // Only joins the names: nothing is made on disk, so tests can also use the path of a file that
    // must be missing.
    std::string PathOf(const char* name) const { return Dir.filePath(QString::fromLatin1(name)).toStdString(); }

    void MakeFile(const std::string& path, const std::string& bytes) const
    {
        // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before the caller goes on. A file already there is emptied first.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Runs the operation and returns the error it raised; fails the test when it raised none.
template <typename Operation>
EInOutError ErrorOf(Operation operation)
{
    // Any other type of exception passes through and fails the test in the framework, so the error
    // returned is the one the checked file raised.
    try {
        operation();
    } catch (const EInOutError& error) {
        return error;
    }
    // This macro records the failure without returning, unlike the ASSERT family, which cannot
    // stand in a function that returns a value. The blank error below lets the caller's own checks
    // run on.
    ADD_FAILURE() << "no EInOutError raised";
    return EInOutError("", "");
}

void ExpectNames(const EInOutError& error, const std::string& fileName, const std::string& problem)
{
    // The name is checked twice: as the field that code reads and inside the message that people
    // read. The problem is looked for as a part of the message, so the words around it may change.
    EXPECT_EQ(error.FileName(), fileName);
    EXPECT_NE(std::string(error.what()).find(fileName), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
}

TEST_F(CheckedFileTest, OpenExistingIsQuietAboutAMissingFile)
{
    TCheckedFile file;
    EXPECT_FALSE(file.OpenExisting(PathOf("missing.cfg")));
    EXPECT_FALSE(file.IsOpen());
    // Closing after an open that found nothing must return without raising.
    file.Close();
}

TEST_F(CheckedFileTest, CreateNewMakesAnEmptyFileAndKeepsWhatIsWritten)
{
    const std::string path = PathOf("data.bin");
    // A zero and a byte over 127 are among the three, so code that treated the data as text or
    // stopped at a zero would lose them.
    const std::array<uint8_t, 3> bytes{1, 0, 255};
    {
        // The block ends the life of the first object, so the checks after it read what reached
        // the disk and nothing kept in memory.
        TCheckedFile file;
        file.CreateNew(path);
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
    // Seek counts from the start of the file: from 1 the two bytes read are 0 and 255, and going
    // back to 0 gives the 1.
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
    // The file holds one byte and two are asked for: a partial read is an error, not a smaller
    // count handed back.
    ExpectNames(ErrorOf([&] { file.Read(bytes.data(), 2); }), path, "read past the end");
    // The file stays usable after a failed read.
    file.Seek(0);
    file.Read(bytes.data(), 1);
    EXPECT_EQ(bytes[0], 'x');
}

TEST_F(CheckedFileTest, FullDiskRaisesNamingTheFileAndTheError)
{
    TCheckedFile file;
    // On Linux this device opens normally but fails each write with ENOSPC, which gives a full
    // disk without filling one. It is not a regular file, so OpenExisting has to accept a
    // character device for this test to work.
    ASSERT_TRUE(file.OpenExisting("/dev/full"));
    const std::array<uint8_t, 2> bytes{1, 1};
    // The error must come out of Write itself: one held back until Close would leave ErrorOf with
    // nothing to catch.
    ExpectNames(ErrorOf([&] { file.Write(bytes.data(), bytes.size()); }), "/dev/full", std::strerror(ENOSPC));
}

TEST_F(CheckedFileTest, CreateNewWhereNoFileCanBeMadeRaises)
{
    const std::string inMissingFolder = PathOf("no-such-folder/skitter.cfg");
    // Two different causes: here the parent folder is missing, while below the name is already
    // taken by a folder. Exclusive creation reports the second as EEXIST, whatever kind of thing
    // holds the name.
    ExpectNames(ErrorOf([&] { TCheckedFile().CreateNew(inMissingFolder); }), inMissingFolder, std::strerror(ENOENT));
    const std::string folder = Dir.path().toStdString();
    ExpectNames(ErrorOf([&] { TCheckedFile().CreateNew(folder); }), folder, std::strerror(EEXIST));
}

TEST_F(CheckedFileTest, OperationsOnAFileThatFailedToOpenRaise)
{
    const std::string path = PathOf("missing.sav");
    TCheckedFile file;
    // The object must remember the name even though the open failed, because the three errors
    // below are expected to carry it.
    ASSERT_FALSE(file.OpenExisting(path));
    uint8_t byte = 0;
    ExpectNames(ErrorOf([&] { file.Read(&byte, 1); }), path, "not open");
    ExpectNames(ErrorOf([&] { file.Write(&byte, 1); }), path, "not open");
    ExpectNames(ErrorOf([&] { (void)file.Size(); }), path, "not open");
}

// What can stand under one of the game's names in a folder that others may write to.
enum class TPlanted { LinkToFile, DanglingLink, Folder, Pipe };

// One row of the parameterised tests. Name also becomes the last part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct TPlantedCase {
    const char* Name;
    TPlanted Planted;
};

// GoogleTest finds this by the argument's type and uses it in its reports. Without it a parameter
// would be shown as raw bytes.
void PrintTo(const TPlantedCase& planted, std::ostream* out)
{
    *out << planted.Name;
}

// Runs each test once for each planted thing. SetUp puts it under Name; Target is where the links
// point, and it exists only in the LinkToFile case, holding Precious.
class PlantedNameTest : public CheckedFileTest, public testing::WithParamInterface<TPlantedCase> {
protected:
    std::string Name, Target;
    const std::string Precious = "the player's own file";

    void SetUp() override
    {
        Name = PathOf("gameres.sav");
        Target = PathOf("elsewhere");
        // A failed ASSERT in here makes the framework skip the test body, so no test runs against
        // a half-made setting. The mode of the linked file is set outright, because the umask
        // shapes the mode of a new file and ExpectUntouched compares it exactly.
        switch (GetParam().Planted) {
        case TPlanted::LinkToFile:
            MakeFile(Target, Precious);
            ::chmod(Target.c_str(), 0644);
            ASSERT_EQ(::symlink(Target.c_str(), Name.c_str()), 0);
            break;
        case TPlanted::DanglingLink: ASSERT_EQ(::symlink(Target.c_str(), Name.c_str()), 0); break;
        case TPlanted::Folder: ASSERT_EQ(::mkdir(Name.c_str(), 0755), 0); break;
        case TPlanted::Pipe: ASSERT_EQ(::mkfifo(Name.c_str(), 0644), 0); break;
        }
    }

    // The planted thing is still there as it was, and nothing was written through it.
    void ExpectUntouched() const
    {
        // lstat describes the link itself where stat would follow it, so a link replaced by a
        // regular file is noticed here.
        struct stat info {};
        ASSERT_EQ(::lstat(Name.c_str(), &info), 0);
        const bool link = GetParam().Planted == TPlanted::LinkToFile || GetParam().Planted == TPlanted::DanglingLink;
        EXPECT_EQ(S_ISLNK(info.st_mode), link);
        if (GetParam().Planted == TPlanted::LinkToFile) {
            std::ifstream in(Target, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Precious);
            ASSERT_EQ(::stat(Target.c_str(), &info), 0);
            // The mask drops the file type bits and leaves the permissions, so a change of mode
            // through the link counts as touching the file too.
            EXPECT_EQ(info.st_mode & 07777, 0644u);
        }
        if (GetParam().Planted == TPlanted::DanglingLink) {
            EXPECT_NE(::access(Target.c_str(), F_OK), 0) << "a file was made where the link points";
        }
    }

    void ExpectRefused(const EInOutError& error) const
    {
        // The error must carry the name the caller gave, also when ReplaceFile works through a
        // temporary file with a name of its own.
        EXPECT_EQ(error.FileName(), Name);
        if (GetParam().Planted == TPlanted::LinkToFile || GetParam().Planted == TPlanted::DanglingLink) {
            EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
        }
        ExpectUntouched();
    }
};

TEST_P(PlantedNameTest, EveryOpenForReadingOrWritingRefusesIt)
{
    // A dangling link is no file to read: it reads as missing, and nothing is made.
    for (const TFileAccess access : {TFileAccess::Read, TFileAccess::ReadWrite}) {
        TCheckedFile file;
        // Two outcomes pass for a dangling link: false, or an error that names the link. Opened
        // starts as true, so only a returned false satisfies the check.
        if (GetParam().Planted == TPlanted::DanglingLink) {
            bool opened = true;
            try {
                opened = file.OpenExisting(Name, access);
            } catch (const EInOutError& error) {
                ExpectRefused(error);
                continue;
            }
            EXPECT_FALSE(opened);
            ExpectUntouched();
            continue;
        }
        // Nobody holds the other end of the pipe, so an ordinary blocking open for reading would
        // hang here instead of failing.
        ExpectRefused(ErrorOf([&] { file.OpenExisting(Name, access); }));
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_P(PlantedNameTest, ANewFileIsNeverMadeThroughIt)
{
    ExpectRefused(ErrorOf([&] { TCheckedFile().CreateNew(Name); }));
    const std::array<uint8_t, 2> bytes{1, 1};
    // Renaming a new file over a link would replace the link and leave its target alone, but that
    // is not enough here: the link itself must survive, with and without a mode given.
    ExpectRefused(ErrorOf([&] { ReplaceFile(Name, bytes.data(), bytes.size()); }));
    ExpectRefused(ErrorOf([&] { ReplaceFile(Name, bytes.data(), bytes.size(), 0600); }));
    // The link and its target make 2; the dangling link or the pipe makes 1; a folder is not
    // listed by these filters, so it makes 0. System brings in pipes and broken links, and Hidden
    // any temporary file whose name starts with a dot.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              GetParam().Planted == TPlanted::LinkToFile ? 2 : GetParam().Planted == TPlanted::Folder ? 0 : 1)
        << "a temporary file was left behind";
}

// The lambda names each instance after its row, so a failure reads as LinkToFile or Pipe instead
// of a number.
INSTANTIATE_TEST_SUITE_P(Names, PlantedNameTest,
                         testing::Values(TPlantedCase{"LinkToFile", TPlanted::LinkToFile},
                                         TPlantedCase{"DanglingLink", TPlanted::DanglingLink},
                                         TPlantedCase{"Folder", TPlanted::Folder},
                                         TPlantedCase{"Pipe", TPlanted::Pipe}),
                         [](const testing::TestParamInfo<TPlantedCase>& info) { return info.param.Name; });

TEST_F(CheckedFileTest, AReplacedFileIsNeverSeenThroughAnOldDescriptor)
{
    const std::string path = PathOf("screen.bmp");
    MakeFile(path, "old picture");
    ::chmod(path.c_str(), 0644);
    // Someone who opened the old, readable file before the game wrote.
    std::ifstream reader(path, std::ios::binary);
    const std::string capture = "the new capture";
    ReplaceFile(path, capture.data(), capture.size(), 0600);

    // The old stream is first read after the replacement. It still gives the old bytes only if the
    // new content went into a separate file that took over the name; writing in place would show
    // the capture here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old picture");
    std::ifstream now(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), {}), capture);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mode passed in wins over the 0644 of the file replaced.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(CheckedFileTest, AReplacementKeepsThePermissionsOfTheFileItReplaces)
{
    const std::string path = PathOf("skitter.cfg");
    MakeFile(path, "xx");
    ::chmod(path.c_str(), 0640);
    // No mode is passed this time, so the 0640 must be copied from the old file. Under the common
    // umask of 022 a plain new file would get 0644 instead.
    const std::array<uint8_t, 2> bytes{0, 1};
    ReplaceFile(path, bytes.data(), bytes.size());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
}

// Root may open any file, but a file the player protected by its mode stays protected.
TEST_F(CheckedFileTest, AFileProtectedByItsModeIsNeitherOpenedNorReplacedThatWay)
{
    // Opening needs the owner's bit for each access asked for, while replacing depends on the
    // write bit alone. So 0200 cannot be opened for reading and writing but can be replaced, and
    // 0444 is the reverse for a reader.
    const struct {
        mode_t Mode;
        TFileAccess Access;
        bool Opens;
        bool Replaced;
    } cases[] = {
        // mode  open as               opens  replaced
        {0644, TFileAccess::ReadWrite, true,  true},
        {0444, TFileAccess::Read,      true,  false},
        {0444, TFileAccess::ReadWrite, false, false},
        {0200, TFileAccess::ReadWrite, false, true},
        {0000, TFileAccess::Read,      false, false},
    };
    const std::string path = PathOf("skitter.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.Mode << " as " << (c.Access == TFileAccess::Read ? "reader" : "writer"));
        ::unlink(path.c_str());
        // The file is made afresh each round, because a mode left by the round before, such as
        // 0444, could keep this from writing to it. It holds two bytes.
        MakeFile(path, "\x01\x01");
        ::chmod(path.c_str(), c.Mode);
        TCheckedFile file;
        if (c.Opens)
            EXPECT_TRUE(file.OpenExisting(path, c.Access));
        else
            ExpectNames(ErrorOf([&] { file.OpenExisting(path, c.Access); }), path, "Permission denied");
        file.Close();
        // Three bytes against the two on disk, so a size of 2 after a refusal shows that the old
        // content is still there.
        const std::array<uint8_t, 3> bytes{0, 0, 0};
        if (c.Replaced) {
            ReplaceFile(path, bytes.data(), bytes.size());
        } else {
            ExpectNames(ErrorOf([&] { ReplaceFile(path, bytes.data(), bytes.size()); }), path, "Permission denied");
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.Mode);
            EXPECT_EQ(info.st_size, 2);
        }
    }
}

TEST_F(CheckedFileTest, AWholeFileIsReadThroughALinkWhenAskedAndRefusedOtherwise)
{
    const std::string path = PathOf("graphic.trk");
    const std::string link = PathOf("link.trk");
    MakeFile(path, "pictures");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    // Follow and Refuse are tried on the same link, so the policy passed in is the only difference
    // between the two results.
    const std::vector<uint8_t> bytes = ReadWholeFile(link, TLinks::Follow);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "pictures");
    ExpectNames(ErrorOf([&] { ReadWholeFile(link, TLinks::Refuse); }), link, "symbolic link");
    // A link to a folder on the way.
    const std::string folderLink = PathOf("folder");
    // The link leads back to the temporary folder itself, so the path through it reaches the same
    // real file. Only a check of the folders on the way, not just of the last name, can refuse it.
    ASSERT_EQ(::symlink(Dir.path().toStdString().c_str(), folderLink.c_str()), 0);
    ExpectNames(ErrorOf([&] { ReadWholeFile(folderLink + "/graphic.trk", TLinks::Refuse); }),
                folderLink + "/graphic.trk", "symbolic link");
    EXPECT_EQ(ReadWholeFile(path, TLinks::Refuse).size(), 8u);
    ExpectNames(ErrorOf([&] { ReadWholeFile(PathOf("missing"), TLinks::Follow); }), PathOf("missing"),
                "No such file");
    // The content is 8 bytes long and the limit 7, one byte too few.
    ExpectNames(ErrorOf([&] { ReadWholeFile(path, TLinks::Follow, 7); }), path, "larger than");
}

TEST_F(CheckedFileTest, AnythingButARegularFileOfSensibleSizeIsRefusedAtOnce)
{
    const std::string path = PathOf("snd.dxw");
    for (const TPlantedDataCase& c : kPlantedDataCases) {
        SCOPED_TRACE(c.What);
        Plant(path, c.Kind);
        // Links are followed here, so what gets refused is the kind or size of the file itself.
        // Told holds the words the message must contain.
        ExpectNames(ErrorOf([&] { ReadWholeFile(path, TLinks::Follow); }), path, c.Told);
    }
}

TEST_F(CheckedFileTest, OnlyTheFileWrittenIsRemoved)
{
    const std::string path = PathOf("screen.bmp");
    const std::string bytes = "capture";
    // The identity returned stands for the file just written, not for its name, and it is what
    // RemoveIfSame compares with.
    const TFileIdentity written = ReplaceFile(path, bytes.data(), bytes.size(), 0600);
    // The name now stands for another file (the player's own picture).
    ASSERT_EQ(::unlink(path.c_str()), 0);
    MakeFile(path, "the player's picture");
    // A file system may give the new file the inode number just freed, so that number alone might
    // not tell the two apart. A mismatch must leave the file and raise nothing.
    RemoveIfSame(path, written);
    EXPECT_EQ(::access(path.c_str(), F_OK), 0) << "the player's file was removed";

    // The second replacement makes another file, so it needs its own identity; the first one no
    // longer matches.
    const TFileIdentity again = ReplaceFile(path, bytes.data(), bytes.size(), 0600);
    RemoveIfSame(path, again);
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "the capture is still there";
}

} // namespace
