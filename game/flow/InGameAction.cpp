/*
 * Runs a level while the machine is in play. Entry starts the music and the runner. Each frame
 * places the camera, moves the runner, then reads two static flags: finish::finishflag for the
 * finish and Playermove::gameflag for the death.
 */
#include "game/flow/InGameAction.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/runner/Playermove.h"
#include "game/track/finish.h"

void InGameAction::OnEnter() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFxSound(SoundManager::GameSound::BGM);
        sound->Chinhamluong();
    }
    Playermove::daplay = 1;
    if (LevelManager* level = gameManager_->CurrentLevelManager()) {
        level->SetPet1();
        level->StartLevel();
        level->SetRunPlayer();
    }
}

void InGameAction::OnUpdate() {
    if (gameManager_->mainCamera) {
        if (finish::finishflag == 2)
            gameManager_->mainCamera->SetupCameraend();
        else
            gameManager_->mainCamera->SetupCamera1();
    }
    LevelManager* level = gameManager_->CurrentLevelManager();
    if (!level) return;
    level->UpdateMovePlayer();
    // Moving the flag from 1 to 2 makes PlayeronFinish run once per finish; from the next frame
    // the branch above picks SetupCameraend.
    if (finish::finishflag == 1) {
        finish::finishflag = 2;
        level->PlayeronFinish();
    }
    if (Playermove::gameflag != 0) {
        deathHandled_ = false;
    } else if (!deathHandled_) {
        // Set before EndGame, so further frames with gameflag at 0 do not report the loss again.
        deathHandled_ = true;
        level->EndGame(LevelResult::Lose);
    }
}

void InGameAction::OnExit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
}
