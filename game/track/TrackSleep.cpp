/*
 * Decides which top-level objects of the level scene sleep, from their z range and the runner's z.
 * The first LateUpdate with a runner calls Collect, which lists the pieces with their extents and
 * sets the reach ahead and behind; Look then sets each piece asleep or awake, and runs again once
 * the runner has moved far enough. The list is not extended later, so an object created after
 * Collect is never put to sleep here until OnDisable clears the list and it is built anew.
 */
#include "game/track/TrackSleep.h"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/track/Collectibles.h"

namespace {

// Gathered over a whole tree. Inspect only ever moves a flag away from its default, so the order
// in which objects are visited does not matter.
struct TreeFacts {
    bool drawnOrColliding = false;
    bool excluded = false;  // a camera, a light or the scene's settings
    bool still = true;
    bool solid = false;
};

void Widen(float& min, float& max, float low, float high) {
    min = engine::Mathf::Min(min, low);
    max = engine::Mathf::Max(max, high);
}

// The z range of `object`'s tree around `originZ`: every object's place, a drawn one by its size (the
// meshes are unit-sized), every collider by its box.
void ExtentOf(const engine::GameObject& object, float originZ, float& min, float& max) {
    const float z = object.transform()->position().z - originZ;
    float reach = 0;
    for (const auto& c : object.components()) {
        if (dynamic_cast<const engine::MeshRenderer*>(c.get())) {
            const engine::Vector3 s = object.transform()->lossyScale();
            // The largest scale is used as the reach to both sides, which covers a centred unit
            // mesh at any rotation: a scale of (4, 1, 10) has a half diagonal of about 5.4 and
            // gets a reach of 10.
            reach = engine::Mathf::Max(
                reach,
                engine::Mathf::Max(engine::Mathf::Abs(s.x),
                                   engine::Mathf::Max(engine::Mathf::Abs(s.y), engine::Mathf::Abs(s.z))));
        } else if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get())) {
            const engine::Bounds b = collider->bounds();
            // An unbounded box would stretch the range without end and keep the piece awake for
            // good, so it is left out.
            if (b.IsFinite()) Widen(min, max, b.min.z - originZ, b.max.z - originZ);
        }
    }
    Widen(min, max, z - reach, z + reach);
    // Hidden children count here too, unlike in Inspect, so the range already covers what may be
    // shown later.
    for (const engine::Transform* child : object.transform()->children())
        ExtentOf(*child->gameObject(), originZ, min, max);
}

void Inspect(const engine::GameObject& object, TreeFacts& facts) {
    for (const auto& c : object.components()) {
        const engine::Component* component = c.get();
        if (dynamic_cast<const engine::Camera*>(component) || dynamic_cast<const engine::Light*>(component) ||
            dynamic_cast<const engine::RenderSettings*>(component))
            facts.excluded = true;
        if (dynamic_cast<const engine::MeshRenderer*>(component)) facts.drawnOrColliding = true;
        if (const auto* collider = dynamic_cast<const engine::Collider*>(component)) {
            facts.drawnOrColliding = true;
            if (!collider->isTrigger) facts.solid = true;
        }
        // A coin's per-frame step only keeps its spin and credits a pick-up, which happens at the
        // runner; its body keeps turning while it sleeps.
        if (component->type()->hooks() != 0 && !dynamic_cast<const SpinningCoin*>(component))
            facts.still = false;
    }
    // What is hidden counts once it shows: in a still piece only the runner shows it (a coin's sparkle).
    for (const engine::Transform* child : object.transform()->children())
        if (child->gameObject()->activeSelf()) Inspect(*child->gameObject(), facts);
}

bool IsMover(const engine::GameObject& object) {
    return object.GetComponent<engine::Rigidbody>() || object.GetComponent<engine::CharacterController>();
}

}  // namespace

void TrackSleep::LateUpdate() {
    const engine::Transform* player = runner.get();
    if (!player) return;
    const float z = player->position().z;
    if (!collected_) {
        Collect(*player);
        Look(z);
    } else if (engine::Mathf::Abs(z - lookedAt_) >= kStep) {
        // Measured from the last look, not the last frame, so slow movement adds up: after a look
        // at z 10 the next comes at 11 or more, or at 9 or less.
        Look(z);
    }
}

void TrackSleep::OnDisable() {
    // Must come before the list is cleared, since the list is the only record here of what was put
    // to sleep. A root that no longer exists is passed over.
    for (Piece& piece : pieces_)
        if (engine::GameObject* root = piece.root.get()) root->SetSleeping(false);
    pieces_.clear();
    collected_ = false;
}

size_t TrackSleep::sleepingCount() const {
    return static_cast<size_t>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) {
        const engine::GameObject* root = p.root.get();
        return root && root->sleepingSelf();
    }));
}

void TrackSleep::Collect(const engine::Transform& player) {
    // Set even when no piece is found, so an empty level is not searched again every frame.
    collected_ = true;
    const engine::RenderSettings* settings = engine::RenderSettings::Current(*gameObject()->world());
    // With the fog ending at 100 both reaches are 150; with it ending at 10, ahead is 60 and
    // behind is held at 70. Without fog both are infinite, and the comparisons in Look keep every
    // piece awake.
    ahead_ = settings && settings->fog ? settings->fogEndDistance + kPastFog
                                       : std::numeric_limits<float>::infinity();
    behind_ = engine::Mathf::Max(kSoundReach, ahead_);
    for (const auto& object : gameObject()->world()->objects()) {
        // The runner's own tree and this script's object must stay out: asleep, they could not
        // bring about the next look.
        if (object->scene() != gameObject()->scene() || object->transform()->parent() ||
            object.get() == gameObject() || object->destroyRequested() ||
            player.IsChildOf(object->transform()))
            continue;
        TreeFacts facts;
        Inspect(*object, facts);
        if (facts.excluded || !facts.drawnOrColliding) continue;
        // What others may rest on stays awake ahead.
        Piece piece{object.get(), {0, 0}, {}, facts.still && !facts.solid, facts.solid};
        const float rootZ = object->transform()->position().z;
        ExtentOf(*object, rootZ, piece.extent.min, piece.extent.max);
        std::vector<engine::GameObject*> below;
        for (engine::Transform* child : object->transform()->children())
            below.push_back(child->gameObject());
        // Starts below the root, whose own movement Look follows through its position. The walk
        // goes on beneath a mover as well, so a body inside another body gets its own entry.
        while (!below.empty()) {
            engine::GameObject* o = below.back();
            below.pop_back();
            if (IsMover(*o)) {
                const float moverZ = o->transform()->position().z;
                Mover mover{o->transform(), {0, 0}};
                ExtentOf(*o, moverZ, mover.extent.min, mover.extent.max);
                piece.movers.push_back(mover);
            }
            for (engine::Transform* child : o->transform()->children())
                below.push_back(child->gameObject());
        }
        pieces_.push_back(std::move(piece));
    }
}

void TrackSleep::Look(float runnerZ) {
    lookedAt_ = runnerZ;
    for (Piece& piece : pieces_) {
        engine::GameObject* root = piece.root.get();
        if (!root) continue;
        const float rootZ = root->transform()->position().z;
        float low = rootZ + piece.extent.min;
        float high = rootZ + piece.extent.max;
        for (const Mover& mover : piece.movers)
            if (const engine::Transform* t = mover.transform.get()) {
                const float z = t->position().z;
                Widen(low, high, z + mover.extent.min, z + mover.extent.max);
            }
        // With the runner at 200 and a reach of 150, a piece sleeps once its far end is below 50,
        // a solid one once it is below 30.
        const float behind = runnerZ - behind_ - (piece.solid ? kSolidBehind : 0);
        // In the same case a still piece ahead sleeps while its near end is beyond 350. A piece
        // that is not still passes this half of the test at any distance ahead.
        const bool awake = high >= behind && (!piece.still || low <= runnerZ + ahead_);
        root->SetSleeping(!awake);
    }
}
