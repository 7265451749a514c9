/*
 * Turns the finished level's result into the closing screen, analytics event and sound on entering
 * the state, and stops the background music on leaving it.
 */
#include "game/flow/EndgameAction.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameFlags.h"
#include "game/flow/GameManager.h"
#include "game/services/Analytics.h"

void EndgameAction::OnEnter() {
    GameFlags::end = 1;
    UiController::SetJoystickMovement(false);
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopFootStep();
    if (gameManager_->uiController) gameManager_->uiController->ActiveTutHand(false);
    if (gameManager_->playerDataManager) gameManager_->playerDataManager->ClearListIdSkin();
    LevelManager* level = gameManager_->CurrentLevelManager();
    // Without a level there is no result to show, so the controls stay off but no screen, event or
    // result sound follows.
    if (!level) return;
    // EndCurrentLevel advances the record only after this pass, so the number logged is that of
    // the level just played.
    const int displayLevel = gameManager_->dataLevel->GetDisplayLevel();
    if (level->Result() == LevelResult::Lose) {
        if (gameManager_->uiController) gameManager_->uiController->OpenUiLose();
        Analytics::LogEndGameLose(displayLevel);
    } else if (level->Result() == LevelResult::Win) {
        if (gameManager_->uiController) gameManager_->uiController->OpenUiWin(kWinCoins);
        Analytics::LogEndGameWin(displayLevel);
    }
    if (sound) sound->PlayFxSound(level->Result());
}

void EndgameAction::OnExit() {
    GameFlags::end = 0;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
}
