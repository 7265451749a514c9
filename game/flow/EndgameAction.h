// The action of the end-of-level state.
#pragma once

class EndgameAction {
public:
    // 1: the end-game state has been entered and the pet has not yet reacted.
    static inline int end = 0;
};
