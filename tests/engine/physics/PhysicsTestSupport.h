// Shared by the physics tests: a world with box-building helpers and a component that logs the trigger
// contacts its object receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/math/MathTestSupport.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace engine {

// Every OnTriggerEnter it gets, as "receiver<other", into one log shared by the test.
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { entries.push_back(name() + "<" + other.name()); }
    static inline std::vector<std::string> entries;
};

class PhysicsTest : public testing::WorldTest {
protected:
    PhysicsTest() { ContactLog::entries.clear(); }

    PhysicsSystem& physics() { return world.Get<PhysicsSystem>(); }
    const std::vector<std::string>& entries() const { return ContactLog::entries; }

    // An object at `position` with a box collider of `size` and a contact log. It wakes once set up, as
    // a loaded scene does, so the physics sees the box at its size at once.
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(false);
        o->transform()->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<ContactLog>();
        o->SetActive(true);
        return box;
    }
    BoxCollider* Trigger(const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}) {
        return Box(name, position, size, true);
    }

    // Frames of exactly one fixed step each.
    void Steps(int count) { Frames(count, TimeState::kFixedDeltaTime); }
    // Entries logged since the last call.
    std::vector<std::string> TakeEntries() { return std::exchange(ContactLog::entries, {}); }
};

}  // namespace engine
