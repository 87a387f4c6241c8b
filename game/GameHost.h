// What the play field needs of the game window: its drawing surface, picture and sound
// collections, sprite engine and the sound and music routines. The game window derives from
// it; tests use it as it is, without any window.
#pragma once

#include "DXDraw.h"
#include "DXImageList.h"
#include "DXSprite.h"
#include "DXWaveList.h"

#include <cstdint>
#include <memory>
#include <string>

class TGameHost {
public:
    TGameHost();
    virtual ~TGameHost();

    TDXDraw DXDraw;
    TDXImageList ImageList;
    TDXSpriteEngine DXSpriteEngine1;
    TDXWaveList DXWaveList;

private:
    std::unique_ptr<TDirectDrawSurface> FDesktop;

public:
    // The desktop as the first start captured it: what a new game and the end of a blast put back
    // on the back surface.
    TDirectDrawSurface& Desktop;

    // Plays one sound effect when sound is on; with sound off nothing is looked up.
    virtual void PlaySound(const std::string& name);
    // Starts or resumes the game music when music is on; without a music output it is silent.
    virtual void PlayMusic() {}
    // Pauses the game music (the red button's blast).
    virtual void PauseMusic() {}
    // Lets pending window events run (the red button's fade).
    virtual void ProcessMessages() {}
    // Holds a flip of the red button's fade until the display shows its next frame, so that the
    // fade lasts as long on every machine.
    virtual void WaitForVerticalBlank() {}
    // The sound settings window's "ЗВУКИ" box.
    virtual bool SoundOn() const { return true; }
};

// The game window; set by the program at start, by tests to a host of their own.
extern TGameHost* GameHost;

// Program-wide values.
extern int32_t FrameCount;    // one more per timer tick
extern int32_t ScreenWidth;   // set by the first start of the game window
extern int32_t ScreenHeight;
extern bool GameStarted;      // the game window has had its first start in this run
extern uint8_t FadeHold;      // flips per grey level of the red button's fade, less one; 1 at start
