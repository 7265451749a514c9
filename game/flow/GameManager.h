// The one component of the persistent main scene that runs the game.
#pragma once

#include "engine/scene/Component.h"

class GameManager : public engine::Component {
public:
    // 1 while the game is paused by the settings popup.
    static inline int cobao = 0;
};
