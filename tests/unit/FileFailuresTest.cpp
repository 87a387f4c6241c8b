// The files the game writes ("gameres.sav", "skitter.cfg", "screen.bmp") under a full disk, a
// read-only folder and a file size limit (what a disk quota does): every failed write raises an
// error that names the file, and what was on disk before is still there, whole.
//
// The full disk and, for root, the read-only folder are a 64 KiB tmpfs mounted for the test (root
// only; skipped otherwise). Without root the read-only folder is a folder and files without write
// permission. The size limit (RLIMIT_FSIZE) works for everyone.
#include "HallOfFameFixture.h"
#include "MenuFixture.h"

#include "AboutGame.h"
#include "CheckedFile.h"
#include "Cp1251.h"
#include "DirectDrawSurface.h"
#include "ErrorBox.h"
#include "GameField.h"
#include "GameHost.h"
#include "Main.h"
#include "Saver.h"
#include "ScorePanel.h"
#include "SoundOpt.h"
#include "Start.h"
#include "Statist.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TCondition { FullDisk, ReadOnlyFolder, SizeLimit };

const char* NameOf(TCondition condition)
{
    switch (condition) {
    case TCondition::FullDisk: return "FullDisk";
    case TCondition::ReadOnlyFolder: return "ReadOnlyFolder";
    default: return "SizeLimit";
    }
}

std::string ConditionName(const testing::TestParamInfo<TCondition>& info)
{
    return NameOf(info.param);
}

// For the test listing and the failure messages.
void PrintTo(TCondition condition, std::ostream* out)
{
    *out << NameOf(condition);
}

std::vector<uint8_t> Records(int count, int32_t firstScore = 100)
{
    std::vector<uint8_t> bytes;
    for (int k = 0; k < count; ++k) {
        const THeroRecord record{"Hero " + std::to_string(k), firstScore + k};
        const auto encoded = record.Encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes;
}

// The play folder on a disk of its own while the test lives.
class FileFailuresTest : public testing::TestWithParam<TCondition> {
protected:
    QTemporaryDir Outer;
    QString OldDir;
    std::string Disk;
    bool Mounted = false;
    bool LimitSet = false;
    rlimit OldLimit{};
    std::vector<QString> Boxes;

    void SetUp() override
    {
        ASSERT_TRUE(Outer.isValid());
        Disk = Outer.path().toStdString() + "/disk";
        ASSERT_EQ(::mkdir(Disk.c_str(), 0700), 0);
        if (::geteuid() == 0)
            Mounted = ::mount("tmpfs", Disk.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
        OldDir = QDir::currentPath();
        ASSERT_EQ(::chdir(Disk.c_str()), 0);
        SetErrorBoxObserver([this](const QString& text) { Boxes.push_back(text); });
    }

    void TearDown() override
    {
        LiftLimit();
        SetErrorBoxObserver({});
        QDir::setCurrent(OldDir);
        if (Mounted)
            ::umount2(Disk.c_str(), MNT_DETACH);
        else
            std::filesystem::permissions(Disk, std::filesystem::perms::owner_all);
    }

    // Puts the condition of this test in place; skips the test where this machine cannot make it.
    // `room` is what the size limit leaves: the largest size a file may reach.
    void Apply(off_t room)
    {
        switch (GetParam()) {
        case TCondition::FullDisk: FillDisk(); break;
        case TCondition::ReadOnlyFolder: MakeReadOnly(); break;
        case TCondition::SizeLimit: LimitFileSize(room); break;
        }
    }

    void FillDisk()
    {
        if (!Mounted)
            GTEST_SKIP() << "a full disk needs root to mount a small tmpfs";
        const int fd = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> page(4096, 'x');
        for (size_t chunk : {page.size(), size_t{1}})
            while (::write(fd, page.data(), chunk) > 0) {
            }
        ASSERT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    void MakeReadOnly()
    {
        if (Mounted) {
            ASSERT_EQ(::mount("tmpfs", Disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
                << std::strerror(errno);
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read);
        std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (::access(".", W_OK) == 0)
            GTEST_SKIP() << "file permissions do not bind for this user";
    }

    void LimitFileSize(off_t room)
    {
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &OldLimit), 0);
        // Writing past the limit raises SIGXFSZ, which would end the test program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(room), OldLimit.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        LimitSet = true;
    }

    void LiftLimit()
    {
        if (LimitSet)
            ::setrlimit(RLIMIT_FSIZE, &OldLimit);
        LimitSet = false;
    }

    // Runs a save and returns the text of the error it raised, "" when it raised none; an error
    // must name the file.
    std::string Failure(const std::function<void()>& save, const char* fileName)
    {
        std::string text;
        try {
            save();
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.FileName(), fileName);
            text = error.what();
        } catch (const std::exception& error) {
            text = error.what();
        }
        LiftLimit();
        if (!text.empty()) {
            EXPECT_NE(text.find(fileName), std::string::npos) << text;
        }
        return text;
    }
};

// The hall of fame: the name entry on the play folder's "gameres.sav".
class HallOfFameFailuresTest : public FileFailuresTest {
protected:
    std::unique_ptr<THallOfFameWindows> Windows;

    void SetUp() override
    {
        FileFailuresTest::SetUp();
        Windows = std::make_unique<THallOfFameWindows>();
    }
    void TearDown() override
    {
        Windows.reset();
        FileFailuresTest::TearDown();
    }

    std::string Save(const std::string& name, int32_t score)
    {
        FormHero->Edit1->setText(QString::fromStdString(name));
        Windows->Panel.Score = score;
        FormHero->show();
        return Failure([] { FormHero->SaveResult(); }, HeroFileName);
    }
};

TEST_P(HallOfFameFailuresTest, AFailedAppendRaisesAndLeavesEveryRecordAsItWas)
{
    // 37 records end 100 bytes short of a page: the new record needs a page of its own.
    const std::vector<uint8_t> before = Records(37);
    WriteBytes(HeroFileName, before);
    Apply(static_cast<off_t>(before.size() + 50));
    if (IsSkipped())
        return;
    const int listed = FormStatist->ListBox1->count();

    const std::string error = Save("Newcomer", 5000);

    EXPECT_FALSE(error.empty()) << "the save had no room and must say so";
    EXPECT_EQ(ReadBytes(HeroFileName), before);
    EXPECT_TRUE(FormHero->isVisible()) << "the name entry stays open after a failed save";
    EXPECT_EQ(FormStatist->ListBox1->count(), listed);
}

TEST_P(HallOfFameFailuresTest, ABetterScoreForAKnownNameIsWrittenWholeOrNotAtAll)
{
    const std::vector<uint8_t> before = Records(37);
    WriteBytes(HeroFileName, before);
    Apply(static_cast<off_t>(before.size()));
    if (IsSkipped())
        return;

    const std::string error = Save("Hero 36", 9999);

    // Rewriting a record in place needs no new room, so only a read-only folder refuses it.
    const std::vector<uint8_t> after = ReadBytes(HeroFileName);
    if (GetParam() == TCondition::ReadOnlyFolder || !error.empty()) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(after, before);
    } else {
        std::vector<uint8_t> expected = before;
        const auto record = THeroRecord{"Hero 36", 9999}.Encode();
        std::copy(record.begin(), record.end(), expected.end() - THeroRecord::Size);
        EXPECT_EQ(after, expected);
    }
}

TEST_P(HallOfFameFailuresTest, TheListNeedsOnlyToReadTheFile)
{
    WriteBytes(HeroFileName, Records(3));
    Apply(0);
    if (IsSkipped())
        return;

    FormStatist->FillList();

    EXPECT_EQ(FormStatist->ListBox1->count(), 3) << "a hall of fame that cannot be written is still shown";
    EXPECT_TRUE(Boxes.empty());
}

TEST_P(HallOfFameFailuresTest, AFailedFirstSaveLeavesNoHalfRecord)
{
    Apply(50);
    if (IsSkipped())
        return;

    const std::string error = Save("First", 120);

    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(HeroFileName).size() % THeroRecord::Size, 0u)
        << "a half record would read as a damaged file at the next showing of the hall of fame";
}

INSTANTIATE_TEST_SUITE_P(GameFiles, HallOfFameFailuresTest,
                         testing::Values(TCondition::FullDisk, TCondition::ReadOnlyFolder, TCondition::SizeLimit),
                         ConditionName);

// The sound settings: "skitter.cfg" written at the program's end and made at the first start.
class SettingsFailuresTest : public FileFailuresTest, protected TMenuWindows {
protected:
    void SetUp() override
    {
        FileFailuresTest::SetUp();
        MakeStartAndGame();
    }
    void TearDown() override
    {
        FreeWindows();
        FileFailuresTest::TearDown();
    }
};

TEST_P(SettingsFailuresTest, AFailedRewriteKeepsTheOldSettings)
{
    const std::vector<uint8_t> before{1, 0};
    WriteBytes(SettingsFileName, before);
    MakeSoundAndAbout();
    ASSERT_TRUE(Boxes.empty());
    Sound->CheckSound->setChecked(false);
    Sound->CheckMusic->setChecked(true);
    // Room for one byte of the two: a rewrite that truncates first is left half-written.
    Apply(1);
    if (IsSkipped())
        return;

    const std::string error = Failure([this] { Sound->WriteSettings(); }, SettingsFileName);

    const std::vector<uint8_t> after = ReadBytes(SettingsFileName);
    if (GetParam() != TCondition::FullDisk || !error.empty()) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(after, before) << "the old settings are lost";
    } else {
        EXPECT_EQ(after, (std::vector<uint8_t>{0, 1}));
    }
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden).filter(SettingsFileName).size(), after.empty() ? 0 : 1)
        << "no leftover beside the settings";
}

TEST_P(SettingsFailuresTest, TheProgramsEndShowsTheErrorAndStillDeletesNothingElse)
{
    WriteBytes(SettingsFileName, {0, 0});
    WriteBytes(HeroFileName, Records(2));
    MakeSoundAndAbout();
    Sound->CheckSound->setChecked(true);
    Apply(1);
    if (IsSkipped())
        return;

    Start->FormClose();
    LiftLimit();

    if (GetParam() != TCondition::FullDisk || !Boxes.empty()) {
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_TRUE(Boxes[0].contains(SettingsFileName)) << Boxes[0].toStdString();
        EXPECT_EQ(ReadBytes(SettingsFileName), (std::vector<uint8_t>{0, 0}));
    }
    EXPECT_EQ(ReadBytes(HeroFileName), Records(2));
    EXPECT_EQ(GameField, nullptr) << "the program still ends";
}

TEST_P(SettingsFailuresTest, AFirstStartThatCannotMakeTheFileShowsTheErrorAndLeavesNoHalfFile)
{
    Apply(1);
    if (IsSkipped())
        return;

    MakeSoundAndAbout();
    LiftLimit();

    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].contains(SettingsFileName)) << Boxes[0].toStdString();
    const std::vector<uint8_t> after = ReadBytes(SettingsFileName);
    EXPECT_TRUE(after.empty() || after.size() == 2) << after.size() << " bytes";
    EXPECT_TRUE(Sound->CheckSound->isChecked());
    EXPECT_TRUE(Sound->CheckMusic->isChecked());
}

INSTANTIATE_TEST_SUITE_P(GameFiles, SettingsFailuresTest,
                         testing::Values(TCondition::FullDisk, TCondition::ReadOnlyFolder, TCondition::SizeLimit),
                         ConditionName);

// "screen.bmp": the capture of the first start, its bitmap bytes put in place for the owner alone
// the way the game window writes them; the windows as above.
class CaptureFailuresTest : public SettingsFailuresTest {};

TEST_P(CaptureFailuresTest, AFailedCaptureSaveNamesTheFileAndTheReason)
{
    TDirectDrawSurface capture;
    capture.SetSize(320, 200);
    capture.Fill(0x336699);
    Apply(1000);
    if (IsSkipped())
        return;

    const std::string error = Failure(
        [&] {
            const QByteArray bitmap = capture.BitmapBytes();
            ReplaceFile("screen.bmp", bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
        },
        "screen.bmp");

    ASSERT_FALSE(error.empty());
    const char* reason = GetParam() == TCondition::FullDisk         ? "No space left on device"
                         : GetParam() == TCondition::SizeLimit      ? "File too large"
                         : ::geteuid() == 0                         ? "Read-only file system"
                                                                    : "Permission denied";
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // No half-written picture is left to fill the disk or to be read back after a blast.
    EXPECT_FALSE(QFileInfo::exists("screen.bmp"));
}

TEST_P(CaptureFailuresTest, AFirstStartWithoutRoomForTheCaptureFailsWithTheErrorAndLeavesAWindow)
{
    WriteBytes(SettingsFileName, {0, 0});
    MakeSoundAndAbout();
    Start->show();
    Apply(1000);
    if (IsSkipped())
        return;

    const std::string error = Failure([this] { Start->Image2Click(); }, "screen.bmp");

    ASSERT_FALSE(error.empty());
    EXPECT_FALSE(GameStarted);
    EXPECT_TRUE(Start->isVisible() || Game->isVisible())
        << "after the error box the player must have a window to go on from";
}

INSTANTIATE_TEST_SUITE_P(GameFiles, CaptureFailuresTest,
                         testing::Values(TCondition::FullDisk, TCondition::ReadOnlyFolder, TCondition::SizeLimit),
                         ConditionName);

} // namespace
