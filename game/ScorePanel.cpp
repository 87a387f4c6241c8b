#include "ScorePanel.h"

#include "Catalogue.h"
#include "DirectDrawSurface.h"
#include "FieldScreens.h"
#include "GameField.h"
#include "GameHost.h"
#include "IconSprite.h"

TPanelScore* PanelScore = nullptr;

namespace {

// The digits' row, this far below the top of the start monitor.
constexpr int32_t DigitTop = 2;

}  // namespace

TIconSprite::TIconSprite(int32_t picture)
    : Images(&GameHost->ImageList)
{
    const TPictureCollectionItem& item = Images->Items(picture);
    Width = item.PatternWidth();
    Height = item.PatternHeight();
    Background.SetSize(Width, Height);
}

TPanelScore::~TPanelScore()
{
    for (TIconSprite*& digit : Digits) {
        delete digit;
        digit = nullptr;
    }
}

void TPanelScore::SetScore(int32_t value)
{
    Score = value;
    ScoreText = std::to_string(value);
    const int32_t n = static_cast<int32_t>(ScoreText.size());
    // A score change that moves the digits before this tick's restore (a gas kill in the addition
    // pass) first paints the old boxes back where they were saved, so no old digit stays behind.
    if (FDrawn && n != DigitCount)
        RestoreBackground();
    for (int32_t i = DigitCount; i < n; ++i)
        Digits[i] = new TIconSprite(Pictures::Digits.First);
    // A digit that goes while its restore waits is painted back first.
    if (n < DigitCount)
        GameHost->DXDraw.Surface.Settle();
    for (int32_t i = n; i < DigitCount; ++i) {
        delete Digits[i];
        Digits[i] = nullptr;
    }
    DigitCount = n;
    const QRect home = HomeScreen();
    for (int32_t i = 0; i < n; ++i) {
        TIconSprite& digit = *Digits[i];
        const char c = ScoreText[i];
        digit.Picture = c == '-' ? Pictures::Minus.First : Pictures::Digits.At(c - '0');
        digit.PosX = home.x() + home.width() - (DigitCount - i) * digit.Width - 20;
        digit.PosY = home.y() + DigitTop;
    }
    ApplyLevelTable();
}

void TPanelScore::ApplyLevelTable()
{
    // LevelPoints at least Threshold: Variety and MaxInsects, 0 = unchanged.
    struct TLevel {
        int32_t Threshold;
        uint8_t Variety;
        uint8_t MaxInsects;
    };
    static constexpr TLevel Levels[] = {
        // Threshold  Variety  MaxInsects
        {800,         8,       7},
        {500,         7,       6},
        {300,         6,       5},
        {200,         5,       0},
        {150,         4,       4},
        {100,         3,       3},
        {50,          2,       2},
        {20,          0,       2},
    };
    for (const TLevel& level : Levels) {
        if (GameField->LevelPoints >= level.Threshold) {
            if (level.Variety != 0)
                GameField->Variety = level.Variety;
            if (level.MaxInsects != 0)
                GameField->MaxInsects = level.MaxInsects;
            return;
        }
    }
}

void TPanelScore::RestoreBackground(TRestore when)
{
    // Until the digits have been drawn there is nothing to paint over: the first restore after
    // creation only arms the panel.
    if (!FDrawn)
        return;
    FDrawn = false;
    for (int32_t i = 0; i < DigitCount; ++i) {
        TIconSprite& digit = *Digits[i];
        digit.Drawn.Restore(GameHost->DXDraw.Surface, QPoint(digit.PosX, digit.PosY), digit.Background, when);
    }
}

void TPanelScore::SaveBackground()
{
    TDirectDrawSurface& back = GameHost->DXDraw.Surface;
    for (int32_t i = 0; i < DigitCount; ++i) {
        TIconSprite& digit = *Digits[i];
        digit.Drawn.Save(back, QPoint(digit.PosX, digit.PosY), digit.Background);
    }
}

void TPanelScore::Draw()
{
    TDirectDrawSurface& back = GameHost->DXDraw.Surface;
    for (int32_t i = 0; i < DigitCount; ++i) {
        TIconSprite& digit = *Digits[i];
        digit.Drawn.StretchDrawAlpha(back, digit.Images->Items(digit.Picture),
                                     QRect(digit.PosX, digit.PosY, digit.Width, digit.Height), 0, 220);
    }
    FDrawn = DigitCount > 0;
}
