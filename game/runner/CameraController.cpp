/*
 * Moves the camera by tweens towards placements measured from the runner. The lobby and the chase
 * go through Follow, which gives Aim one channel for position and one for rotation. The finish
 * uses one progress tween instead, from which Place works out both position and view. Only one of
 * the two ways may drive the transform, so StopTweens runs whenever the rig changes from one to
 * the other.
 */
#include "game/runner/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/runner/LevelHost.h"
#include "game/runner/LevelManager.h"

namespace {

// The level now played; nullptr (logged) when there is none.
const LevelManager* CurrentLevel() {
    LevelHost* host = LevelHost::Current();
    if (!host) {
        engine::Log::Error("CameraController: there is no GameManager; the camera stays where it is");
        return nullptr;
    }
    return host->CurrentLevelManager();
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
    // A level of size 50 puts the camera at height 100 and z -100.
    transform()->SetPosition(
        Vector3(level->MapCenter().x, kHighViewPerMapSize * size, -kHighViewPerMapSize * size));
    transform()->SetEulerAngles(kHighViewAngles);
    // StopTweens has cleared both channels, so this starts new tweens from the high view even if
    // kLobby was the last aim.
    Follow(kLobby, done);
}

void CameraController::SetupCamera1(Done done) {
    Follow(kChase, done);
}

void CameraController::SetupCameraend(Done done) {
    const LevelManager* level = CurrentLevel();
    if (!level) return;
    // This is called every frame, so only the first call after a StopTweens may start the swing;
    // later ones just add their callback.
    if (!swing_.started) {
        StopTweens();
        swing_.started = true;
        swing_.level = level;
        swing_.centre = CentreOf(*level);
        SwingTo(kCheer, [this] {
            SwingTo(kEnd, [this] {
                swing_.arrived = true;
                // The list is moved out before it is run, so a callback that reaches StopTweens,
                // which clears swing_.done, does not disturb this loop.
                for (const Done& d : std::exchange(swing_.done, {}))
                    d();
            });
        });
    }
    if (!done) return;
    if (swing_.arrived)
        done();
    else
        swing_.done.push_back(std::move(done));
}

CameraController::Leg CameraController::LegTo(const Placement& placement,
                                              const engine::Vector3& centre) const {
    using namespace engine;
    const Transform& self = *transform();
    Leg leg;
    leg.from = self.position() - centre;
    leg.to = placement.offset;
    // Looking as far ahead as the centre is: the runner stays near the middle of the view on the way.
    leg.lookFrom = leg.from + self.forward() * leg.from.magnitude();
    // For kCheer the offset is about 8.35 long and the view points 9 degrees down and back, so the
    // point looked at lies about 1.1 above the centre and 0.25 behind it.
    leg.lookTo = leg.to + Quaternion::Euler(placement.angles) * Vector3::forward() * leg.to.magnitude();
    const float from = Mathf::Atan2(leg.from.x, leg.from.z) * Mathf::Rad2Deg;
    const float to = Mathf::Atan2(leg.to.x, leg.to.z) * Mathf::Rad2Deg;
    // Measured this way, 0 degrees is in front of the centre and 180 behind. From the chase offset
    // (0, 8, -8) to kCheer the angles are 180 and 0, and the turn ends up as -180, which passes
    // the right side at 90.
    leg.turn = Mathf::DeltaAngle(from, to);
    // Straight behind to straight in front: round the side the camera is already on (the right one when
    // it is right behind).
    if (std::abs(leg.turn) > 179) leg.turn = leg.from.x >= 0 ? -std::abs(leg.turn) : std::abs(leg.turn);
    return leg;
}

void CameraController::SwingTo(const Placement& placement, std::function<void()> then) {
    using namespace engine;
    // Worked out once and copied into the tween, so both ends stay fixed while it runs. The second
    // leg starts from wherever the first left the camera.
    const Leg leg = LegTo(placement, swing_.centre);
    swing_.progress = 0;
    swing_.tween = Tweens::To(
                       *this, [this] { return swing_.progress; },
                       [this, leg](float t) {
                           swing_.progress = t;
                           Place(leg, t);
                       },
                       1.0f, placement.moveSeconds)
                       .SetEase(Ease::InOutSine)
                       .OnComplete(std::move(then));
}

void CameraController::Place(const Leg& leg, float t) {
    using namespace engine;
    // Read again on each step, so the swing moves along with a runner that is still moving.
    if (const LevelManager* level = swing_.level.get()) swing_.centre = CentreOf(*level);
    const auto flat = [](const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); };
    // Distance and angle are blended instead of x and z, since a straight line from z -8 to z 8
    // would cross the runner. Halfway from (0, 8, -8) to kCheer the distance is still 8 and the
    // angle 90, which gives (8, 5.2, 0).
    const float distance = Mathf::LerpUnclamped(flat(leg.from), flat(leg.to), t);
    const float angle =
        (Mathf::Atan2(leg.from.x, leg.from.z) * Mathf::Rad2Deg + leg.turn * t) * Mathf::Deg2Rad;
    const float height = Mathf::LerpUnclamped(leg.from.y, leg.to.y, t);
    Transform& self = *transform();
    self.SetPosition(swing_.centre +
                     Vector3(distance * Mathf::Sin(angle), height, distance * Mathf::Cos(angle)));
    self.LookAt(swing_.centre + Vector3::LerpUnclamped(leg.lookFrom, leg.lookTo, t));
}

template <class MakeTween>
void CameraController::Aim(Channel& channel, const engine::Vector3& aim, const MakeTween& start,
                           const Done& done) {
    engine::TweenHandle& latest = channel.tweens.back();
    // An unchanged aim starts no new tween, so the latest one can finish and the camera settles
    // once the runner stands still.
    if (channel.aiming && channel.aim == aim) {
        if (!done) return;
        if (latest.IsActive())
            latest.OnComplete(done);
        else
            done();  // already there
        return;
    }
    const int frame = engine::Time::frameCount();
    // The tween that goes: the latest if it never moved, otherwise the oldest.
    engine::TweenHandle replaced = latest;
    // With tweens A, B, C and C made in an earlier frame, A gives way and the order becomes B, C,
    // new. If C was made in this frame, only C is replaced and A and B go on.
    if (channel.latestFrame != frame) {
        replaced = channel.tweens.front();
        std::rotate(channel.tweens.begin(), channel.tweens.begin() + 1, channel.tweens.end());
    }
    channel.tweens.back() = start(replaced);
    if (done) channel.tweens.back().OnComplete(done);
    channel.aim = aim;
    channel.aiming = true;
    channel.latestFrame = frame;
}

void CameraController::Follow(const Placement& placement, const Done& done) {
    using namespace engine;
    const LevelManager* level = CurrentLevel();
    if (!level) return;
    // The chase after a swing (a revive or a test's replay): the swing gives way.
    if (swing_.started) StopTweens();
    Transform& self = *transform();
    // The offset is added along the world axes, however the runner is turned: a runner at (2, 0,
    // 50) puts the chase at (2, 8, 42).
    const Vector3 position = CentreOf(*level) + placement.offset;
    Aim(
        move_, position,
        [&](const TweenHandle& replaced) {
            return Tweens::Move(self, position, placement.moveSeconds, replaced);
        },
        done);
    // The chase angles are constant, so after its first frame Aim returns early here and the turn
    // runs to its end. Callers' callbacks hang on the move alone.
    Aim(turn_, placement.angles,
        [&](TweenHandle replaced) {
            replaced.Kill();
            return Tweens::Rotate(self, placement.angles, placement.turnSeconds);
        },
        {});
}

void CameraController::StopTweens() {
    engine::Tweens::Kill(*transform());
    // The swing's tween was made for the rig, not for its transform, so it is ended through its
    // own handle.
    swing_.tween.Kill();
    swing_.started = swing_.arrived = false;
    swing_.level = nullptr;
    // Callbacks still waiting for the swing are dropped without being run.
    swing_.done.clear();
    move_.Forget();
    turn_.Forget();
}
