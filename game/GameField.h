// The play field: the insect and addition slots, the current weapon, the level and the input
// requests, and the tick cycle that restores, spawns, switches, moves, saves, draws and flips.
#pragma once

#include "Catalogue.h"
#include "DirectDrawSurface.h"
#include "GameHost.h"
#include "RepeatedDraw.h"

#include <QPoint>

#include <array>
#include <cstdint>

class TSpriteInsect;
class TAdditionSprite;
class TWeapon;
class TInfoMessage;

class TGameField {
public:
    TGameField();
    ~TGameField();
    TGameField(const TGameField&) = delete;
    TGameField& operator=(const TGameField&) = delete;

    uint8_t CurrentKind = 0;
    uint8_t RequestedKind = 0;
    int32_t LevelPoints = 0;
    bool ReloadBackground = false;
    bool AnnouncePending = false;
    int32_t PauseTicks = 0;
    bool BlastDone = false;
    bool CycleRequest = false;
    bool SelectRequest = false;
    bool MouseDown = false;
    bool ShowWeaponIcon = false;
    bool SkipWeaponRestore = false;
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    TInfoMessage* Message = nullptr;          // owned
    std::array<TSpriteInsect*, 256> Insects{};      // owned
    std::array<TAdditionSprite*, 256> Additions{};  // owned
    uint8_t InsectCount = 0;
    uint8_t AdditionCount = 0;
    uint8_t MaxInsects = 0;
    uint8_t FreeInsectSlot = 0;
    uint8_t FreeAdditionSlot = 0;
    uint8_t Variety = 0;
    TWeapon* Weapon = nullptr;

    // The red button's fade lets window events run inside a tick; a program end asked for then
    // stops the fade and waits until the tick is over.
    bool ShutDownRequested = false;
    // The play stands still between two ticks, under the pause banner; no tick runs meanwhile.
    bool Paused = false;

    void RunCycle();
    void SpawnInsect();
    void RedButtonBlast();
    void ResetLevel();
    void ClearField();
    // A new game on the field of the last one: its insects killed, the level, the score and the
    // arsenal back at the start, the newspaper in hand. The first tick after it paints no stale
    // weapon box back and plays over the clean desktop.
    void NewGame();
    // The game window closes: the weapon's box is painted back (before the first tick this makes
    // the arsenal) and the weapon waits off the screen until the mouse comes back.
    void PutWeaponAway();
    // At once unless the tick's own restore says it may wait (RepeatedDraw.h).
    void RestoreWeaponBackground(TRestore when = TRestore::Now);
    void RestoreInsectBackground(TSpriteInsect* insect);
    void RestoreAdditionBackground(TAdditionSprite* addition);
    void SaveWeaponBackgrounds();
    void DrawWeapon();
    void DrawFrame();
    // The pause between two ticks: the banner over the field, the looping effects stopped and
    // every count and timer of the play kept; the resume takes the banner away and leaves the
    // back surface as the last tick drew it.
    void Pause();
    void Resume();

    // The arsenal's operations on the field.
    void CreateWeapon(uint8_t kind);
    void SwitchWeapon(bool cycle);
    void SelectWeapon(uint8_t kind);
    void SelectWeapon(TWeaponKind kind) { SelectWeapon(KindNumber(kind)); }
    void CreditWeapons(int32_t amount);
    void Announce(uint8_t kind);

private:
    void InsectPass();
    void AdditionPass();
    void RestoreIconArea();
    void CancelStrikes();
    void RestoreBanner();
    void ReloadDesktop();
    void ReorderSlots();
    void SaveBoxes();
    void DrawInsects();
    void DrawAdditions();
    void DrawBanner();
    void GreyFade();

    TDirectDrawSurface FPauseBackground;  // the back surface under the pause banner
    QPoint FPauseCorner;
    bool FFading = false;             // the red button's fade runs (and lets window events run)
    bool FNewGameDuringFade = false;  // a new game began in it: the blast ends there
    // The weapon and its icon, mostly drawn again onto what they left the tick before, over their
    // backgrounds.
    TRepeatedDraw FWeaponDraw;
    TRepeatedDraw FIconDraw;
};

// The single play field; created when the game window is first shown.
extern TGameField* GameField;

// Copies the back surface under a box of the back surface into the box's own surface.
void SaveBox(TDirectDrawSurface& box, QPoint corner);

// The background box of a picture of pattern size (pw, ph) inside a box of size s: the 32-bit
// difference s - pw taken unsigned and halved.
inline int32_t HalfOf(int32_t s, int32_t p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(s - p) >> 1);
}
