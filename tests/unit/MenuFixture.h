// Helpers for the tests of the menu windows: a temporary working directory holding only the
// files a test puts there, and a catcher for the message boxes a window opens.
#pragma once

#include "AboutGame.h"
#include "GameHost.h"
#include "Language.h"
#include "Main.h"
#include "SoundOpt.h"
#include "Start.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The process works in a fresh directory while this lives.
class TWorkingDir {
public:
    TWorkingDir() : FOld(QDir::currentPath())
    {
        EXPECT_TRUE(FDir.isValid());
        QDir::setCurrent(FDir.path());
    }
    ~TWorkingDir() { QDir::setCurrent(FOld); }
    TWorkingDir(const TWorkingDir&) = delete;
    TWorkingDir& operator=(const TWorkingDir&) = delete;

    // Copies a file the build made (music, help) into the working directory: from SKITTERS_DATA,
    // or else from beside the test program, where the build puts the data.
    static void CopyDataFile(const QString& name)
    {
        const char* data = std::getenv("SKITTERS_DATA");
        const QString folder = data ? QString::fromLocal8Bit(data) : QCoreApplication::applicationDirPath();
        ASSERT_TRUE(QFile::copy(folder + "/" + name, name)) << (folder + "/" + name).toStdString();
    }

private:
    QString FOld;
    QTemporaryDir FDir;
};

inline void WriteBytes(const char* name, const std::vector<uint8_t>& bytes)
{
    QFile file(QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The bytes of the file; empty when it does not exist.
inline std::vector<uint8_t> ReadBytes(const char* name)
{
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The game speaks a language while this lives, and Russian again after.
class TLanguageScope {
public:
    explicit TLanguageScope(TLanguage language) { SetCurrentLanguage(language); }
    ~TLanguageScope() { SetCurrentLanguage(TLanguage::Russian); }
    TLanguageScope(const TLanguageScope&) = delete;
    TLanguageScope& operator=(const TLanguageScope&) = delete;
};

// Closes every modal message box as soon as it runs and keeps its text.
class TBoxCatcher {
public:
    TBoxCatcher()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        FTimer.start(5);
    }
    QStringList Texts;

private:
    QTimer FTimer;
};

// The program's windows in the order it makes them: the start and the game window first, then,
// once a test has prepared "skitter.cfg", the sound settings and the about window.
class TMenuWindows {
protected:
    std::unique_ptr<TStartForm> Start;
    std::unique_ptr<TMainForm> Game;
    std::unique_ptr<TFormSound> Sound;
    std::unique_ptr<TFormAbout> About;

    void MakeStartAndGame()
    {
        MusicUnavailable = false;
        GameStarted = false;
        Start = std::make_unique<TStartForm>();
        Game = std::make_unique<TMainForm>();
        MainForm = Game.get();
        GameHost = Game.get();
    }
    void MakeSoundAndAbout()
    {
        Sound = std::make_unique<TFormSound>();
        About = std::make_unique<TFormAbout>();
    }
    void FreeWindows()
    {
        Game->ShutDown();
        About.reset();
        Sound.reset();
        GameHost = nullptr;
        MainForm = nullptr;
        Game.reset();
        Start.reset();
        MusicUnavailable = false;
        GameStarted = false;
    }
};
