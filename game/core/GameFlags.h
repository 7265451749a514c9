// The game flow's run flags that the level's scripts read: raised by the game manager and the end-game
// state, which those scripts do not include. Process-wide, never stored; reset with the game's statics.
#pragma once

class GameFlags {
public:
    // 1 while the game is paused by the settings popup.
    static inline int cobao = 0;
    // 1: the end-game state has been entered and the pet has not yet reacted.
    static inline int end = 0;
};
