// The base of the game's scene singletons (the sound manager, the popups, the service starter): one
// instance, found in the loaded scenes or made from its template on first use.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

// What a singleton type declares about itself, as `static constexpr SingletonAttribute kSingleton{...}`:
// the resource path of its template and whether its object survives scene loads.
struct SingletonAttribute {
    const char* Name = "";
    bool IsDontDestroy = false;
};

template <class T>
class Singleton : public engine::Component {
public:
    // The one instance, settled on first use; nullptr when there is none and none can be made.
    static T* Instance();
    static void SetInstance(T* value) {
        _instance = value;
        _instantiated = value != nullptr;
    }
    // Settled, and its object still exists.
    static bool Instantiated() { return _instantiated && _instance; }

    // A second copy destroys its own object at creation.
    void Awake() final {
        isDestroy = false;
        if (engine::World::Current().FindObjectsOfType<T>().size() > 1) {
            isDestroy = true;
            engine::Destroy(gameObject());
        }
        OnAwake();
    }

protected:
    virtual void OnAwake() {}
    virtual void Init() {}
    bool isDestroy = false;

private:
    static SingletonAttribute Attribute() {
        if constexpr (requires { T::kSingleton; })
            return T::kSingleton;
        else
            return {};
    }

    // A Ref, so that a destroyed singleton's object reads as not settled and the next read settles again.
    static inline engine::Ref<T> _instance;
    static inline bool _instantiated = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (Instantiated()) return _instance.get();
    _instantiated = false;
    const SingletonAttribute attribute = Attribute();
    engine::World& world = engine::World::Current();
    std::vector<T*> found = world.FindObjectsOfType<T>();
    if (!found.empty()) {
        _instance = found.front();
        for (size_t i = 1; i < found.size(); ++i)
            engine::Destroy(found[i]->gameObject());
        if (attribute.IsDontDestroy) engine::DontDestroyOnLoad(found.front()->gameObject());
    } else {
        if (std::string(attribute.Name).empty()) return nullptr;
        engine::GameObject* original = engine::Resources::LoadTemplate(attribute.Name);
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(*original);
        copy->SetName(engine::ComponentType::Of<T>().name());
        // A singleton made on demand lives like one found in a scene.
        if (attribute.IsDontDestroy) engine::DontDestroyOnLoad(copy);
        _instance = copy->GetComponent<T>();
        if (!_instance) return nullptr;
    }
    _instantiated = true;
    return _instance.get();
}
