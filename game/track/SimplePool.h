// A pool of reusable scene objects per template, so that effects and hazards are parked and brought back
// instead of being created and destroyed.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// The parked copies of one template.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    explicit Pool(engine::GameObject* prefabObject) : prefab(prefabObject) {}

    // The first parked copy that still exists, or a new one under the pool container; placed and set
    // active or inactive as asked.
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                              bool isActive);
    // Deactivates and parks the copy; a copy already parked stays parked once.
    void Despawn(engine::GameObject* obj);

    int nextId = 1;
    std::deque<engine::Ref<engine::GameObject>> inactive;
    engine::Ref<engine::GameObject> prefab;
};

// Added to every copy a pool makes: which pool takes it back.
class PoolMember : public engine::Component {
public:
    std::shared_ptr<Pool> myPool;
};

class SimplePool {
public:
    // Makes qty copies and parks them; returns them.
    static std::vector<engine::GameObject*> Preload(engine::GameObject* prefab, int qty);
    static engine::GameObject* Spawn(engine::GameObject* prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool isActive);
    // At the origin, unrotated.
    static engine::GameObject* Spawn(engine::GameObject* prefab, bool isActive);
    // The same through a component of the template; returns that component of the copy.
    template <class T>
    static T* Spawn(T* prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                    bool isActive) {
        if (!prefab) return nullptr;
        engine::GameObject* obj = Spawn(prefab->gameObject(), position, rotation, isActive);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(T* prefab, bool isActive) {
        return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), isActive);
    }
    // Parks a pooled copy under the pool container; an object from no pool is destroyed.
    static void Despawn(engine::GameObject* obj);
    // Destroys the parked copies of the template and forgets its pool.
    static void ClearAllPoolType(engine::GameObject* prefab);
    // How many copies of the template are parked; 0 without a pool.
    static int GetStackCount(engine::GameObject* prefab);
    // Forgets every pool (their objects stay as they are).
    static void ClearPool();

private:
    static void Init(engine::GameObject* prefab);
    // Pools by the template's instance id, so that a gone template never matches a new one.
    static inline std::optional<std::map<uint64_t, std::shared_ptr<Pool>>> pools;
};
