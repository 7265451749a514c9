/*
 * Holds the running game in one file-local pointer tied to its owner, shared by the static
 * functions.
 */
#include "game/ui/GameControl.h"

#include "game/core/OwnedPointer.h"

namespace {
OwnedPointer<GameControl> current;
}

GameControl* GameControl::Current() {
    return current.get();
}

void GameControl::Set(const engine::Component& owner, GameControl* control) {
    current.Set(owner, control);
}

void GameControl::Reset() {
    current.Reset();
}
