// A fresh world per game test: the engine's and the game's process-wide state put back first.
#pragma once

#include <string>

#include "engine/net/Reachability.h"
#include "game/GameStatics.h"
#include "support/WorldFixture.h"

namespace game::testing {

// The game's and the engine's statics put back. Game tests see a device that is online, whatever the
// machine has, unless they take the network away.
inline void ResetGameTestStatics() {
    ResetGameStatics();
    engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

struct FreshGameStatics {
    FreshGameStatics() { ResetGameTestStatics(); }
};

class GameTest : public engine::testing::WorldTest {
protected:
    explicit GameTest(std::string contentRoot = {})
        : WorldTest(std::move(contentRoot), &ResetGameTestStatics) {}
};

}  // namespace game::testing
