// Every hazard template hurts where it is drawn and, unless it swings across the track, only in its lane.
// A hazard's harmful collider (a trigger that kills: `touch`, or an enemy's own trigger) carries the shapes
// that show it as its children, so the box is measured against the bounds of those shapes; the lane is the
// runner's lane distance wide, around the lane nearest to the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/runner/RunnerTypes.h"
#include "game/shop/ShopRegistration.h"
#include "game/track/HazardContact.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/touch.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

// The templates that kill, and of them those that sweep across lanes by design.
const std::set<std::string> kHazards = {"Hammer",   "Pendulum",       "RisingWall",   "RollingBar",
                                        "Spikes",   "SpinningObject", "WalkingEnemy", "ShelledEnemy",
                                        "EnemyRow", "FireBoxEasy",    "FireBoxHard",  "FireBoxSliding"};
const std::set<std::string> kSweeping = {"Hammer", "Pendulum", "FireBoxSliding"};

// How far a face of a harmful box may stand off the drawn shapes (a box round a round shape).
constexpr float kFit = 0.15f;

std::vector<std::string> TrackTemplates() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(RUNNER_SOURCE_DIR "/content/resources/Track"))
        names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// The world box round a primitive as drawn (its unit extents, see MeshRenderer.h), rotated and scaled.
Bounds DrawnBounds(const engine::MeshRenderer& shape) {
    const engine::Transform& t = *shape.transform();
    Vector3 half{0.5f, 0.5f, 0.5f};
    if (shape.mesh == engine::PrimitiveType::Capsule) half.y = 1;
    if (shape.mesh == engine::PrimitiveType::Plane) half.y = 0;
    const Vector3 e = Vector3::Scale(Abs(t.lossyScale()), half);
    const engine::Quaternion q = t.rotation();
    const Vector3 extents =
        Abs(q * Vector3(e.x, 0, 0)) + Abs(q * Vector3(0, e.y, 0)) + Abs(q * Vector3(0, 0, e.z));
    return Bounds::FromCenterExtents(t.position(), extents);
}

std::string Text(const Bounds& b) {
    const auto v = [](Vector3 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    };
    return v(b.min) + " .. " + v(b.max);
}

class HazardVolumes : public game::testing::TrackTest,
                      public ::testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    HazardVolumes() {
        RegisterRunnerTypes();
        RegisterShopTypes();
        engine::AudioLibrary::LoadRecipes(RUNNER_SOURCE_DIR "/content/audio/Runner.json");
    }

    float LaneDistance() {
        GameObject* runnerTemplate = world.resources().Load("Player/Runner");
        EXPECT_NE(runnerTemplate, nullptr) << (log.lines.empty() ? "" : log.lines.back().text);
        auto* move = runnerTemplate ? runnerTemplate->GetComponent<Playermove>() : nullptr;
        EXPECT_NE(move, nullptr);
        return move ? move->lanedis : 0;
    }

    // The objects whose trigger kills the runner.
    std::vector<GameObject*> Harmful() const {
        std::vector<GameObject*> out;
        for (auto* c : world.FindObjectsOfType<touch>())
            out.push_back(c->gameObject());
        for (auto* c : world.FindObjectsOfType<touchandjump>())
            out.push_back(c->gameObject());
        for (auto* c : world.FindObjectsOfType<jumpshell>())
            out.push_back(c->gameObject());
        return out;
    }

    // Checks every harmful box as the hazard stands now; how many there were.
    int Check(const std::string& moment) {
        int boxes = 0;
        for (GameObject* hazard : Harmful()) {
            const std::string where = hazard->name() + " of " + std::get<0>(GetParam()) + " " + moment;
            bool drawnAny = false;
            Bounds drawn{};
            for (auto* shape : hazard->GetComponentsInChildren<engine::MeshRenderer>()) {
                const Bounds b = DrawnBounds(*shape);
                if (!drawnAny) drawn = b;
                drawn.Encapsulate(b);
                drawnAny = true;
            }
            for (auto* box : hazard->GetComponents<engine::Collider>()) {
                if (!box->isTrigger || !box->enabled()) continue;
                ++boxes;
                const Bounds harm = box->bounds();
                if (!drawnAny) {
                    ADD_FAILURE() << where << ": harm at " << Text(harm) << " and nothing drawn";
                    continue;
                }
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(harm.min[axis], drawn.min[axis], kFit)
                        << where << ", axis " << axis << ": harm " << Text(harm) << ", drawn " << Text(drawn);
                    EXPECT_NEAR(harm.max[axis], drawn.max[axis], kFit)
                        << where << ", axis " << axis << ": harm " << Text(harm) << ", drawn " << Text(drawn);
                }
                if (kSweeping.count(std::get<0>(GetParam()))) continue;
                const float lane =
                    laneDistance * std::clamp(std::round(harm.center().x / laneDistance), -1.0f, 1.0f);
                EXPECT_GE(harm.min.x, lane - laneDistance / 2 - 0.01f)
                    << where << ": harm " << Text(harm) << " leaves the lane at x " << lane;
                EXPECT_LE(harm.max.x, lane + laneDistance / 2 + 0.01f)
                    << where << ": harm " << Text(harm) << " leaves the lane at x " << lane;
            }
        }
        return boxes;
    }

    float laneDistance = 0;
};

TEST_P(HazardVolumes, HurtWhereDrawnAndInTheLane) {
    const auto& [name, lane] = GetParam();
    laneDistance = LaneDistance();
    ASSERT_GT(laneDistance, 0);
    Spawn("Track/" + name, {static_cast<float>(lane - 1) * laneDistance, 0, 0});
    RunnerTo({0, 0, -1000});  // far away: everything rests
    const int resting = Check("at rest");
    EXPECT_EQ(resting > 0, kHazards.count(name) > 0) << name << ": list it with the hazards, or not";
    // The runner close by: spikes up, bars rolling, hammers and pendulums through their swings.
    PutRunner({0, 0, -4});
    for (int step = 0; step < 20; ++step) {
        Frames(6);
        Check("at " + std::to_string(step * 0.1 + 0.1) + " s with the runner near");
    }
}

INSTANTIATE_TEST_SUITE_P(TrackTemplates, HazardVolumes,
                         ::testing::Combine(::testing::ValuesIn(TrackTemplates()),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& p) {
                             return std::get<0>(p.param) + "_Lane" + std::to_string(std::get<1>(p.param));
                         });

}  // namespace
