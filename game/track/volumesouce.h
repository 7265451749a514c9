// The level's effect-sound switch. Its run flag is read by every script that plays an effect.
#pragma once

#include "engine/scene/Component.h"

class volumesouce : public engine::Component {
public:
    // Effect sounds: 1 on, -1 off.
    static inline int volumesound = 1;
};
