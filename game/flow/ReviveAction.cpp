/*
 * Entry hands the revive to the registered level manager, if any; leaving starts the BGM sound
 * again.
 */
#include "game/flow/ReviveAction.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"

void ReviveAction::OnEnter() {
    if (LevelManager* level = gameManager_->CurrentLevelManager()) level->Revive();
}

void ReviveAction::OnExit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
}
