// The runner's mover: Move slides the object along solid colliders instead of passing through them and
// remembers whether it ended on something. The capsule is approximated by an upright box of
// (2 radius, height, 2 radius) that ignores the object's rotation. Rigid bodies never push it.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// What a Move touched.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// Every flag of `flag` is set in `set`.
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

class CharacterController : public Collider {
public:
    // Changes to the shape take effect at the next Move.
    float height = 2.0f;
    float radius = 0.5f;
    Vector3 center;           // local
    float skinWidth = 0.01f;  // the gap kept to solid colliders
    float stepOffset = 0.3f;  // ledges up to this high are climbed while grounded

    // Moves by `motion` (world units, this frame's share): up first, then sideways along x and z (lifted
    // by the step offset when grounded), then down, each stopped by the solid colliders that are not on
    // this object or its body, where the last physics step saw them. An inactive controller does not move.
    CollisionFlags Move(Vector3 motion);
    // The last Move ended touching something below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }

    static void BindFields(Fields<CharacterController>& f);

protected:
    Shape LocalShape() const override;

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
