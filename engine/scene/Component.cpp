/*
 * Answers a component's questions through the object that holds it, and hands changes of its
 * enabled flag and its coroutines to the world of that object. The object is set only when the
 * component is added to one, so the plain accessors need that first. Enabling and the coroutine
 * calls also work without an object or a world.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an active object in a world only the flag changes and no hook is called.
    if (!gameObject_ || !gameObject_->world_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        gameObject_->world_->OnComponentActivated(*this);
    else
        gameObject_->world_->OnComponentDeactivated(*this);
}

SequenceHandle Component::StartCoroutine(Coroutine sequence) {
    World* world = gameObject_ ? gameObject_->world_ : nullptr;
    // A handle of 0 means that nothing was started.
    if (!world || !gameObject_->activeInHierarchy() || dying_) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? name() : std::string("?")) + "' is inactive!");
        return 0;
    }
    return world->sequences().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(SequenceHandle handle) {
    if (gameObject_ && gameObject_->world_) gameObject_->world_->sequences().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_ && gameObject_->world_) gameObject_->world_->sequences().StopAll(*this);
}

}  // namespace engine
