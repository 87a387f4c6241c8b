// The score in digit pictures at the top right, and the level it sets.
#pragma once

#include "RepeatedDraw.h"

#include <array>
#include <cstdint>
#include <string>

class TIconSprite;

class TPanelScore {
public:
    TPanelScore() = default;
    ~TPanelScore();
    TPanelScore(const TPanelScore&) = delete;
    TPanelScore& operator=(const TPanelScore&) = delete;

    int32_t Score = 0;
    int32_t DigitCount = 0;
    std::string ScoreText;
    std::array<TIconSprite*, 256> Digits{};  // owned; slots from DigitCount on are empty

    void SetScore(int32_t value);
    int32_t GetScore() const { return Score; }
    // At once unless the tick's own restore says it may wait (RepeatedDraw.h).
    void RestoreBackground(TRestore when = TRestore::Now);
    void SaveBackground();
    void Draw();

private:
    void ApplyLevelTable();
    bool FDrawn = false;  // the digits are on the back surface over their saved boxes
};

// The single score panel; exists from the first tick of the first game.
extern TPanelScore* PanelScore;
