/*
 * Carries reports and orders between the level scene and the game that plays it. On start it sets
 * up track sleeping around the runner and announces itself to the host; move steps and pose, pet
 * and sound requests then go through one checked lookup of the runner. A finish becomes a win
 * after a one-second wait, a loss goes on at once, and both pass through EndGame, which stores the
 * result before reporting it.
 */
#include "game/runner/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Wait.h"
#include "game/runner/LevelHost.h"
#include "game/track/TrackSleep.h"

void LevelManager::Start() {
    // The track sleeps away from the level's runner, so that a frame costs what is near it.
    if (Player && !GetComponent<TrackSleep>())
        gameObject()->AddComponent<TrackSleep>()->runner = Player->transform();
    LevelHost* host = LevelHost::Current();
    if (!host) {
        engine::Log::Error("LevelManager: no GameManager to report to");
        return;
    }
    host->OnLevelFinishedLoading(this);
}

void LevelManager::UpdateMovePlayer() {
    if (Playermove* runner = Runner()) runner->UpdateMove();
}

void LevelManager::PlayeronFinish() {
    // The delay starts first, so the win pose shows in the frame of the finish and the win follows a
    // second later.
    StartCoroutine(Stopasecond(1));
    if (Playermove* runner = Runner()) runner->Winpose();
}

engine::Coroutine LevelManager::Stopasecond(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    EndGame(LevelResult::Win);
}

void LevelManager::EndGame(LevelResult levelResult) {
    result_ = levelResult;
    if (LevelHost* host = LevelHost::Current()) host->DelayedEndgame(levelResult);
}

// live must be 1 before the call, because Reviveplayer returns at once otherwise. The host hears
// of the revive last, when the runner's speed and flags are already restored.
void LevelManager::Revive() {
    Playermove::live = 1;
    if (Playermove* runner = Runner()) runner->Reviveplayer();
    if (LevelHost* host = LevelHost::Current()) host->GetIngame();
}

void LevelManager::SetIdlePlayer() {
    if (Playermove* runner = Runner()) runner->IDEpose();
}

void LevelManager::SetIWinpose() {
    if (Playermove* runner = Runner()) runner->Winpose();
}

void LevelManager::SetRunPlayer() {
    if (Playermove* runner = Runner()) runner->RUNpose();
}

void LevelManager::SetPet1() {
    if (Playermove* runner = Runner()) runner->initpetchage();
}

void LevelManager::SetPet() {
    if (Playermove* runner = Runner()) {
        runner->XoaPet();
        runner->initpetchage();
    }
}

void LevelManager::mutevol() {
    if (Playermove* runner = Runner()) runner->tatvolume();
}

void LevelManager::playmutevol() {
    if (Playermove* runner = Runner()) runner->batvolume();
}

// Callers test the result, so a level without a runner logs the error and skips the request.
Playermove* LevelManager::Runner() const {
    if (!Player) engine::Log::Error("LevelManager '" + name() + "': the level has no runner (Player)");
    return Player.get();
}

// The strings are the names that scene data and bindings use, so they must stay the same even if a
// member is renamed.
void LevelManager::BindFields(engine::Fields<LevelManager>& f) {
    f.Field("mapCenter", &LevelManager::mapCenter)
        .Field("mapSize", &LevelManager::mapSize)
        .Field("Player", &LevelManager::Player)
        .Method("PlayeronLose", &LevelManager::PlayeronLose)
        .Method("SetIdlePlayer", &LevelManager::SetIdlePlayer)
        .Method("SetIWinpose", &LevelManager::SetIWinpose)
        .Method("SetRunPlayer", &LevelManager::SetRunPlayer)
        .Method("SetPet1", &LevelManager::SetPet1)
        .Method("SetPet", &LevelManager::SetPet)
        .Method("mutevol", &LevelManager::mutevol)
        .Method("playmutevol", &LevelManager::playmutevol);
}
