// Puts the level's track and scenery to sleep away from the runner (engine::GameObject::SetSleeping), so
// that a frame costs what is near the runner rather than the whole level. Each top-level object of the
// level scene that is drawn or collides is one piece, placed along z by its own extent and by its moving
// parts (bodies and controllers, read again at each look). The rules keep the game as it plays without
// sleep (docs/architecture.md, "Sleeping objects"):
// - behind the runner a piece sleeps once all of it is `kBehind` back, beyond the reach of every hazard
//   sound; what others rest on (solid colliders) a little later still;
// - ahead only a piece that keeps no time of its own sleeps (scenery and coins: no per-frame pass but a
//   coin's, no solid collider), and it wakes `kAheadPastFog` beyond where the fog hides it, farther than
//   anything moving (a kicked shell) ever gets ahead of the runner. Hazards on a clock stay awake ahead,
//   so that their phase when met is what it has always been.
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
    // Where the runner must be behind a piece's end for it to sleep; hazard sounds are silent at 60.
    static constexpr float kBehind = 70;
    // The extra way behind for pieces with solid colliders, which moving hazards may rest on.
    static constexpr float kSolidBehind = 20;
    // Beyond the fog's end (or the camera's reach without fog) a still piece may sleep.
    static constexpr float kAheadPastFog = 20;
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
};
