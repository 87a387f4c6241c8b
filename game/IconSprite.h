// The picture sprites drawn over saved boxes of the back surface: the score digits and the banner.
#pragma once

#include "DXImageList.h"
#include "DirectDrawSurface.h"
#include "RepeatedDraw.h"

#include <cstdint>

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
    TRepeatedDraw Drawn;  // a score digit is mostly drawn again as it was
};

class TInfoMessage : public TIconSprite {
public:
    using TIconSprite::TIconSprite;
    uint8_t Alpha = 255;
};
