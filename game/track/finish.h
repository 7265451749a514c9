// The finish line. Its run flag tells the game states and the runner that the line was crossed.
#pragma once

#include "engine/scene/Component.h"

class finish : public engine::Component {
public:
    // 0: not crossed; 1: just crossed; 2: the crossing has been handled.
    static inline int finishflag = 0;

    // The runner entering the line raises the flag from 0 to 1 (and only from 0).
    void OnTriggerEnter(engine::Collider& other) override;
};
