// The action of the end-of-level state: stops the run's controls and sounds and opens the win or the
// lose screen.
#pragma once

#include "game/flow/FSM.h"

class GameManager;

class EndgameAction : public Common::FSM::FSMAction {
public:
    EndgameAction(GameManager* gameManager, Common::FSM::FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

    // Coins the win screen offers.
    static constexpr int kWinCoins = 100;

    void OnEnter() override;
    void OnExit() override;

private:
    GameManager* gameManager_;
};
