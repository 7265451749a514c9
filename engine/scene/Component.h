// The base of every component. The world calls the hooks below at the fixed moments of its frame; a
// type takes part in a per-frame pass only if it overrides that pass's hook (found at compile time when
// the component is added), so idle components cost nothing per frame.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/sequence/Coroutine.h"

namespace engine {

class Collider;
class ComponentType;
class GameObject;
class Transform;
class World;

// Which per-frame passes a component type takes part in.
enum HookBits : uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
};

class Component : public Object {
public:
    Component() = default;
    // A copy (made when a template is copied) starts detached, unstarted and with the same enabled flag.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // Enabling runs OnEnable (and queues Start) when the object is active; disabling runs OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    // Its object sleeps (GameObject::SetSleeping) and no per-frame pass calls it.
    bool asleep() const { return asleep_; }
    // The registered or C++ type of this component (set when it is added to an object).
    const ComponentType* type() const { return type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the sequence at once up to its first wait; it then lives as long as this component and stops
    // when the component is destroyed or its object deactivated.
    SequenceHandle StartCoroutine(Coroutine sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    // Lifecycle hooks, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Another collider started to overlap a trigger of this object (or this object's collider a trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The object fell asleep or woke (GameObject::SetSleeping): for engine parts that leave a system while
    // asleep, such as colliders.
    virtual void OnSleepChanged(bool /*asleep*/) {}

    // The passes a type overrides; computed once per type.
    template <class T>
    static constexpr uint8_t HooksOf();

protected:
    // For engine parts whose passes go on while their object sleeps, because what they time must keep its
    // time (the animator's clock, events and state machine); they leave out only what sleeping spares.
    void KeepTimeWhileAsleep() { keepsTime_ = true; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;  // Destroy was called; it goes at the end of the frame
    bool dying_ = false;             // its destruction is under way: no hooks, no sequences
    bool asleep_ = false;            // its object sleeps: skipped by the per-frame passes
    bool keepsTime_ = false;         // never skipped for sleeping
    uint8_t hooks_ = 0;
    const ComponentType* type_ = nullptr;
};

template <class T>
constexpr uint8_t Component::HooksOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    return bits;
}

}  // namespace engine
