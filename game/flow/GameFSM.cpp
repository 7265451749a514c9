/*
 * Builds the game's four states with one action each and turns a GameState value into a change to
 * the matching state. No state is current after construction, so the first ChangeState enters one
 * without an exit pass.
 */
#include "game/flow/GameFSM.h"

#include "game/flow/EndgameAction.h"
#include "game/flow/InGameAction.h"
#include "game/flow/LobbyAction.h"
#include "game/flow/ReviveAction.h"

// The base class is ready first, so AddState can be called here. Members initialise in their
// declared order, states before actions, because each action is given its state's pointer.
GameFSM::GameFSM(GameManager* gameManager)
    : FSM("Game FSM"),
      lobbyGameState_(AddState(static_cast<int>(GameState::LOBBY))),
      inGameState_(AddState(static_cast<int>(GameState::IN_GAME))),
      endGameState_(AddState(static_cast<int>(GameState::END_GAME))),
      reviveGameState_(AddState(static_cast<int>(GameState::REVIVE))),
      lobbyGameAction_(std::make_unique<LobbyAction>(gameManager, lobbyGameState_)),
      inGameAction_(std::make_unique<InGameAction>(gameManager, inGameState_)),
      endGameAction_(std::make_unique<EndgameAction>(gameManager, endGameState_)),
      reviveGameAction_(std::make_unique<ReviveAction>(gameManager, reviveGameState_)) {
    lobbyGameState_->AddAction(lobbyGameAction_.get());
    inGameState_->AddAction(inGameAction_.get());
    endGameState_->AddAction(endGameAction_.get());
    reviveGameState_->AddAction(reviveGameAction_.get());
}

// Defined here, where the action classes are complete, as unique_ptr needs to delete them; the
// header only forward-declares them.
GameFSM::~GameFSM() = default;

void GameFSM::ChangeState(GameState state) {
    switch (state) {
        case GameState::LOBBY:
            ChangeToState(lobbyGameState_);
            break;
        case GameState::REVIVE:
            ChangeToState(reviveGameState_);
            break;
        case GameState::IN_GAME:
            ChangeToState(inGameState_);
            break;
        case GameState::END_GAME:
            ChangeToState(endGameState_);
            break;
    }
}
