// The lobby state's action: the runner idles with its pet, lobby music plays, the camera takes its lobby
// placement and the key chest opens when the player holds enough keys.
#pragma once

#include "game/flow/FSM.h"

class GameManager;

class LobbyAction : public Common::FSM::FSMAction {
public:
    LobbyAction(GameManager* gameManager, Common::FSM::FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

    // The key chest opens on entry from this many keys.
    static constexpr int kKeysForChest = 3;

    void OnEnter() override;
    // Refreshes the pet once the character shop has been closed.
    void OnUpdate() override;
    void OnExit() override;

private:
    // Opens the key chest with the end-of-level reward being earned (the last one when the stored
    // index is past the table).
    void ShowChestKey();

    GameManager* gameManager_;
};
