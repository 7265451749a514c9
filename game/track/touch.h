// The hazard contact trigger. Its run flags carry a hit to the runner's next move step.
#pragma once

#include <optional>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

class touch : public engine::Component {
public:
    // 0: can be hit; 1: hit, dies in its next move step; 3: dead, or protected for two seconds after a
    // revive.
    static inline int flagtouch = 0;
    // The kind of hazard that hit the runner (the hitting script's `trap` text); none until the first hit.
    static inline std::optional<std::string> reason;
    // The level's object that hit the runner last (the root of the hitting object: "Wall1", "Hammer3"),
    // for the event log; empty until the first hit.
    static inline std::string by;

    // A hit by `hazard` (any hazard's component): flag 1 and `by`, whatever the flag was.
    static void HitBy(const engine::Component& hazard);

    // This hazard's cause word ("hammer", "wall" and "roller" have death poses of their own).
    std::string trap = " ";
    // Effect shown where the runner was hit; may be empty.
    engine::Ref<engine::GameObject> touchfx;

    // The runner entering an armed trigger (flagtouch 0) is hit: flag 1, the cause word, the effect.
    void OnTriggerEnter(engine::Collider& other) override;
    // Shows the hit effect: a pooled copy of `touchfx` at the runner, attached to this hazard.
    void Fxinit();

    static void BindFields(engine::Fields<touch>& f);

private:
    engine::Ref<engine::GameObject> newFx_;
};
