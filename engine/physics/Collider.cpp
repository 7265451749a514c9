/*
 * Joins colliders to the world's physics and takes them out as they are enabled, disabled, put to
 * sleep or woken, and turns their local shapes into world boxes. PhysicsSystem sets proxy_ when a
 * collider joins and resets it when it leaves, and the hooks here test it before removing. The
 * physics step and bounds() share WorldBounds, so they get the same box from the same shape and
 * pose.
 */
#include "engine/physics/Collider.h"

#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Creation order only ranks colliders against each other, so it never needs resetting between worlds.
uint64_t NextCreationOrder() {
    static uint64_t next = 0;
    return ++next;
}

Vector3 Abs(Vector3 v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

}  // namespace

void RegisterPhysicsComponents() {
    ComponentType::Register<Collider>("Collider");
    ComponentType::Register<BoxCollider>("BoxCollider");
    ComponentType::Register<CharacterController>("CharacterController");
    ComponentType::Register<Rigidbody>("Rigidbody");
}

Collider::Collider() : creationOrder_(NextCreationOrder()) {}

// The slot is deliberately not copied: proxy_ starts at kNoProxy, so the copy joins through its
// own OnEnable and cannot free the original's slot.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), creationOrder_(NextCreationOrder()) {}

void Collider::BindFields(Fields<Collider>& f) {
    f.Field("isTrigger", &Collider::isTrigger);
}

Bounds Collider::bounds() const {
    Bounds box;
    WorldBounds(LocalShape(), *transform(), box);
    return box;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    // A collider enabled while asleep stays out; OnSleepChanged adds it on waking.
    if (asleep()) return;
    if (World* world = gameObject()->world()) world->Get<PhysicsSystem>().Add(*this);
}

// Destruction always disables first, so leaving here covers destroyed colliders too.
void Collider::OnDisable() {
    // Holding a slot means it was added through a world, so the world needs no null test here.
    if (proxy_ != kNoProxy) gameObject()->world()->Get<PhysicsSystem>().Remove(*this);
}

void Collider::OnSleepChanged(bool asleep) {
    World* world = gameObject()->world();
    if (!world) return;
    // Waking adds only an active and enabled collider; a disabled one waits for OnEnable.
    if (asleep && proxy_ != kNoProxy)
        world->Get<PhysicsSystem>().Remove(*this);
    else if (!asleep && isActiveAndEnabled())
        world->Get<PhysicsSystem>().Add(*this);
}

void Collider::WorldBounds(const Shape& shape, const Transform& transform, Bounds& out) {
    const Vector3 center = transform.TransformPoint(shape.center);
    // Magnitudes keep min below max when an object is mirrored by a negative scale.
    const Vector3 scale = Abs(transform.lossyScale());
    const Vector3 half = Abs(shape.halfSize);
    if (shape.upright) {
        // The larger horizontal scale serves both x and z, so the footprint stays the same at any
        // rotation. Scale (2, 1, 3) with half size (0.5, 1, 0.5) gives extents (1.5, 1, 1.5).
        const float across = Mathf::Max(scale.x, scale.z);
        out = Bounds::FromCenterExtents(center, {half.x * across, half.y * scale.y, half.z * across});
        return;
    }
    // Each world axis takes the absolute share of the rotated box's three half-axes.
    const Vector3 e = Vector3::Scale(scale, half);
    const Quaternion q = transform.rotation();
    // Taking magnitudes before adding finds the farthest corner on each axis. A cube with half
    // size 1 turned 45 degrees about y gets extents of about (1.41, 1, 1.41).
    const Vector3 ax = Abs(q * Vector3(e.x, 0, 0));
    const Vector3 ay = Abs(q * Vector3(0, e.y, 0));
    const Vector3 az = Abs(q * Vector3(0, 0, e.z));
    out = Bounds::FromCenterExtents(center, ax + ay + az);
}

void BoxCollider::BindFields(Fields<BoxCollider>& f) {
    f.Inherit<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

Collider::Shape BoxCollider::LocalShape() const {
    return {center, size * 0.5f, false};
}

}  // namespace engine
