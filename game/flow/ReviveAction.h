// The revive state's action: puts the runner back, which at once returns the machine to play.
#pragma once

#include "game/flow/FSM.h"

class GameManager;

class ReviveAction : public Common::FSM::FSMAction {
public:
    ReviveAction(GameManager* gameManager, Common::FSM::FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

    void OnEnter() override;
    void OnExit() override;

private:
    GameManager* gameManager_;
};
