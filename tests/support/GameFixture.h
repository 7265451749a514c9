// A fresh world per game test: the engine's and the game's process-wide state put back first.
#pragma once

#include "engine/net/Reachability.h"
#include "game/GameStatics.h"
#include "support/WorldFixture.h"

namespace game::testing {

// Game tests see a device that is online, whatever the machine has, unless they take the network away.
struct FreshGameStatics {
    FreshGameStatics() {
        ResetGameStatics();
        engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(std::string contentRoot = {}) : world(std::move(contentRoot)) {}

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            world.Tick(dt);
    }

    FreshGameStatics fresh;
    engine::testing::LogCapture log;
    engine::World world;
};

}  // namespace game::testing
