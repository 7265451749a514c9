// The small helpers of the character models: animator parameter ids by action, the legs layer's weight
// switch and the kill zone.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/runner/Chamdaynoidau.h"
#include "game/runner/CharacterAnimatorHashedKey.h"
#include "game/runner/RunnerTypes.h"
#include "game/shop/ShopRegistration.h"
#include "game/track/touch.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace {

using engine::Animator;
using game::testing::GameTest;

// Each action is checked as uncached just before its own lookup, so a lookup that marked other
// actions as cached too would fail here. The test needs a cache that no earlier test has filled.
TEST(CharacterAnimatorHashedKey, GivesTheIdOfTheParameterNamedAsTheActionOnceWorkedOut) {
    game::testing::FreshGameStatics fresh;
    struct Case {
        CharacterAction action;
        const char* parameter;
    };
    // Only the first entry names Case: that is enough to deduce the list's type, and the bare
    // braces after it convert to it.
    for (const Case& c : {Case{CharacterAction::Run, "Run"},
                          {CharacterAction::Action, "Action"},
                          {CharacterAction::RandomValue, "RandomValue"},
                          {CharacterAction::Attack, "Attack"},
                          {CharacterAction::Jump, "Jump"}}) {
        EXPECT_FALSE(CharacterAnimatorHashedKey::IsCached(c.action)) << c.parameter;
        const int id = CharacterAnimatorHashedKey::ToAnimatorHashedKey(c.action);
        EXPECT_EQ(id, Animator::StringToHash(c.parameter));
        EXPECT_TRUE(CharacterAnimatorHashedKey::IsCached(c.action)) << c.parameter;
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(c.action), id) << c.parameter;
    }
    EXPECT_FALSE(CharacterAnimatorHashedKey::IsCached(CharacterAction::Idle)) << "only what was asked";
}

// Writes two animator controllers that differ only in the switch's settings; Character() then
// picks one by name.
class WeightAdjustorTest : public GameTest {
protected:
    WeightAdjustorTest() : GameTest(content.path()) {
        engine::RegisterEngineComponents();
        RegisterRunnerTypes();
        RegisterShopTypes();
        // Three layers, the switch on the states of the last two; the second controller names layer 1
        // as its legs.
        for (const char* legs : {"", R"(, "fields": {"layerIndexLeg": 1})"}) {
            // `legs` brings its own leading comma, so the longer variant reads {"type":
            // "WeightAdjustor", "fields": {"layerIndexLeg": 1}} and stays valid JSON.
            const std::string behaviour = std::string(R"({"type": "WeightAdjustor")") + legs + "}";
            // Both switched layers start at 0.5, a weight no case expects, so a switch that never
            // ran cannot pass.
            content.Write(std::string("animation/") + (*legs ? "LegsFirst" : "Character") + ".json",
                          R"({"parameters": [{"name": "Run", "kind": "bool"}], "layers": [
                    {"name": "Base", "states": [{"name": "Idle"}]},
                    {"name": "Upper", "weight": 0.5, "states": [{"name": "Wave", "behaviours": [)" +
                              behaviour + R"(]}]},
                    {"name": "Legs", "weight": 0.5, "states": [{"name": "Trot", "behaviours": [)" +
                              behaviour + "]}]}]}");
        }
    }

    // `controller` is the file's name under animation/ without .json, and also names the object.
    Animator* Character(const char* controller) {
        auto* animator = world.CreateGameObject(controller)->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }

    // Static because the base constructor takes its path, and a non-static member would not be
    // constructed yet at that point.
    static inline engine::testing::ContentFolder content;
};

// With layerIndexLeg 1 the roles swap: running gives layer 1 full weight and layer 2 none, the
// reverse of the "Character" controller. Layer 0 keeps weight 1 in every case.
TEST_F(WeightAdjustorTest, RunningShowsOnlyTheLegsLayerAndStandingEverythingElse) {
    struct Case {
        const char* controller;
        bool run;
        float upper, legs;
    };
    for (const Case& c : {Case{"Character", true, 0, 1},
                          {"Character", false, 1, 0},
                          {"LegsFirst", true, 1, 0},
                          {"LegsFirst", false, 0, 1}}) {
        SCOPED_TRACE(std::string(c.controller) + (c.run ? " running" : " standing"));
        Animator* animator = Character(c.controller);
        ASSERT_NE(animator->controller(), nullptr);
        animator->SetBool("Run", c.run);
        Frames(1);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), c.upper);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), c.legs);
        animator->SetBool("Run", !c.run);
        Frames(1);
        // The weights are only 0 or 1, so 1 - x is the opposite state: "Character" running expects
        // 0 and 1, then 1 and 0 once Run is cleared.
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1 - c.upper) << "it follows every change";
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 1 - c.legs);
    }
}

// Starts from flagtouch 0, 1 and 3, the last being what a death or a revive leaves behind; a
// player's entry must end at 1 from each.
TEST(Chamdaynoidau, TheRunnerEnteringItIsHitEvenWhenDeadOrProtected) {
    game::testing::FreshGameStatics fresh;
    engine::World world;
    engine::RegisterEngineComponents();
    auto* zone = world.CreateGameObject("Zone")->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    // Centred on the origin, the zone reaches one unit each way, so a body waiting at z = 10 is
    // well outside.
    zone->size = {2, 2, 2};
    zone->gameObject()->AddComponent<Chamdaynoidau>();
    const auto enter = [&](const char* tag, int before) {
        engine::GameObject* body = world.CreateGameObject("Body");
        body->SetTag(tag);
        body->transform()->SetPosition({0, 0, 10});
        body->AddComponent<engine::BoxCollider>();
        // One frame outside comes first, so that the later move is a real entry; the flag is set
        // only after it.
        world.Tick(1.0 / 60.0);
        touch::flagtouch = before;
        body->transform()->SetPosition({0, 0, 0});
        for (int i = 0; i < 3; ++i)
            world.Tick(1.0 / 60.0);
        // Read before the body is destroyed, so that its removal cannot affect the result.
        const int after = touch::flagtouch;
        engine::Destroy(body);
        // Lets the removal go through before the next call brings in another body.
        world.Tick(1.0 / 60.0);
        return after;
    };
    EXPECT_EQ(enter("Untagged", 0), 0) << "only the runner";
    for (const int before : {0, 1, 3})
        EXPECT_EQ(enter("Player", before), 1) << before;
}

}  // namespace
