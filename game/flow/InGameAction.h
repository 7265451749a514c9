// The in-game state's action: starts the run, then each frame moves the camera and the runner and turns
// the finish and the runner's death into the end of the level.
#pragma once

#include "game/flow/FSM.h"

class GameManager;

class InGameAction : public Common::FSM::FSMAction {
public:
    InGameAction(GameManager* gameManager, Common::FSM::FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    GameManager* gameManager_;
    // The death seen is already ending the level; re-armed once the runner is alive again.
    bool deathHandled_ = false;
};
