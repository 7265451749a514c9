// The game-state machine: the lobby between levels, a level being played, the end-of-level screen and
// the short revive state. Each state carries one action; every change goes through ChangeState.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "game/flow/FSM.h"

class GameManager;
class LobbyAction;
class InGameAction;
class EndgameAction;
class ReviveAction;

// Also the id of each state in the machine.
enum class GameState { LOBBY = 0, REVIVE = 1, IN_GAME = 2, END_GAME = 3 };

constexpr auto EnumNames(GameState) {
    return std::array{std::pair{GameState::LOBBY, "LOBBY"}, std::pair{GameState::REVIVE, "REVIVE"},
                      std::pair{GameState::IN_GAME, "IN_GAME"}, std::pair{GameState::END_GAME, "END_GAME"}};
}

class GameFSM : public Common::FSM::FSM {
public:
    explicit GameFSM(GameManager* gameManager);
    ~GameFSM() override;

    // Changes to the state of that value (even the current one); a value outside the four does nothing.
    void ChangeState(GameState state);

    Common::FSM::FSMState* inGameState() const { return inGameState_; }

private:
    Common::FSM::FSMState* lobbyGameState_;
    Common::FSM::FSMState* inGameState_;
    Common::FSM::FSMState* endGameState_;
    Common::FSM::FSMState* reviveGameState_;
    std::unique_ptr<LobbyAction> lobbyGameAction_;
    std::unique_ptr<InGameAction> inGameAction_;
    std::unique_ptr<EndgameAction> endGameAction_;
    std::unique_ptr<ReviveAction> reviveGameAction_;
};
