// The sprite base of insects, weapons, bullet holes and gas clouds.
#pragma once

#include "DXImageList.h"
#include "DXSprite.h"
#include "DirectDrawSurface.h"

#include <cstdint>
#include <string>

class TMainSprite : public TImageSprite {
public:
    explicit TMainSprite(TDXSpriteEngine* engine) : TImageSprite(engine) {}

    std::string SpriteName;
    int32_t FirstFrame = 0;  // the basic frame range (insects: walking frames)
    int32_t LastFrame = 0;
    int32_t RangeFirst = 0;  // the frame range being played
    int32_t RangeLast = 0;
    int32_t Frame = 0;       // picture index shown now
    TDXImageList* Images = nullptr;
    TDirectDrawSurface Background;  // background-save surface
    int32_t PosX = 0;        // top-left corner of the current frame's box
    int32_t PosY = 0;
    int32_t Heading = 0;     // 256 units a turn; only the low 8 bits count
};
