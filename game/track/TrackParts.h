// Small look-ups shared by the level scripts: the parts of their own object that they drive (its sound
// emitter, its physics body, its look) with one logged error when the scene data lacks the part.
#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

// The body that entered a trigger is the runner's (tagged "Player").
bool IsRunner(const engine::Component& other);

// The sound emitter of the script's own object; logs an error naming the object and script when none.
engine::Ref<engine::AudioSource> OwnEmitter(const engine::Component& script, std::string_view scriptName);
// The animator of the script's own object; logs an error when none.
engine::Ref<engine::Animator> OwnAnimator(const engine::Component& script, std::string_view scriptName);
// The physics body of the script's own object; logs an error when none.
engine::Ref<engine::Rigidbody> OwnBody(const engine::Component& script, std::string_view scriptName);

// Sets the body's velocity / angular velocity (radians per second about the world axes); no body, no-op.
void SetVelocity(const engine::Ref<engine::Rigidbody>& body, engine::Vector3 velocity);
void SetAngularVelocity(const engine::Ref<engine::Rigidbody>& body, engine::Vector3 angularVelocity);

// An object's look is its child of that name (its shapes; the renderer draws what is active under it, so
// deactivating the child hides it). Logs an error when the object has no such child.
engine::Ref<engine::GameObject> OwnLook(const engine::Component& script, std::string_view scriptName,
                                        std::string_view lookName);
// Plays an effect object: it and its child effects run from the moment the object becomes active, so a
// running effect is started again from its beginning. An empty reference does nothing.
void PlayEffect(const engine::Ref<engine::GameObject>& effect);

// Moves the object to x, keeping its y and z (world placement).
void SetWorldX(engine::Transform& transform, float x);
