#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Bodies keep this gap to what they rest on, so that sliding along a face never counts as entering it.
constexpr float kBodySkin = 0.001f;
// Boxes must overlap across a sweep by more than this to block it; float error in a resting contact
// stays below it.
constexpr float kSlop = 1e-4f;

// Exact comparison: any change at all to a transform or a shape is a move (and NaN equals itself, so a
// broken transform is not re-read every step). Float by float, as the values were stored: a wider load
// over several fresh narrow stores waits for them to reach the cache.
uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}
bool SameBits(const Vector3& a, const Vector3& b) {
    return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z))) == 0;
}
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z)) |
            (Bits(a.w) ^ Bits(b.w))) == 0;
}

bool SameId(ObjectRegistry::Id a, ObjectRegistry::Id b) {
    return a.slot == b.slot && a.generation == b.generation;
}

// The id of a collider's body, or none.
ObjectRegistry::Id BodyId(const Rigidbody* body) {
    return body ? body->id() : ObjectRegistry::Id{};
}

bool OverlapsAcross(const Bounds& a, const Bounds& b, int axis) {
    for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        if (!(a.min[k] < b.max[k] - kSlop && b.min[k] < a.max[k] - kSlop)) return false;
    }
    return true;
}

// Distance along a unit ray to where it enters the box, with the face's normal; false when it misses,
// when the box is behind, or when the ray starts inside.
bool RayEntersBox(Vector3 origin, Vector3 direction, const Bounds& box, float& distance, Vector3& normal) {
    float near = -Mathf::Infinity;
    float far = Mathf::Infinity;
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (d == 0) {
            if (o < box.min[axis] || o > box.max[axis]) return false;
            continue;
        }
        float t1 = (box.min[axis] - o) / d;
        float t2 = (box.max[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            nearAxis = axis;
        }
        far = Mathf::Min(far, t2);
        if (near > far) return false;
    }
    if (nearAxis < 0 || near < 0) return false;
    distance = near;
    normal = Vector3::zero();
    normal[nearAxis] = direction[nearAxis] > 0 ? -1.0f : 1.0f;
    return true;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {}

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
    IntegrateBodies(fixedDeltaTime);
    RefreshProxies();
    FindContacts();
    SendEnters();
}

// ---- membership -------------------------------------------------------------------------------------

void PhysicsSystem::Add(Collider& collider) {
    if (collider.proxy_ != Collider::kNoProxy) return;
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        entries_.emplace_back();
        // Room for every slot to be freed, made here with the slot rather than in Forget mid-frame.
        free_.reserve(proxies_.capacity());
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Proxy& p = proxies_[slot];
    p.collider = &collider;
    p.transform = collider.transform();
    p.order = collider.creationOrder_;
    p.shape = collider.LocalShape();
    p.live = true;
    p.depth = 0;
    entries_[slot] = {
        {}, collider.gameObject(), BodyId(collider.attachedRigidbody()), collider.isTrigger, false};
    p.contacts.clear();
    // Room for a few contacts now, so that touching things later allocates nothing in the step.
    p.contacts.reserve(4);
    bool rechained = false;
    ReadPose(p, rechained);
    collider.proxy_ = slot;
    UpdateBounds(slot, collider, true);
    MarkDirty(slot);
}

void PhysicsSystem::Remove(Collider& collider) {
    if (collider.proxy_ == Collider::kNoProxy) return;
    Forget(collider.proxy_);
    collider.proxy_ = Collider::kNoProxy;
}

void PhysicsSystem::Forget(uint32_t slot) {
    Proxy& p = proxies_[slot];
    Entry& e = entries_[slot];
    while (!p.contacts.empty())
        Unlink(slot, p.contacts.back());
    if (e.finite) grid_.Remove(slot, p.span);
    // A slot still listed in dirty_ is skipped there, as it is no longer live.
    p.live = false;
    p.collider = nullptr;
    e = {};
    free_.push_back(slot);
}

void PhysicsSystem::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), Ref<Rigidbody>(&body)) != bodies_.end()) return;
    bodies_.emplace_back(&body);
    RefreshAttachments(*body.gameObject());
}

// Its colliders stay attached while the component exists (a disabled body still holds them together).
void PhysicsSystem::Remove(Rigidbody& body) {
    std::erase(bodies_, Ref<Rigidbody>(&body));
}

void PhysicsSystem::RefreshAttachments(const GameObject& root) {
    for (const auto& component : root.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->proxy_ != Collider::kNoProxy)
            entries_[c->proxy_].body = BodyId(c->attachedRigidbody());
    for (const Transform* child : root.transform()->children())
        RefreshAttachments(*child->gameObject());
}

// ---- bodies -----------------------------------------------------------------------------------------

void PhysicsSystem::IntegrateBodies(float dt) {
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* body = ref.get();
        // Bodies leave before they are deleted; a null here would be a body deleted outside the world.
        if (!body || body->isKinematic) continue;
        Vector3& v = body->velocity;
        Vector3& w = body->angularVelocity;
        if (body->useGravity) v += gravity * dt;
        const RigidbodyConstraints frozen = body->constraints;
        if (HasFlag(frozen, RigidbodyConstraints::FreezePositionX)) v.x = 0;
        if (HasFlag(frozen, RigidbodyConstraints::FreezePositionY)) v.y = 0;
        if (HasFlag(frozen, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
        if (HasFlag(frozen, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
        if (HasFlag(frozen, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
        if (HasFlag(frozen, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
        if (v.x != 0 || v.y != 0 || v.z != 0) MoveBody(*body, v * dt);
        Spin(*body, dt);
    }
}

void PhysicsSystem::Spin(Rigidbody& body, float dt) {
    Rigidbody::SpinStep& s = body.spinStep_;
    Vector3& w = body.angularVelocity;
    const float limit = body.maxAngularVelocity;
    if (!s.known || !SameBits(s.spin, w) || Bits(s.limit) != Bits(limit) || Bits(s.dt) != Bits(dt)) {
        s = {w, limit, dt, w, Quaternion::identity(), false, true};
        float speed = w.magnitude();
        if (speed > limit) {
            s.clamped = w * (limit / speed);
            speed = limit;
        }
        if (speed > 0) {
            s.turn = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, s.clamped / speed);
            s.turns = true;
        }
    }
    w = s.clamped;
    if (s.turns) Turn(*body.transform(), s.turn);
}

// SetRotation((turn * t.rotation()).normalized()) with the parent's rotation worked out once.
void PhysicsSystem::Turn(Transform& t, const Quaternion& turn) {
    const Transform* parent = t.parent();
    if (!parent) {
        t.SetLocalRotation((turn * t.localRotation()).normalized());
        return;
    }
    const Quaternion above = parent->rotation();
    const Quaternion world = (turn * (above * t.localRotation())).normalized();
    t.SetLocalRotation(Quaternion::Inverse(above) * world);
}

void PhysicsSystem::MoveBody(Rigidbody& body, Vector3 delta) {
    Transform* t = body.transform();
    // The body's own solid colliders make the box it is swept as.
    Bounds box;
    bool solid = false;
    for (const auto& component : body.gameObject()->components()) {
        const auto* c = dynamic_cast<const Collider*>(component.get());
        if (!c || c->isTrigger || c->proxy_ == Collider::kNoProxy) continue;
        const Bounds b = c->bounds();
        if (!b.IsFinite()) continue;
        if (solid) {
            box.Encapsulate(b);
        } else {
            box = b;
            solid = true;
        }
    }
    if (!solid) {
        t->SetPosition(t->position() + delta);
        return;
    }
    const Vector3 reach(Mathf::Abs(delta.x) + kBodySkin, Mathf::Abs(delta.y) + kBodySkin,
                        Mathf::Abs(delta.z) + kBodySkin);
    const std::span<const Bounds> solids = SolidsNear(box.Expanded(reach), body.gameObject(), &body);
    Vector3 moved;
    for (int axis : {1, 0, 2}) {
        const Sweep s = SweepAxis(box, axis, delta[axis], kBodySkin, solids);
        box.min[axis] += s.moved;
        box.max[axis] += s.moved;
        moved[axis] = s.moved;
        if (s.blocked) body.velocity[axis] = 0;
    }
    t->SetPosition(t->position() + moved);
}

std::span<const Bounds> PhysicsSystem::SolidsNear(const Bounds& region, const GameObject* self,
                                                  Rigidbody* selfBody) {
    solids_.clear();
    const ObjectRegistry::Id body = BodyId(selfBody);
    grid_.Query(region.min.z, region.max.z, [&](uint32_t slot) {
        const Entry& e = entries_[slot];
        if (e.trigger || e.owner == self || (selfBody && SameId(e.body, body)) ||
            !e.bounds.Intersects(region))
            return;
        solids_.push_back(e.bounds);
    });
    return solids_;
}

PhysicsSystem::Sweep PhysicsSystem::SweepAxis(const Bounds& box, int axis, float distance, float skin,
                                              std::span<const Bounds> solids) {
    Sweep result{distance, false};
    if (distance == 0) return result;
    const float middle = (box.min[axis] + box.max[axis]) * 0.5f;
    for (const Bounds& s : solids) {
        if (!OverlapsAcross(box, s, axis)) continue;
        // Only what lies ahead of the box's middle blocks, so a box that starts a little inside something
        // is pushed back out on the side it came from, and one deep inside can leave.
        if (distance > 0) {
            if (s.min[axis] < middle) continue;
            const float allowed = s.min[axis] - box.max[axis] - skin;
            if (allowed < result.moved) result = {allowed, true};
        } else {
            if (s.max[axis] > middle) continue;
            const float allowed = s.max[axis] - box.min[axis] + skin;
            if (allowed > result.moved) result = {allowed, true};
        }
    }
    return result;
}

// ---- colliders and contacts ---------------------------------------------------------------------------

void PhysicsSystem::RefreshProxies() {
    const auto count = static_cast<uint32_t>(proxies_.size());
    for (uint32_t slot = 0; slot < count; ++slot) {
        Proxy& p = proxies_[slot];
        if (!p.live) continue;
        Collider* c = p.collider.get();
        // Colliders leave before they are deleted; one deleted outside the world is dropped here.
        if (!c) {
            Forget(slot);
            continue;
        }
        bool rechained = false;
        bool moved = !PoseUnchanged(p) && ReadPose(p, rechained);
        const Collider::Shape shape = c->LocalShape();
        if (!SameBits(shape.center, p.shape.center) || !SameBits(shape.halfSize, p.shape.halfSize)) {
            p.shape = shape;
            moved = true;
        }
        Entry& e = entries_[slot];
        if (rechained) e.body = BodyId(c->attachedRigidbody());
        if (moved) UpdateBounds(slot, *c, false);
        if (moved || e.trigger != c->isTrigger) {
            e.trigger = c->isTrigger;
            MarkDirty(slot);
        }
    }
}

PhysicsSystem::PoseKey PhysicsSystem::KeyOf(const Transform& t) {
    return {&t, t.localPosition(), t.localRotation(), t.localScale()};
}

bool PhysicsSystem::Holds(const PoseKey& seen, const Transform& t) {
    return seen.transform == &t && SameBits(seen.position, t.localPosition()) &&
           SameBits(seen.rotation, t.localRotation()) && SameBits(seen.scale, t.localScale());
}

bool PhysicsSystem::PoseUnchanged(Proxy& p) {
    uint32_t level = 0;
    for (const Transform* t = p.transform; t; t = t->parent(), ++level)
        if (level >= p.depth || !Holds(p.Level(level), *t)) return false;
    return level == p.depth;
}

bool PhysicsSystem::ReadPose(Proxy& p, bool& rechained) {
    bool changed = false;
    uint32_t level = 0;
    for (const Transform* t = p.transform; t; t = t->parent(), ++level) {
        if (level < p.depth) {
            PoseKey& seen = p.Level(level);
            if (Holds(seen, *t)) continue;
            if (seen.transform != t) rechained = true;
            seen = KeyOf(*t);
        } else {
            if (level >= kNearLevels && level - kNearLevels >= p.far.size()) p.far.emplace_back();
            p.Level(level) = KeyOf(*t);
            rechained = true;
        }
        changed = true;
    }
    if (level != p.depth) rechained = changed = true;
    p.depth = level;
    return changed;
}

void PhysicsSystem::UpdateBounds(uint32_t slot, const Collider& collider, bool joining) {
    Proxy& p = proxies_[slot];
    Entry& e = entries_[slot];
    Collider::WorldBounds(p.shape, *collider.transform(), e.bounds);
    if (!e.bounds.IsFinite()) {
        if (e.finite || joining)
            Log::Error("Collider on '" + collider.name() +
                       "' has bounds that are not finite (check its transform and size); it touches nothing "
                       "until they are");
        if (e.finite) grid_.Remove(slot, p.span);
        e.finite = false;
        return;
    }
    // The new span goes straight into the proxy: a copy that a call takes by address would be read back
    // from memory before its halves are written there.
    const ZGrid::Span before = p.span;
    p.span = ZGrid::SpanOf(e.bounds.min.z, e.bounds.max.z);
    if (!e.finite)
        grid_.Insert(slot, p.span);
    else if (!(p.span == before))
        grid_.Move(slot, before, p.span);
    e.finite = true;
}

void PhysicsSystem::MarkDirty(uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(slot);
}

// The cheap tests first: most candidates of a query fail on them.
inline bool PhysicsSystem::Pairs(const Entry& a, const Entry& b) {
    if (!(a.trigger || b.trigger) || !a.finite || !b.finite || a.owner == b.owner ||
        !a.bounds.Intersects(b.bounds))
        return false;
    // The same body only while it lives: once it is gone its colliders pair.
    return !(a.body.generation != 0 && SameId(a.body, b.body) && ObjectRegistry::IsAlive(a.body));
}

void PhysicsSystem::Link(uint32_t a, uint32_t b) {
    proxies_[a].contacts.push_back(b);
    proxies_[b].contacts.push_back(a);
}

void PhysicsSystem::Unlink(uint32_t a, uint32_t b) {
    auto drop = [](std::vector<uint32_t>& list, uint32_t slot) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    drop(proxies_[a].contacts, b);
    drop(proxies_[b].contacts, a);
}

void PhysicsSystem::FindContacts() {
    // Only a collider that moved, changed or joined can have started or stopped touching another.
    for (const uint32_t slot : dirty_) {
        Proxy& p = proxies_[slot];
        const bool look = p.live && p.dirty;
        p.dirty = false;
        if (!look) continue;
        const Entry& e = entries_[slot];
        for (size_t k = 0; k < p.contacts.size();) {
            const uint32_t other = p.contacts[k];
            if (Pairs(e, entries_[other]))
                ++k;
            else
                Unlink(slot, other);
        }
        if (!e.finite) continue;
        grid_.Query(p.span, [&](uint32_t other) {
            if (other == slot || !Pairs(e, entries_[other])) return;
            const Proxy& q = proxies_[other];
            if (std::find(p.contacts.begin(), p.contacts.end(), other) != p.contacts.end()) return;
            Link(slot, other);
            if (p.order < q.order)
                newPairs_.push_back({p.order, q.order, p.collider, q.collider});
            else
                newPairs_.push_back({q.order, p.order, q.collider, p.collider});
        });
    }
    dirty_.clear();
}

bool PhysicsSystem::InContact(const Ref<Collider>& a, const Ref<Collider>& b) const {
    const Collider* ca = a.get();
    const Collider* cb = b.get();
    if (!ca || !cb || ca->proxy_ == Collider::kNoProxy || cb->proxy_ == Collider::kNoProxy) return false;
    const std::vector<uint32_t>& contacts = proxies_[ca->proxy_].contacts;
    return std::find(contacts.begin(), contacts.end(), cb->proxy_) != contacts.end();
}

void PhysicsSystem::SendEnters() {
    if (newPairs_.empty()) return;
    std::sort(newPairs_.begin(), newPairs_.end(), [](const NewPair& a, const NewPair& b) {
        return a.firstOrder != b.firstOrder ? a.firstOrder < b.firstOrder : a.secondOrder < b.secondOrder;
    });
    // Callbacks may disable, deactivate or move anything, and add colliders; none of that touches
    // newPairs_, which only FindContacts fills.
    for (const NewPair& pair : newPairs_) {
        Notify(pair.first, pair.second);
        Notify(pair.second, pair.first);
    }
    newPairs_.clear();
}

void PhysicsSystem::Notify(const Ref<Collider>& self, const Ref<Collider>& other) {
    const Collider* receiver = self.get();
    if (!receiver) return;
    const GameObject* object = receiver->gameObject();
    // Components added by a callback wait for the next contact.
    const size_t count = object->components().size();
    for (size_t k = 0; k < count && k < object->components().size(); ++k) {
        // A callback that ended the contact (disabled or deactivated either side) stops the rest.
        Collider* sender = other.get();
        if (!sender || !InContact(self, other)) return;
        world_.SendTriggerEnter(*object->components()[k], *sender);
    }
}

// ---- queries ------------------------------------------------------------------------------------------

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const float endZ = dir.z == 0 ? origin.z : origin.z + dir.z * maxDistance;
    float best = maxDistance;
    const Proxy* nearest = nullptr;
    Vector3 nearestNormal;
    grid_.Query(Mathf::Min(origin.z, endZ), Mathf::Max(origin.z, endZ), [&](uint32_t slot) {
        const Entry& e = entries_[slot];
        if (e.trigger) return;
        float distance;
        Vector3 normal;
        if (!RayEntersBox(origin, dir, e.bounds, distance, normal) || distance > best) return;
        const Proxy& p = proxies_[slot];
        // Equal distances go to the older collider, so that the answer never depends on grid order.
        if (nearest && distance == best && nearest->order < p.order) return;
        best = distance;
        nearest = &p;
        nearestNormal = normal;
    });
    if (!nearest) return false;
    hit = {nearest->collider.get(), origin + dir * best, nearestNormal, best};
    return true;
}

}  // namespace engine
