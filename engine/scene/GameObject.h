// A scene object: a name, a tag, an active flag, a transform and its components. Objects are owned by
// the world (or, for templates, by the template cache) and deleted only at the end of a frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Transform.h"

namespace engine {

// Which scene an object belongs to. Objects that survive scene loads belong to kPersistentScene.
using SceneId = int;
inline constexpr SceneId kNoScene = -1;
inline constexpr SceneId kPersistentScene = -2;

class GameObject final : public Object {
public:
    // Creates an object in the current world's World::NewObjectScene() (Awake of its components runs as
    // they are added).
    static GameObject* Create(std::string name = "GameObject");
    // Finds an active object by name, or by a path of names from a root ("Canvas/Lobby/Play").
    static GameObject* Find(std::string_view nameOrPath);
    // Every active object with that tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active, and part of a world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy was called on it: it is still here until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // Runs Awake (first time), OnEnable / OnDisable on this object and its children as their state changes.
    void SetActive(bool active);
    // A sleeping object and everything below it stand still, for objects far from where the play is: no
    // Update, FixedUpdate or LateUpdate, no collider in the physics (contacts end, as for a disabled one,
    // and start again on waking), not drawn. Nothing else changes: they stay active (no OnDisable or
    // OnEnable), Awake and Start run as usual, their sequences, tweens and timers go on, and their rigid
    // bodies keep moving and turning, unblocked, so that what runs on a clock keeps its time.
    void SetSleeping(bool sleeping);
    bool sleepingSelf() const { return sleepingSelf_; }
    // Sleeping itself or below a sleeping parent.
    bool asleep() const { return asleep_; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    World* world() const { return world_; }
    SceneId scene() const { return scene_; }

    // Adds a component; when the object is active its Awake and OnEnable run at once, Start next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds an already built component (the scene loader's way); the type's hook bits must be set.
    Component* AddComponentInstance(std::unique_ptr<Component> component, const ComponentType& type);
    // The first component whose type is registered under that name (or inherits from it).
    Component* GetComponentByType(const ComponentType& type) const;

    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ObjectTree;
    explicit GameObject(std::string name);

    void UpdateActiveInHierarchy(bool parentActive);
    void UpdateAsleep(bool parentAsleep);
    // After a re-parent: the subtree joins the parent's scene and takes its active state.
    void OnParentChanged();
    void SetSceneRecursive(SceneId scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;  // Destroy was called; it goes at the end of the frame
    bool dying_ = false;             // its destruction is under way
    bool sleepingSelf_ = false;
    bool asleep_ = false;  // sleeping itself or below a sleeping parent
    World* world_ = nullptr;
    SceneId scene_ = kNoScene;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ---------------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInstance(std::move(component), ComponentType::Of<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : GetComponents<T>())
        out.push_back(own);
    for (Transform* child : transform_.children())
        for (T* found : child->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
