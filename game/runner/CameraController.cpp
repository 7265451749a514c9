#include "game/runner/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {

// The level now played; nullptr (logged) when there is none.
const LevelManager* CurrentLevel() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) {
        engine::Log::Error("CameraController: there is no GameManager; the camera stays where it is");
        return nullptr;
    }
    return gameManager->CurrentLevelManager();
}

// The level's runner, or the level's centre when it has none.
engine::Vector3 CentreOf(const LevelManager& level) {
    if (const Playermove* runner = level.Player.get()) return runner->transform()->position();
    return level.MapCenter();
}

}  // namespace

void CameraController::Init() {}

void CameraController::SetupCamera(Done done) {
    using namespace engine;
    const LevelManager* level = CurrentLevel();
    if (!level) return;
    if (!level->Player)
        Log::Warning("CameraController: level '" + level->name() +
                     "' has no runner (Player); the camera flies to the level's centre");
    // Moves still running from the last level would pull the camera off the high view.
    StopTweens();
    const float size = level->MapSize();
    transform()->SetPosition(
        Vector3(level->MapCenter().x, kHighViewPerMapSize * size, -kHighViewPerMapSize * size));
    transform()->SetEulerAngles(kHighViewAngles);
    Follow(kLobby, done);
}

void CameraController::SetupCamera1(Done done) {
    Follow(kChase, done);
}

void CameraController::SetupCameraend(Done done) {
    Follow(kEnd, done);
}

void CameraController::Follow(const Placement& placement, const Done& done) {
    using namespace engine;
    const LevelManager* level = CurrentLevel();
    if (!level) return;
    Transform& self = *transform();
    const Vector3 position = CentreOf(*level) + placement.offset;
    Aim(
        move_, position, [&] { return Tweens::Move(self, position, placement.moveSeconds); }, done);
    Aim(turn_, placement.angles,
        [&] { return Tweens::Rotate(self, placement.angles, placement.turnSeconds); }, {});
}

void CameraController::Aim(Channel& channel, const engine::Vector3& aim,
                           const std::function<engine::TweenHandle()>& start, const Done& done) {
    engine::TweenHandle& latest = channel.tweens.back();
    if (channel.aiming && channel.aim == aim) {
        if (!done) return;
        if (latest.IsActive())
            latest.OnComplete(done);
        else
            done();  // already there
        return;
    }
    const int frame = engine::Time::frameCount();
    if (channel.latestFrame == frame) {
        latest.Kill();  // never moved: simply replaced
    } else {
        channel.tweens.front().Kill();
        std::rotate(channel.tweens.begin(), channel.tweens.begin() + 1, channel.tweens.end());
    }
    channel.tweens.back() = start();
    if (done) channel.tweens.back().OnComplete(done);
    channel.aim = aim;
    channel.aiming = true;
    channel.latestFrame = frame;
}

void CameraController::StopTweens() {
    engine::Tweens::Kill(*transform());
    move_.Forget();
    turn_.Forget();
}
