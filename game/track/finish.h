// The finish line. Its run flag tells the game states and the runner that the line was crossed.
#pragma once

#include "engine/scene/Component.h"

class finish : public engine::Component {
public:
    // 0: not crossed; 1: just crossed; 2: the crossing has been handled.
    static inline int finishflag = 0;
};
