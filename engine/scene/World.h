// The world: every live object, the clocks, the scenes and the frame loop. One world is current at a
// time; the static conveniences (GameObject::Create, Time, FindObjectsOfType) act on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/WorldSystem.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/time/Time.h"

namespace engine {

class Resources;
class SceneManager;

class World {
public:
    // The new world becomes the current one; its content folder holds build.json and the scene data.
    explicit World(std::string contentRoot = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; there is always one while any world exists.
    static World& Current();
    static bool HasCurrent();

    // Runs one frame of `dt` seconds of real time, in the order written in World.cpp.
    void Tick(double dt);
    // Whether the current frame runs paused, as an app behind a full-screen ad is: some system holds
    // the world (WorldSystem::PausesWorld). Nothing of the game runs and its clocks stand still.
    bool paused() const { return paused_; }
    // Called at the render step of each frame (the desktop program draws there).
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale) { time_.SetTimeScale(scale); }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    // The world's instance of an engine system, made on first use (T needs a World& constructor).
    template <class T>
    T& Get();
    SequenceRunner& sequences() { return sequences_; }
    const std::string& contentRoot() const { return contentRoot_; }

    // A new empty object in the scene that new objects join (NewObjectScene).
    GameObject* CreateGameObject(std::string name);
    // Copies an object and its children (from a template or the world). References inside the copy
    // that pointed into the original point into the copy. The copy lands in NewObjectScene(), or under
    // `parent` (keeping its local placement, joining the parent's scene) when one is given.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Moves a detached tree into the world (into `scene`), runs Awake/OnEnable of its active objects.
    GameObject* Attach(ObjectTree tree, SceneId scene);
    // Where an object made without a parent goes: during Awake or OnEnable, the scene of the object
    // that wakes; otherwise the active scene. A game makes a level scene the active one while it runs,
    // so that the level owns what is made meanwhile and unloading it removes all of it.
    SceneId NewObjectScene() const;
    // Destroyed at the end of this frame (after `delay` seconds of game time when given).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // The object (a root, or the root of its tree) survives every scene load and unload.
    void DontDestroyOnLoad(GameObject* object);

    // Objects in creation order; those marked for destruction stay until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // Destroys the objects of a scene now (used by scene unloads at their step of the frame).
    void DestroySceneObjects(SceneId scene);

    // Calls c.OnTriggerEnter(other) as hooks are called: an exception is logged and the caller goes on.
    void SendTriggerEnter(Component& c, Collider& other);

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle plumbing called by objects and components.
    void OnComponentActivated(Component& c);
    void OnComponentDeactivated(Component& c);
    void RegisterPasses(Component& c);
    void CallHook(Component& c, void (Component::*hook)(), const char* hookName);
    // Logs the exception being handled, naming the component and the hook.
    static void ReportException(Component& c, const char* hookName);
    // The name that a failing sequence's log line gives its owner (a component, as StartCoroutine makes).
    static std::string SequenceOwnerName(const Object& owner);

    void TickPaused(const std::vector<WorldSystem*>& holders);
    void RunFixedSteps();
    void RunStarts();
    void RunPass(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    void FlushDelayedDestroys();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void ForgetComponent(Component& c);

    std::string contentRoot_;
    TimeState time_;
    SequenceRunner sequences_{time_, &World::SequenceOwnerName};
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<WorldSystem>> systemsByType_;  // indexed by SystemTypeIndex
    std::vector<WorldSystem*> systems_;                        // in the order they were made
    std::function<void()> render_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // The lists a flush of destructions works in, kept between flushes (their room traded with the
    // queues) so that a destruction makes nothing on the heap; a flush inside a hook gets fresh ones.
    struct FlushLists {
        std::vector<Ref<Component>> components;
        std::vector<Ref<GameObject>> roots;
        std::vector<Component*> deadComponents;
        std::vector<GameObject*> deadObjects;
        std::vector<GameObject*> tree;
    };
    FlushLists flushLists_;
    bool listsDirty_ = false;
    bool paused_ = false;
    SceneId wakingScene_ = kNoScene;  // the scene of the object whose Awake or OnEnable runs
    World* previous_ = nullptr;
};

// Convenience forms on the current world, as component code expects them.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject* object, float delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void Destroy(Component* component) {
    World::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

template <class T>
T& World::Get() {
    const size_t index = SystemTypeIndex<T>();
    if (index >= systemsByType_.size()) systemsByType_.resize(index + 1);
    if (!systemsByType_[index]) {
        systemsByType_[index] = std::make_unique<T>(*this);
        systems_.push_back(systemsByType_[index].get());
    }
    return static_cast<T&>(*systemsByType_[index]);
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
