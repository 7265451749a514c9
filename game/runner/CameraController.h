// The main camera's rig, driven by the game states: a fly-in placement for the lobby, a chase view in
// play and a swing to the runner's front after the finish. Every placement is worked out from the current
// level: around its runner when it has one, otherwise around the level's centre. The rig moves its own
// transform with tweens.
//
// The swing after the finish goes round the runner, never through it, turned towards it all the way, so
// the runner stays in view: first close to its front to see it cheer, then back to where it stands whole
// above the win screen, which opens 1.5 s after the finish and covers the middle of the screen.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenSystem.h"

class LevelManager;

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
    // After the finish, first: close in front of the runner, looking back at its chest (the swing takes
    // moveSeconds; the turn follows the swing).
    static constexpr Placement kCheer{{0, 2.4f, 8}, {9, 180, 0}, 1.2f, 0};
    // Then, as the win screen opens: far enough in front and low enough that the runner, whole, stands in
    // the top seventh of the screen, above the win screen's ribbon and clear of the top bar's pill.
    static constexpr Placement kEnd{{0, 1.15f, 17.5f}, {26, 180, 0}, 1, 0};

    // Called once by the game manager at start; the rig needs no set-up.
    void Init();
    // The lobby placement: jumps to the high view, then flies in to kLobby. Called on lobby entry.
    void SetupCamera(Done done = {});
    // The chase, once per frame in play: heads for kChase from wherever the camera is, so it trails the
    // running runner and settles behind it when it stands.
    void SetupCamera1(Done done = {});
    // After the finish, once per frame: the first call starts the swing to kCheer and on to kEnd; `done`
    // runs when it reaches kEnd.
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
    // Starts a move (or turn) to `aim` with start(replaced) unless the channel already heads there; start
    // kills the replaced tween. A template, so that the caller's lambda is not copied into a
    // std::function every frame.
    template <class MakeTween>
    void Aim(Channel& channel, const engine::Vector3& aim, const MakeTween& start, const Done& done);
    // Ends every tween of the camera and forgets the aims and the swing.
    void StopTweens();

    // One leg of the swing: around the centre from where the camera is to a placement, its distance and
    // height going evenly and the point it looks at gliding from the one ahead of it to the placement's.
    struct Leg {
        engine::Vector3 from, to;          // the camera, from the centre
        engine::Vector3 lookFrom, lookTo;  // the point looked at, from the centre
        float turn = 0;                    // degrees about the centre, signed
    };
    Leg LegTo(const Placement& placement, const engine::Vector3& centre) const;
    void SwingTo(const Placement& placement, std::function<void()> then);
    void Place(const Leg& leg, float progress);

    struct Swing {
        Swing() = default;
        // A copied rig (an instantiated template) starts without the original's swing.
        Swing(const Swing&) {}
        Swing& operator=(const Swing&) { return *this; }

        bool started = false, arrived = false;
        engine::TweenHandle tween;
        float progress = 0;
        // The level swung round, and its centre as last known: the swing goes on round that centre
        // should the level go first (a quick COLLECT loads the next one).
        engine::Ref<const LevelManager> level;
        engine::Vector3 centre;
        std::vector<Done> done;
    };

    Channel move_, turn_;
    Swing swing_;
};
