// The main camera's rig, driven by the game states: a fly-in placement for the lobby, a chase view in
// play and a swing to the runner's front after the finish. Every placement is worked out from the current
// level: around its runner when it has one, otherwise around the level's centre. The rig moves its own
// transform with tweens.
#pragma once

#include <array>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenSystem.h"

class CameraController : public engine::Component {
public:
    // Runs once the camera's position move to the placement asked for completes; at once when the camera
    // is already there. A move replaced by a newer aim before it completes does not run it.
    using Done = std::function<void()>;

    // The lobby's high view over the whole level: 2 x the level's size up and back, looking 45 deg down.
    static constexpr float kHighViewPerMapSize = 2;
    static constexpr engine::Vector3 kHighViewAngles{45, 0, 0};
    // Each placement: where the camera goes from the centre, how it is turned, and in how many seconds.
    struct Placement {
        engine::Vector3 offset;
        engine::Vector3 angles;
        float moveSeconds;
        float turnSeconds;
    };
    // The lobby: close behind the runner, looking a little down.
    static constexpr Placement kLobby{{0, 3, -7}, {15, 0, 0}, 1, 1};
    // Play: behind and above, looking down over the lanes ahead.
    static constexpr Placement kChase{{0, 8, -8}, {26, 0, 0}, 1, 1};
    // After the finish: in front of the runner, looking back at it.
    static constexpr Placement kEnd{{0, 3, 7}, {17, 180, 0}, 2, 1};

    // Called once by the game manager at start; the rig needs no set-up.
    void Init();
    // The lobby placement: jumps to the high view, then flies in to kLobby. Called on lobby entry.
    void SetupCamera(Done done = {});
    // The chase, once per frame in play: heads for kChase from wherever the camera is, so it trails the
    // running runner and settles behind it when it stands.
    void SetupCamera1(Done done = {});
    // After the finish, once per frame: heads for kEnd as the chase heads for kChase.
    void SetupCameraend(Done done = {});

private:
    // The tweens of one of the camera's values, the newest last. A tween first moves in the frame after
    // the one it was made in, and then each frame the newer of two moving ones starts from where the older
    // put the camera: the two newest moving ones make the trail, older ones are overwritten every frame.
    struct Channel {
        Channel() = default;
        // A copied rig (an instantiated template) starts without the original's tweens.
        Channel(const Channel&) {}
        Channel& operator=(const Channel&) { return *this; }
        void Forget() {
            tweens = {};
            aiming = false;
            latestFrame = -1;
        }

        std::array<engine::TweenHandle, 3> tweens;
        engine::Vector3 aim;
        bool aiming = false;
        int latestFrame = -1;
    };

    // Heads for the placement around the current level's centre; stays (logged) without a level.
    void Follow(const Placement& placement, const Done& done);
    // Starts a move (or turn) to `aim` unless the channel already heads there.
    void Aim(Channel& channel, const engine::Vector3& aim, const std::function<engine::TweenHandle()>& start,
             const Done& done);
    // Ends every tween of the camera and forgets the aims.
    void StopTweens();

    Channel move_, turn_;
};
