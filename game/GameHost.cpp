/*
 * Defines the program-wide values and the host's default construction and sound playback.
 */
#include "GameHost.h"

#include "DirectDrawSurface.h"

TGameHost* GameHost = nullptr;
int32_t FrameCount = 0;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
bool GameStarted = false;
uint8_t FadeHold = 1;

// Desktop refers to the surface FDesktop owns, so FDesktop must stay declared before it.
TGameHost::TGameHost() : FDesktop(std::make_unique<TDirectDrawSurface>()), Desktop(*FDesktop) {}

TGameHost::~TGameHost() = default;

void TGameHost::PlaySound(const std::string& name)
{
    if (SoundOn())
        DXWaveList.Find(name).Play();
}
