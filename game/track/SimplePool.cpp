/*
 * Reuses copies of templates instead of making new ones each time. Pools are kept in a map by the
 * template's instance id, and each copy carries a PoolMember pointing to its pool, so Despawn
 * needs the object alone. Copies leave the inactive queue when spawned and rejoin it when
 * despawned, parked under the PrefabStorage object if there is one. The map is made on demand, and
 * an object without a pool is destroyed on Despawn.
 */
#include "game/track/SimplePool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/track/PrefabStorage.h"

namespace {
void ParkUnderContainer(engine::GameObject* obj) {
    if (PrefabStorage* storage = PrefabStorage::Instance())
        obj->transform()->SetParent(storage->transform(), true);
}
}  // namespace

engine::GameObject* Pool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                bool isActive) {
    engine::GameObject* obj = nullptr;
    // A parked copy may have been destroyed meanwhile; its reference is then empty and is dropped.
    // The copy parked longest is reused first.
    while (!obj && !inactive.empty()) {
        obj = inactive.front().get();
        inactive.pop_front();
    }
    if (!obj) {
        if (!prefab) {
            engine::Log::Error("SimplePool: the template of this pool is gone; nothing to spawn");
            return nullptr;
        }
        obj = engine::Instantiate(*prefab);
        obj->transform()->SetPosition(position);
        obj->transform()->SetRotation(rotation);
        ParkUnderContainer(obj);
        // The shared pointer keeps the pool alive while a copy still refers to it, even after the
        // map has let it go. shared_from_this needs a pool owned by a shared_ptr, as Init makes
        // it.
        obj->AddComponent<PoolMember>()->myPool = shared_from_this();
    }
    // Set before SetActive, so that code run on enabling a reused copy finds the new placement.
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotation(rotation);
    obj->SetActive(isActive);
    return obj;
}

void Pool::Despawn(engine::GameObject* obj) {
    // Parked means queued: a copy spawned inactive (as Preload does) is parked as well, and a second
    // Despawn of the same copy does not queue it twice.
    const auto queued = std::find(inactive.begin(), inactive.end(), engine::Ref<engine::GameObject>(obj));
    if (queued != inactive.end()) return;
    obj->SetActive(false);
    inactive.emplace_back(obj);
}

void SimplePool::Init(engine::GameObject* prefab) {
    if (!pools) pools.emplace();
    if (prefab && !pools->contains(prefab->GetInstanceID()))
        pools->emplace(prefab->GetInstanceID(), std::make_shared<Pool>(prefab));
}

std::vector<engine::GameObject*> SimplePool::Preload(engine::GameObject* prefab, int qty) {
    Init(prefab);
    std::vector<engine::GameObject*> objects;
    // All copies are spawned before any is despawned. Despawning inside the loop would let the
    // next Spawn take the same copy again, and an empty pool would end up with one copy instead of
    // qty.
    for (int i = 0; i < qty; ++i)
        objects.push_back(Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), false));
    for (engine::GameObject* obj : objects)
        Despawn(obj);
    return objects;
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool isActive) {
    if (!prefab) {
        engine::Log::Error("SimplePool: Spawn without a template");
        return nullptr;
    }
    Init(prefab);
    return pools->at(prefab->GetInstanceID())->Spawn(position, rotation, isActive);
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, bool isActive) {
    return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), isActive);
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj);
    ParkUnderContainer(obj);
}

void SimplePool::ClearAllPoolType(engine::GameObject* prefab) {
    if (!prefab) return;
    if (!pools) {
        engine::Log::Info("pool null");
        pools.emplace();
    }
    const auto it = pools->find(prefab->GetInstanceID());
    if (it == pools->end()) {
        engine::Log::Info("not ct,eturn");
        return;
    }
    // Copies out in the scene are left alone. They still hold the old pool and return to it, while
    // the next Spawn of this template starts a new one.
    for (const engine::Ref<engine::GameObject>& obj : it->second->inactive)
        engine::Destroy(obj.get());
    it->second->inactive.clear();
    pools->erase(it);
}

int SimplePool::GetStackCount(engine::GameObject* prefab) {
    if (!pools) pools.emplace();
    if (!prefab) return 0;
    const auto it = pools->find(prefab->GetInstanceID());
    return it == pools->end() ? 0 : static_cast<int>(it->second->inactive.size());
}

void SimplePool::ClearPool() {
    // Forgets the pools without destroying their copies; the next Init makes a fresh map.
    pools.reset();
}
