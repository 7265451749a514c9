/*
 * Counts only the runner's collider as a hit, with itself as the cause.
 */
#include "game/runner/Chamdaynoidau.h"

#include "engine/physics/Collider.h"
#include "game/track/TrackParts.h"
#include "game/track/touch.h"

void Chamdaynoidau::OnTriggerEnter(engine::Collider& other) {
    if (IsRunner(other)) touch::HitBy(*this);
}
