// A body the physics step moves: gravity into velocity, velocity into position and angular velocity
// into rotation (at most maxAngularVelocity). Kinematic bodies are moved only by code. A body whose own
// object has solid colliders stops against other solid colliders, losing its velocity along that axis; there
// is no bounce, friction, push or spin from contact.
#pragma once

#include <cstdint>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Axes the physics step leaves alone; scene data gives them as one integer of these bits.
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// Every flag of `flag` is set in `set`.
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

class Rigidbody : public Component {
public:
    Vector3 velocity;         // world units per second
    Vector3 angularVelocity;  // radians per second about the world axes
    // The physics step clamps the spin to this many radians per second, as engines do by default; it
    // keeps fast-spinning triggers from flickering in and out of a contact.
    float maxAngularVelocity = 7;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    static void BindFields(Fields<Rigidbody>& f);

    // Joining and leaving the world's physics follows the component's life; these are not for overriding.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    // The last step's spin worked out: a spin that stays the same turns by the same rotation each step,
    // so the step rotation is kept for as long as the spin, its limit and the step length are unchanged.
    struct SpinStep {
        Vector3 spin;     // angularVelocity as the step found it
        float limit = 0;  // maxAngularVelocity then
        float dt = 0;
        Vector3 clamped;  // angularVelocity after the limit
        Quaternion turn;
        bool turns = false;
        bool known = false;
    };
    SpinStep spinStep_;
};

}  // namespace engine
