// A play field for the weapon tests: the arsenal made by the first tick, the mouse in the middle
// of the screen, no spawning, and insects of the real kinds that stay where a test puts them.
#pragma once

#include "Collections.h"
#include "GameFixture.h"
#include "SpritesData.h"
#include "TestWave.h"

#include <initializer_list>
#include <string>
#include <vector>

// An insect of a real kind that does not wander and whose mask is solid, so that every pixel
// collision test sees all of it.
template <class TKind>
class TStill : public TKind {
public:
    TStill(int32_t x, int32_t y) : TKind(&GameHost->DXSpriteEngine1)
    {
        MoveTo(x, y);
        this->Image->PatternSurface(0).Fill(0x000000);
    }
    void MoveTo(int32_t x, int32_t y)
    {
        this->PosX = x;
        this->PosY = y;
        this->X = x;
        this->Y = y;
    }
    void TickMove(int32_t) override {}
};

class ArsenalFixture : public GameFixture {
protected:
    static constexpr int32_t CentreX = 320;
    static constexpr int32_t CentreY = 240;

    void SetUp() override
    {
        GameFixture::SetUp();
        GameField->MouseX = CentreX;
        GameField->MouseY = CentreY;
        Run();
    }

    // Ticks with the spawn held off, so that only the test's own insects are on the field.
    void Run(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            GameField->MaxInsects = 0;
            Tick();
        }
    }

    // A still insect in a slot of the field, counted as the spawn counts it.
    template <class TKind>
    TStill<TKind>* Place(int32_t x, int32_t y, uint8_t slot = 100)
    {
        auto* insect = new TStill<TKind>(x, y);
        GameField->Insects[slot] = insect;
        ++GameField->InsectCount;
        return insect;
    }

    // A 16 x 16 insect centred on the mouse, under the middle of every weapon.
    template <class TKind>
    TStill<TKind>* PlaceUnderMouse()
    {
        return Place<TKind>(GameField->MouseX - 8, GameField->MouseY - 8);
    }

    // What a digit key does, served by the next tick.
    void Key(uint8_t kind)
    {
        GameField->RequestedKind = kind;
        GameField->SelectRequest = true;
        Run();
    }

    void RightClick()
    {
        GameField->CycleRequest = true;
        Run();
    }

    // A weapon earned and made current by its key.
    void Take(uint8_t kind)
    {
        WeaponOfKind(kind)->Earned = true;
        Key(kind);
    }

    void Click() { GameField->Weapon->StrikeRequest = true; }

    void LoadWaves(std::initializer_list<const char*> names)
    {
        std::vector<TWaveItem> items;
        for (const char* name : names)
            items.push_back({name, false, MakeWave(100)});
        const std::vector<uint8_t> bytes = EncodeWaveCollection(items);
        Host.DXWaveList.LoadFromBytes(bytes.data(), bytes.size());
    }
};
