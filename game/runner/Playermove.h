// The runner: the player's character in a level scene. Its run flags (below) are how the level's scripts
// hear of its state and position.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Playermove : public engine::Component {
public:
    // ---- run flags: process-wide, never stored, not reset by a new level unless a setter says so ----
    // 1: alive and under the player's control; 0: dead.
    static inline int gameflag = 1;
    // 1: a revive has been granted and not yet carried out.
    static inline int live = 0;
    // Movement command of the current move step: "LEFT", "RIGHT", "UP", "DOWN" (swipes), "LEFT1",
    // "RIGHT1", "UP1", "DOWN1" (arrow keys), "" for none.
    static inline std::string nocation;
    // 1: a jump or a slide has just started (its sound is due).
    static inline int dangnhay = 0;
    // 1: a lane change has just been commanded (its sound is due).
    static inline int dangsang = 0;
    // "y" while sliding, "n" otherwise.
    static inline std::string slideplayer = "n";
    // 1 while running, 0 after death.
    static inline int runffect = 0;
    // 1: the running sound is to be started on the next move step.
    static inline int daplay = 0;
    // The runner's position, refreshed every move step.
    static inline float getx = 0, gety = 0, getz = 0;
    // The runner's own transform.
    static inline engine::Ref<engine::Transform> tranget;
    // Forward speed at the runner's first activation.
    static inline float speedstart = 0;
    // Coins picked up since the program started.
    static inline int coinplayer = 0;
    // Stars counted since the program started, at most 3.
    static inline int starplayer = 0;
    // 1: the pet must remove itself.
    static inline int xoapet = 0;

    // ---- operations the game states and the level manager call (defined with the runner) ----
    // The move step; once per frame while the in-game state is current.
    void UpdateMove();
    // Poses: "WIN", "IDE2" (idle), "RUN".
    void Winpose();
    void IDEpose();
    void RUNpose();
    // Re-creates the runner's pet; asks the current pet to remove itself.
    void initpetchage();
    void XoaPet();
    // Puts a dead runner back when a revive has been granted (live 1).
    void Reviveplayer();
    // The runner's sounds off, and back on where allowed.
    void tatvolume();
    void batvolume();
};
