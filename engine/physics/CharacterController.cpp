/*
 * Sweeps an upright box through the nearby solid boxes one axis at a time and moves the object by
 * what the sweeps allowed. Move gathers the solids once, tries its passes on local boxes, and
 * writes the transform only at the end. Whether the final drop was blocked is kept in grounded_,
 * which decides if the next Move may climb ledges.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace engine {

void CharacterController::BindFields(Fields<CharacterController>& f) {
    f.Inherit<Collider>()
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("center", &CharacterController::center)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("stepOffset", &CharacterController::stepOffset);
}

Collider::Shape CharacterController::LocalShape() const {
    return {center, {radius, height * 0.5f, radius}, true};
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Move called on the inactive CharacterController of '" + name() + "'");
        return CollisionFlags::None;
    }
    // Like the inactive case, this returns before flags_ and grounded_ are written, so they still
    // describe the last completed Move.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Error("CharacterController of '" + name() +
                   "': Move by a motion that is not finite; it stays put");
        return CollisionFlags::None;
    }
    PhysicsSystem& physics = gameObject()->world()->Get<PhysicsSystem>();
    Bounds box = bounds();
    const Vector3 start = box.min;
    const float skin = Mathf::Max(skinWidth, 0.0f);
    const bool sideways = motion.x != 0 || motion.z != 0;
    const float step = grounded_ && sideways ? Mathf::Max(stepOffset, 0.0f) : 0.0f;
    const float rise = Mathf::Max(motion.y, 0.0f);
    const float drop = Mathf::Max(-motion.y, 0.0f);
    // The solids are gathered once for all passes, so the region must cover the farthest any pass
    // can go. A motion of (0.1, -0.2, 0) with skin 0.01 and step 0.3 reaches (0.11, 0.51, 0.01).
    const Vector3 reach(Mathf::Abs(motion.x) + skin, rise + step + drop + skin, Mathf::Abs(motion.z) + skin);
    const std::span<const Bounds> solids =
        physics.SolidsNear(box.Expanded(reach), gameObject(), attachedRigidbody());

    // Moves `b` along one axis as far as the solids let it; true when one of them stopped it.
    auto pass = [&](Bounds& b, int axis, float distance) {
        const PhysicsSystem::Sweep s = PhysicsSystem::SweepAxis(b, axis, distance, skin, solids);
        // The distance moved can be opposite to the one asked for: a box that starts closer than
        // the skin is pushed back out.
        b.min[axis] += s.moved;
        b.max[axis] += s.moved;
        return s.blocked;
    };
    auto across = [&](Bounds& b) {
        const bool x = pass(b, 0, motion.x);
        // The z pass stands first in the expression because || would skip it whenever x was
        // blocked, and the slide along a wall would be lost.
        return pass(b, 2, motion.z) || x;
    };
    auto progress = [&](const Bounds& b) {
        return (b.min.x - start.x) * (b.min.x - start.x) + (b.min.z - start.z) * (b.min.z - start.z);
    };

    CollisionFlags flags = CollisionFlags::None;
    if (rise > 0 && pass(box, 1, rise)) flags = flags | CollisionFlags::Above;
    // Going sideways lifted by the step height (as far as the ceiling allows) and dropping back after is
    // what climbs ledges. When the lifted way is blocked, the way at floor height may get further (under a
    // low bar), and then it is the one taken.
    Bounds lifted = box;
    float lift = 0;
    if (step > 0) {
        const PhysicsSystem::Sweep up = PhysicsSystem::SweepAxis(lifted, 1, step, skin, solids);
        // A ceiling already within the skin gives a negative sweep, which must not lower the box
        // here.
        lift = Mathf::Max(up.moved, 0.0f);
        lifted.min.y += lift;
        lifted.max.y += lift;
    }
    bool sides = across(lifted);
    if (sides && lift > 0) {
        Bounds level = box;
        const bool levelSides = across(level);
        if (progress(level) > progress(lifted)) {
            lifted = level;
            sides = levelSides;
            lift = 0;
        }
    }
    box = lifted;
    if (sides) flags = flags | CollisionFlags::Sides;
    // The lift is given back together with the drop, so a lift of 0.3 and a drop of 0.05 sweep
    // 0.35 down. When both are zero nothing is swept, and the Move ends ungrounded even on a
    // floor.
    if (lift + drop > 0 && pass(box, 1, -(lift + drop))) flags = flags | CollisionFlags::Below;
    const Vector3 moved = box.min - start;

    transform()->SetPosition(transform()->position() + moved);
    flags_ = flags;
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

}  // namespace engine
