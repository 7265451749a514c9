/*
 * Carries an object's active and sleeping state down its subtree and tells its components when
 * that state changes. Each object stores the combined result of its own flag and its parent's, so
 * a change stops at the first object whose result stays the same. Re-parenting and adding a
 * component bring the newcomer in line with the state already in force. Lookups by name or tag go
 * through the current world and return active objects only.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is a member, and the object can be neither copied nor moved, so this back
    // pointer holds for its whole life.
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // For "Canvas/Lobby/Play" the slash is at 6: "Canvas" must name a root and "Lobby/Play" is
    // searched below it. Without a slash the whole text is the name, and an object at any depth
    // matches. When the rest of a path isn't found or is inactive, the search goes on with the
    // next root of that name.
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : World::Current().objects()) {
        if (!o->activeInHierarchy() || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        // A path starts at a root.
        if (o->transform_.parent()) continue;
        if (Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
            t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& o : World::Current().objects())
        if (o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& o : World::Current().objects())
        if (o->activeInHierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // An object outside a world, such as one in a template, is never active here, so SetActive on
    // it changes the flag and runs no hooks.
    const bool now = parentActive && activeSelf_ && world_ != nullptr && !dying_;
    // The children depend only on this result and their own flags, so they are right already. A
    // switched-off child of a parent being switched on stops here, and its subtree stays off.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or change the hierarchy, so walk by index and over a copy of the children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A hook may have switched this object back. That nested call has already gone over the
        // components with the newer state, so going on would tell the rest the old one.
        if (activeInHierarchy_ != now) break;
        if (now)
            world_->OnComponentActivated(*components_[i]);
        else
            world_->OnComponentDeactivated(*components_[i]);
    }
    // Hands on the member rather than the local value, so children get the newest state even if a
    // hook changed it. A child that a hook has moved to another parent is skipped, since it
    // follows that one now.
    const auto walk = [this](std::span<Transform* const> children) {
        for (Transform* child : children)
            if (child->parent() == &transform_)
                child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    };
    // A few children are copied on the stack: objects switched on and off in play (a coin, its effect)
    // then make nothing on the heap.
    const std::vector<Transform*>& children = transform_.children();
    constexpr size_t kOnStack = 16;
    if (children.size() > kOnStack) {
        walk(std::vector<Transform*>(children));
        return;
    }
    std::array<Transform*, kOnStack> copy{};
    const auto end = std::copy(children.begin(), children.end(), copy.begin());
    // Only the filled part is walked; the remaining slots are null.
    walk({copy.begin(), end});
}

void GameObject::SetSleeping(bool sleeping) {
    if (sleepingSelf_ == sleeping) return;
    sleepingSelf_ = sleeping;
    const Transform* parent = transform_.parent();
    UpdateAsleep(parent && parent->gameObject()->asleep_);
}

// The component and child lists are walked in place, so OnSleepChanged must not add components to
// this object or change its children.
void GameObject::UpdateAsleep(bool parentAsleep) {
    const bool now = parentAsleep || sleepingSelf_;
    if (now == asleep_) return;
    asleep_ = now;
    for (const auto& c : components_) {
        // A component that keeps time is never marked asleep, yet it still hears of the change.
        c->asleep_ = now && !c->keepsTime_;
        c->OnSleepChanged(now);
    }
    for (Transform* child : transform_.children())
        child->gameObject()->UpdateAsleep(now);
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.parent();
    if (!world_) return;
    // An object that becomes a root keeps the scene it was in.
    if (parent) SetSceneRecursive(parent->gameObject()->scene_);
    // Asleep or awake with the new parent before its hooks run.
    UpdateAsleep(parent && parent->gameObject()->asleep_);
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::SetSceneRecursive(SceneId scene) {
    scene_ = scene;
    for (Transform* child : transform_.children())
        child->gameObject()->SetSceneRecursive(scene);
}

// Takes ownership. The object, type and hook bits are set before the world hears of the component,
// because its hooks may run inside this call. Without a world it is only stored.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = &type;
    c->hooks_ = type.hooks();
    // On a sleeping object it starts asleep, without a call to OnSleepChanged.
    c->asleep_ = asleep_ && !c->keepsTime_;
    components_.push_back(std::move(component));
    if (world_) {
        world_->RegisterPasses(*c);
        if (activeInHierarchy_) world_->OnComponentActivated(*c);
    }
    return c;
}

Component* GameObject::GetComponentByType(const ComponentType& type) const {
    for (const auto& c : components_)
        if (type.Matches(*c)) return c.get();
    return nullptr;
}

}  // namespace engine
