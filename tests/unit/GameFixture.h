// A headless play field for tests: a host with a small picture collection that has every index
// and name the game uses (solid pictures of fixed sizes), a fixed screen size and a seeded Random.
#pragma once

#include "Catalogue.h"
#include "CheckedFile.h"
#include "DirectDrawSurface.h"
#include "FramePacer.h"
#include "GameField.h"
#include "GameHost.h"
#include "IconSprite.h"
#include "Random.h"
#include "ScorePanel.h"
#include "Weapon.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A host that records the sounds played instead of playing them.
class TRecordingHost : public TGameHost {
public:
    std::vector<std::string> Sounds;
    int MusicPlays = 0;
    int MusicPauses = 0;
    int MessageRounds = 0;
    int VerticalBlanks = 0;
    int64_t FakeNanoseconds = 0;  // only the fade's pacing moves this clock
    TFramePacer FadePacer{[this] { return FakeNanoseconds; }, [this](int64_t ns) { FakeNanoseconds += ns; }};
    bool Sound = true;
    std::function<void()> OnProcessMessages;  // a window event inside the red button's fade

    void PlaySound(const std::string& name) override
    {
        if (Sound)
            Sounds.push_back(name);
    }
    void PlayMusic() override { ++MusicPlays; }
    void PauseMusic() override { ++MusicPauses; }
    void ProcessMessages() override
    {
        ++MessageRounds;
        if (OnProcessMessages)
            OnProcessMessages();
    }
    void WaitForVerticalBlank() override
    {
        ++VerticalBlanks;
        FadePacer.Wait();
    }
    bool SoundOn() const override { return Sound; }
    int CountSound(const std::string& name) const
    {
        int n = 0;
        for (const auto& s : Sounds)
            n += s == name;
        return n;
    }
};

inline QImage SolidPicture(int w, int h, QRgb argb)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

inline QSize MaskSize(const std::string& name)
{
    for (const TMask& mask : AllMasks)
        if (name == mask.Name)
            return QSize(mask.Width, mask.Height);
    return QSize();
}

// Sizes of the fixture's pictures by index: a weapon's frames have its mask's size and its icon
// its icon box (an icon two kinds share, the smaller box), as the game's own do; the insects, the
// panel and the blast have small sizes of the fixture's own; an index not catalogued is 1 x 1.
inline QSize FixturePictureSize(int index)
{
    QSize icon;
    for (const TWeaponData& weapon : WeaponData) {
        if (weapon.Frames.Contains(index))
            return MaskSize(weapon.Mask);
        if (weapon.Icon.Contains(index)) {
            const QSize box(weapon.IconBox.Width, weapon.IconBox.Height);
            icon = icon.isEmpty() ? box : icon.boundedTo(box);
        }
        if (weapon.Banner != 0 && weapon.Banner == index)
            return QSize(100, 20);
    }
    if (!icon.isEmpty())
        return icon;
    for (const TInsectData& insect : InsectData)
        if (insect.Walk.Contains(index) || (insect.Wings != NoWings && insect.Wings.Contains(index)) ||
            insect.Death.Contains(index))
            return QSize(16, 16);
    if (Pictures::Digits.Contains(index) || Pictures::Minus.Contains(index))
        return QSize(10, 14);
    if (Pictures::GasCloud.Contains(index))
        return MaskSize(Masks::Gas.Name);
    if (Pictures::Sight.Contains(index))
        return QSize(SightSize.Width, SightSize.Height);
    if (Pictures::Blast.Contains(index))
        return QSize(40, 40);
    return QSize(1, 1);
}

// The masks at their catalogued sizes; the insects' at the fixture's insect size.
inline const std::map<std::string, QSize>& FixtureMaskSizes()
{
    static const std::map<std::string, QSize> sizes = [] {
        std::map<std::string, QSize> all;
        for (const TMask& mask : AllMasks)
            all[mask.Name] = mask.Width > 0 ? QSize(mask.Width, mask.Height) : QSize(16, 16);
        return all;
    }();
    return sizes;
}

// Leaves a surface as the capture of the desktop that a game start writes: "screen.bmp" in the
// working folder, a bitmap readable by the owner only.
inline void WriteCapture(const TDirectDrawSurface& surface)
{
    const QByteArray bitmap = surface.BitmapBytes();
    ReplaceFile("screen.bmp", bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
}

// The colour of the fixture's desktop picture at (x, y): a pattern that shows any misplaced pixel.
inline uint32_t DesktopColor(int x, int y)
{
    return 0xFF000000u | (static_cast<uint32_t>(x * 7 & 0xFF) << 16) | (static_cast<uint32_t>(y * 5 & 0xFF) << 8) |
           static_cast<uint32_t>((x + y) & 0xFF);
}

class GameFixture : public testing::Test {
protected:
    static constexpr int32_t Width = 640;
    static constexpr int32_t Height = 480;
    static constexpr int32_t PauseWidth = 60;
    static constexpr int32_t PauseHeight = 24;
    static constexpr QRgb PauseColour = qRgb(250, 10, 130);

    TRecordingHost Host;

    void SetUp() override
    {
        GameHost = &Host;
        ScreenWidth = Width;
        ScreenHeight = Height;
        FrameCount = 0;
        RandSeed(12345);
        AddPictures();
        Host.DXDraw.SetSize(Width, Height);
        PaintDesktop();
        GameField = new TGameField;
    }

    void TearDown() override
    {
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
    }

    // The collection: every picture, mask and name the game uses.
    void AddPictures()
    {
        for (int i = 0; i < PictureCount; ++i) {
            const QSize s = FixturePictureSize(i);
            // Opaque, each index its own colour, never white.
            Host.ImageList.Add("", SolidPicture(s.width(), s.height(), qRgb(40 + i, 200 - i, 90)), true, 0xFF00FF);
        }
        for (const auto& [name, size] : FixtureMaskSizes())
            Host.ImageList.Add(name, SolidPicture(size.width(), size.height(), qRgb(255, 255, 255)), true, 0xFFFFFF);
        Host.ImageList.Add(BulletPicture, SolidPicture(5, 5, qRgb(20, 20, 20)), true, 0xFF00FF);
        Host.ImageList.Add(PausePicture, SolidPicture(PauseWidth, PauseHeight, PauseColour), true, 0xFF00FF);
    }

    // The desktop on the back surface and as the capture kept for new games.
    void PaintDesktop()
    {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                Host.DXDraw.Surface.SetPixel(x, y, DesktopColor(x, y));
        Host.Desktop.SetSize(Width, Height);
        Host.Desktop.Draw(0, 0, Host.DXDraw.Surface);
    }

    // One timer tick as the game window makes it.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++FrameCount;
            GameField->RunCycle();
        }
    }

    // Esc in the game window, then the start window's play button: what the game window's close
    // and new game and the start window's own resets do to the field.
    void PlayAgain()
    {
        GameField->PutWeaponAway();
        GameField->NewGame();
    }
};
