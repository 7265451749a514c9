// The star pick-up. Its run flag tells the runner's next move step that a star was taken.
#pragma once

#include "engine/scene/Component.h"

class Starplayer : public engine::Component {
public:
    // 1: a star has just been picked up.
    static inline int starcheck = 0;
};
