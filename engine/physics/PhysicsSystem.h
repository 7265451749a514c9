// The world's physics: every enabled collider of an active object and every rigid body. Once per fixed
// step (after FixedUpdate) it moves the bodies, notices colliders whose transform or shape changed since
// the last step, and sends OnTriggerEnter for each pair that started to overlap a trigger.
//
// Contacts: a pair counts while its boxes share volume and one of them is a trigger; colliders on the same
// object or the same body never pair. A new pair calls OnTriggerEnter(other) on every component of the
// first collider's object, then on every component of the second's, the pairs ordered by the colliders'
// creation order. A collider that is disabled, deactivated or destroyed leaves at once and ends its
// contacts (there is no exit call); enabled again while still overlapping, it enters again. A collider
// whose bounds are not finite takes part in nothing until they are.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ZGrid.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class GameObject;
class Rigidbody;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class PhysicsSystem final : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);

    // Acceleration of every non-kinematic body that uses gravity.
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    void FixedStep(float fixedDeltaTime) override;

    // The nearest solid collider the ray meets within maxDistance (infinity for no limit). A ray that
    // starts inside a box does not hit that box. False, and `hit` untouched, when it meets none.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);
    // Moves and queries see colliders where the last physics step saw them (or where they joined); this
    // brings every collider up to date now, for code that moved or resized some since. Contacts are still
    // found in the step.
    void SyncTransforms() { RefreshProxies(); }
    // Colliders taking part now.
    size_t colliderCount() const { return proxies_.size() - free_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // One level of a collider's transform chain as last seen: a change anywhere means it moved.
    struct PoseKey {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static PoseKey KeyOf(const Transform& t);
    // The level is that transform with the same values, bit for bit.
    static bool Holds(const PoseKey& seen, const Transform& t);
    // The step reads every proxy, so what it reads comes first and the usual transform chain (up to
    // kNearLevels deep) lives inside the proxy rather than behind another pointer.
    static constexpr size_t kNearLevels = 2;
    struct Proxy {
        Ref<Collider> collider;
        const Transform* transform = nullptr;  // the collider's own, fixed for its life
        Collider::Shape shape;
        uint32_t depth = 0;  // levels of the chain held
        bool live = false;
        bool dirty = false;  // waiting in dirty_ for its contacts to be looked at
        PoseKey near[kNearLevels];
        std::vector<PoseKey> far;  // levels from kNearLevels up
        // Read when something changed:
        uint64_t order = 0;
        ZGrid::Span span;
        std::vector<uint32_t> contacts;  // slots of the proxies it overlaps as a pair

        PoseKey& Level(size_t level) { return level < kNearLevels ? near[level] : far[level - kNearLevels]; }
    };
    // What the pair and sweep tests read of a proxy, in an array of its own (entries_, by slot): a grid
    // query's candidates are one small record each rather than a spread-out proxy.
    struct Entry {
        Bounds bounds;
        const GameObject* owner = nullptr;  // identity only
        ObjectRegistry::Id body;            // the attached body, for keeping its colliders apart
        bool trigger = false;
        bool finite = false;  // its bounds are finite, so it sits in the grid
    };
    struct NewPair {
        uint64_t firstOrder;
        uint64_t secondOrder;
        Ref<Collider> first;
        Ref<Collider> second;
    };
    struct Sweep {
        float moved;
        bool blocked;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Frees a slot, ending its contacts.
    void Forget(uint32_t slot);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Solid boxes that meet `region`, leaving out `self`'s object and body; valid until the next call.
    std::span<const Bounds> SolidsNear(const Bounds& region, const GameObject* self, Rigidbody* selfBody);
    // How far `box` gets along `axis` (0 x, 1 y, 2 z) by `distance` before it comes within `skin` of a
    // solid ahead of its center. Negative (pushed back) when it starts closer than that.
    static Sweep SweepAxis(const Bounds& box, int axis, float distance, float skin,
                           std::span<const Bounds> solids);

    void IntegrateBodies(float dt);
    void MoveBody(Rigidbody& body, Vector3 delta);
    // Turns a body by its spin for one step, the spin first cut to the body's limit.
    static void Spin(Rigidbody& body, float dt);
    static void Turn(Transform& t, const Quaternion& turn);
    // Re-reads the attached body of every collider at and under `root` (a body came or went there).
    void RefreshAttachments(const GameObject& root);
    void RefreshProxies();
    // The collider's transform chain is as the proxy holds it (the cheap test every step).
    static bool PoseUnchanged(Proxy& p);
    // Reads the collider's transform chain into the proxy; true when anything differs from what it held.
    // `rechained` is set when the chain itself changed (a new parent), not only its values.
    static bool ReadPose(Proxy& p, bool& rechained);
    // Recomputes the proxy's box and its place in the grid; `joining` for a collider just added.
    void UpdateBounds(uint32_t slot, const Collider& collider, bool joining);
    void MarkDirty(uint32_t slot);
    void FindContacts();
    static bool Pairs(const Entry& a, const Entry& b);
    void Link(uint32_t a, uint32_t b);
    void Unlink(uint32_t a, uint32_t b);
    bool InContact(const Ref<Collider>& a, const Ref<Collider>& b) const;
    void SendEnters();
    void Notify(const Ref<Collider>& self, const Ref<Collider>& other);

    World& world_;
    ZGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dirty_;
    std::vector<NewPair> newPairs_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Bounds> solids_;
};

}  // namespace engine
