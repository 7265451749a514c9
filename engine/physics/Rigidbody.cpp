/*
 * Binds the body's fields to the names that scene data uses, and enters or leaves the
 * PhysicsSystem of its object's world as the component is enabled or disabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/FieldTable.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody::BindFields(Fields<Rigidbody>& f) {
    f.Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("constraints", &Rigidbody::constraints);
}

// An object that is in no world has no physics to join, so the call then does nothing.
void Rigidbody::OnEnable() {
    if (World* world = gameObject()->world()) world->Get<PhysicsSystem>().Add(*this);
}

// Destruction always disables first, so leaving here covers destroyed bodies too.
void Rigidbody::OnDisable() {
    if (World* world = gameObject()->world()) world->Get<PhysicsSystem>().Remove(*this);
}

}  // namespace engine
