// Puts the level's track and scenery to sleep away from the runner (engine::GameObject::SetSleeping), so
// that a frame costs what is near the runner rather than the whole level. Each top-level object of the
// level scene that is drawn or collides is one piece, placed along z by its own extent and by its moving
// parts (bodies and controllers, read again at each look). The rules keep the game as it plays without
// sleep (docs/architecture.md, "Sleeping objects"):
// - behind the runner a piece sleeps once all of it is beyond the reach of every hazard sound and beyond
//   where the fog hides it (the camera looks back at the runner after the finish); what others rest on
//   (solid colliders) a little later still;
// - ahead only a piece that keeps no time of its own sleeps (scenery and coins: no per-frame pass but a
//   coin's, no solid collider), and it wakes well beyond where the fog hides it, farther than anything
//   moving (a kicked shell) ever gets ahead of the runner. Hazards on a clock stay awake ahead, so that
//   their phase when met is what it has always been.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TrackSleep : public engine::Component {
public:
    // How far behind the runner a piece's end must be for it to sleep, at the least: hazard sounds are
    // silent from 60.
    static constexpr float kSoundReach = 70;
    // Past the fog's end, ahead and behind, a piece may sleep (nothing sleeps where no fog hides it). A
    // coin that wakes there is still far enough away to be hidden by a swinging hazard it overlaps (one
    // period of a swing, 2.5 s) before the fog gives it up.
    static constexpr float kPastFog = 50;
    // The extra way behind for pieces with solid colliders, which moving hazards may rest on.
    static constexpr float kSolidBehind = 20;
    // The runner moves this far before the pieces are looked at again.
    static constexpr float kStep = 1;

    // The level's runner; nothing sleeps without one.
    engine::Ref<engine::Transform> runner;

    void LateUpdate() override;
    // Every piece awake again; the next look decides anew.
    void OnDisable() override;

    // How many pieces sleep now, for tests and benches.
    size_t sleepingCount() const;

private:
    struct Extent {
        float min;  // along z, from the transform it belongs to
        float max;
    };
    struct Mover {
        engine::Ref<engine::Transform> transform;
        Extent extent;
    };
    struct Piece {
        engine::Ref<engine::GameObject> root;
        Extent extent;
        std::vector<Mover> movers;
        bool still;  // may sleep ahead
        bool solid;
    };

    void Collect(const engine::Transform& player);
    void Look(float runnerZ);

    std::vector<Piece> pieces_;
    bool collected_ = false;
    float lookedAt_ = 0;
    float ahead_ = 0;
    float behind_ = 0;
};
