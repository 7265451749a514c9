/*
 * Sets the level up for waiting: entry resets the run's static flags, stands the runner idle,
 * starts the lobby sound, opens the key chest if enough keys are held and sends the camera on its
 * fly-in. Without a registered level the steps on it are skipped and the rest still runs.
 */
#include "game/flow/LobbyAction.h"

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/runner/Playermove.h"
#include "game/shop/ShopCharacter.h"
#include "game/track/touch.h"

void LobbyAction::OnEnter() {
    LevelManager* level = gameManager_->CurrentLevelManager();
    // InGameAction takes 0 as a death, so the flag must be back at 1 before play starts.
    Playermove::gameflag = 1;
    if (level) level->SetPet1();
    touch::flagtouch = 0;
    if (level) level->SetIdlePlayer();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
    if (gameManager_->profile->GetKey() >= kKeysForChest) ShowChestKey();
    if (gameManager_->mainCamera) gameManager_->mainCamera->SetupCamera();
}

void LobbyAction::OnUpdate() {
    if (ShopCharacter::flagcheck != 1) return;
    // Cleared first, so one request gives one refresh.
    ShopCharacter::flagcheck = 0;
    if (LevelManager* level = gameManager_->CurrentLevelManager()) level->SetPet1();
}

void LobbyAction::OnExit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::Lobby);
}

void LobbyAction::ShowChestKey() {
    if (!gameManager_->playerDataManager || !gameManager_->uiController) return;
    const std::vector<RewardEndGame>& rewards = gameManager_->playerDataManager->RewardEndGames();
    if (rewards.empty()) {
        engine::Log::Error("LobbyAction: the end-of-level reward table is empty; no key chest to open");
        return;
    }
    const int count = static_cast<int>(rewards.size());
    int index = gameManager_->playerDataManager->GetCurrentIndexRewardEndGame();
    // With 4 rewards, a stored index of 6 becomes 3 and -1 becomes 0.
    if (index >= count) index = count - 1;
    if (index < 0) {
        engine::Log::Error("LobbyAction: stored \"CurrentRewardEndGame\" is " + std::to_string(index) +
                           "; the first reward is shown");
        index = 0;
    }
    gameManager_->uiController->OpenPopupChestKey(rewards[static_cast<size_t>(index)]);
}
