// The eight insect kinds. A kind differs from the others only by the values of its row in the
// kind table; each class hands its row to the common construction.
#pragma once

#include "Insect.h"

class TFly : public TFlying {
public:
    explicit TFly(TDXSpriteEngine* engine);
};

class TGreenFly : public TFlying {
public:
    explicit TGreenFly(TDXSpriteEngine* engine);
};

class TBlueFly : public TFlying {
public:
    explicit TBlueFly(TDXSpriteEngine* engine);
};

class TJumpIns : public TFlying {
public:
    explicit TJumpIns(TDXSpriteEngine* engine);
};

class TAnt : public TSpriteInsect {
public:
    explicit TAnt(TDXSpriteEngine* engine);
};

class TGbug : public TSpriteInsect {
public:
    explicit TGbug(TDXSpriteEngine* engine);
};

class TColorado : public TSpriteInsect {
public:
    explicit TColorado(TDXSpriteEngine* engine);
};

class TCockroach : public TSpriteInsect {
public:
    explicit TCockroach(TDXSpriteEngine* engine);
};
