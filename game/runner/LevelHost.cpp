/*
 * Keeps one program-wide pointer to the running host, tied to the life of its owner's object.
 */
#include "game/runner/LevelHost.h"

#include "game/core/OwnedPointer.h"

namespace {
OwnedPointer<LevelHost> current;
}

LevelHost* LevelHost::Current() {
    return current.get();
}

void LevelHost::Set(const engine::Component& owner, LevelHost* host) {
    current.Set(owner, host);
}

void LevelHost::Reset() {
    current.Reset();
}
