// The score in digit pictures at the top right, the level it sets, and the fading weapon banner.
#pragma once

#include "DirectDrawSurface.h"
#include "DXImageList.h"

#include <array>
#include <cstdint>
#include <string>

// One picture drawn straight onto the back surface: a score digit, or (as TInfoMessage) the banner.
class TIconSprite {
public:
    explicit TIconSprite(int32_t picture);
    virtual ~TIconSprite() = default;

    int32_t PosX = 0;
    int32_t PosY = 2;
    TDirectDrawSurface Background;
    bool BackgroundSaved = false;
    TDXImageList* Images = nullptr;
    int32_t Width = 0;   // of the picture named at creation
    int32_t Height = 0;
    int32_t Picture = 0; // the picture drawn, stretched into Width x Height
};

class TInfoMessage : public TIconSprite {
public:
    using TIconSprite::TIconSprite;
    uint8_t Alpha = 255;
};

class TPanelScore {
public:
    TPanelScore() = default;
    ~TPanelScore();
    TPanelScore(const TPanelScore&) = delete;
    TPanelScore& operator=(const TPanelScore&) = delete;

    int32_t Score = 0;
    int32_t DigitCount = 0;
    std::string ScoreText;
    bool BackgroundSaved = false;
    std::array<TIconSprite*, 256> Digits{};  // owned; slots from DigitCount on are empty
    bool RightAligned = true;

    void SetScore(int32_t value);
    int32_t GetScore() const { return Score; }
    void RestoreBackground();
    void SaveBackground();
    void Draw();

private:
    void ApplyLevelTable();
    bool FDrawn = false;  // the digits are on the back surface over their saved boxes
};

// The single score panel; exists from the first tick of the first game.
extern TPanelScore* PanelScore;

// Picture indexes of the panel.
inline constexpr int32_t FirstDigitPicture = 16;
inline constexpr int32_t MinusPicture = 26;
