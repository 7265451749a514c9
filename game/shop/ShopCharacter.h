// The character shop. Its run flag tells the lobby that the shop was just closed.
#pragma once

#include "engine/scene/Component.h"

class ShopCharacter : public engine::Component {
public:
    // 1: the character shop has just been closed.
    static inline int flagcheck = 0;
};
