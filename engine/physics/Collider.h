// Colliders: the shapes the physics step sees. A collider takes part while it is enabled in an active
// object: solid ones block character controllers and bodies, triggers report OnTriggerEnter to both
// objects when something starts to overlap them.
#pragma once

#include <cstdint>

#include "engine/data/FieldsFwd.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class Transform;

class Collider : public Component {
public:
    Collider();
    // A copy (an instantiated template) is a new collider, later in creation order.
    Collider(const Collider& other);

    // A trigger reports overlaps and blocks nothing.
    bool isTrigger = false;

    // The box around the collider in world space, from its transform's position, rotation and lossy
    // scale; a rotated box reports the axis-aligned box around it.
    Bounds bounds() const;
    // The Rigidbody on this object or on the nearest parent that has one; null when there is none.
    Rigidbody* attachedRigidbody() const;

    static void BindFields(Fields<Collider>& f);

    // Joining and leaving the world's physics follows the component's life; these are not for overriding.
    void OnEnable() final;
    void OnDisable() final;
    // A sleeping collider is out of the physics, as a disabled one is.
    void OnSleepChanged(bool asleep) final;

protected:
    // The collider's box in its own transform's terms. A negative size counts as its magnitude.
    struct Shape {
        Vector3 center;
        Vector3 halfSize;
        bool upright = false;  // stays vertical whatever the rotation (the controller's capsule)
    };
    virtual Shape LocalShape() const = 0;

private:
    friend class PhysicsSystem;
    static constexpr uint32_t kNoProxy = UINT32_MAX;

    // The world box of `shape` on `transform`, written into `out`: the physics step keeps boxes in place,
    // and a returned copy would be read back from memory before its parts were written there.
    static void WorldBounds(const Shape& shape, const Transform& transform, Bounds& out);

    uint32_t proxy_ = kNoProxy;  // its slot in the physics system while it takes part
    uint64_t creationOrder_;     // orders new contacts, so that runs repeat
};

class BoxCollider : public Collider {
public:
    Vector3 center;  // local
    Vector3 size{1.0f, 1.0f, 1.0f};

    static void BindFields(Fields<BoxCollider>& f);

protected:
    Shape LocalShape() const override;
};

// Makes the physics component types known to scene data.
void RegisterPhysicsComponents();

}  // namespace engine
