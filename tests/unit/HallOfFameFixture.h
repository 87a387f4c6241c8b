// The hall-of-fame windows in a temporary working directory, with "gameres.sav" fixtures and the
// error boxes recorded instead of shown.
#pragma once

#include "Cp1251.h"
#include "ErrorBox.h"
#include "HallOfFameWindows.h"
#include "Saver.h"
#include "ScorePanel.h"
#include "Statist.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Gives each hall-of-fame test an empty temporary folder as the working directory, so the score
// file named by a relative path is the test's own. SetUp enters the folder before it builds the
// windows, and error box texts collect in Boxes. Tests put bytes down with Records and WriteFile,
// then compare the file through OnDisk with the list box through Lines.
class HallOfFameFixture : public testing::Test {
protected:
    QTemporaryDir Dir;
    QString OldDir;
    std::unique_ptr<THallOfFameWindows> Windows;
    std::vector<QString> Boxes;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        OldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Dir.path()));
        SetErrorBoxObserver([this](const QString& text) { Boxes.push_back(text); });
        Windows = std::make_unique<THallOfFameWindows>();
    }
    void TearDown() override
    {
        // The windows go first, while the observer still catches any box they raise and the
        // temporary folder is still current.
        Windows.reset();
        SetErrorBoxObserver({});
        // Dir deletes its folder only when the fixture is destroyed, so the process has to leave
        // it here.
        QDir::setCurrent(OldDir);
    }
    TPanelScore& Panel() { return Windows->Panel; }

    static std::vector<uint8_t> Records(const std::vector<std::pair<std::string, int32_t>>& records)
    {
        std::vector<uint8_t> bytes;
        for (const auto& [name, score] : records) {
            THeroRecord r{ToCp1251(QString::fromStdString(name)), score};
            const auto encoded = r.Encode();
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        return bytes;
    }
    static void WriteFile(const std::vector<uint8_t>& bytes)
    {
        QFile file(HeroFileName);
        // A failed open ends only this helper; the calling test runs on with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    static std::vector<uint8_t> ReadFile()
    {
        QFile file(HeroFileName);
        // A file that cannot be opened reads as no bytes, the same as an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        return std::vector<uint8_t>(data.begin(), data.end());
    }
    // The records on disk, in file order, with names shown as the player typed them.
    static std::vector<std::pair<std::string, int32_t>> OnDisk()
    {
        const std::vector<uint8_t> bytes = ReadFile();
        std::vector<std::pair<std::string, int32_t>> records;
        // Only whole records count: two records and a few stray bytes give two entries.
        for (size_t k = 0; k + THeroRecord::Size <= bytes.size(); k += THeroRecord::Size) {
            const THeroRecord r = THeroRecord::Decode(bytes.data() + k);
            records.emplace_back(FromCp1251(r.Name).toStdString(), r.Score);
        }
        return records;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < FormStatist->ListBox1->count(); ++i)
            lines.push_back(FormStatist->ListBox1->Line(i).toStdString());
        return lines;
    }
};
