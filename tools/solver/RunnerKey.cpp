#include "tools/solver/RunnerKey.h"

#include <cmath>

#include "app/session/StateHash.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/runner/Playermove.h"

namespace solver {

namespace {

// To 1/16 of a unit: a lane change's pull leaves a remainder that halves every frame, and branches
// that changed lane a step apart are within a few hundredths of each other a step later; nothing on the
// track is placed finer than that.
double Coarse(float value) {
    return std::round(value * 16.0) / 16.0;
}

void Vector(session::StateHasher& hash, const char* name, const engine::Vector3& v) {
    hash.Float(name, Coarse(v.x));
    hash.Float(name, Coarse(v.y));
    hash.Float(name, Coarse(v.z));
}

}  // namespace

std::uint64_t RunnerKey(int frame, const Playermove& runner, std::span<const int> jumpAges,
                        std::span<const int> slideAges) {
    session::StateHasher hash;
    hash.Int("frame", frame);
    hash.Int("lane", runner.Lanechoice);
    Vector(hash, "position", runner.transform()->position());
    Vector(hash, "scale", runner.transform()->localScale());
    Vector(hash, "direction", runner.direction);
    hash.Float("speed", Coarse(runner.speed));
    hash.Text("jump", runner.jump);
    hash.Text("slide", runner.slide);
    hash.Text("slideplayer", Playermove::slideplayer);
    hash.Int("stars", Playermove::starplayer);
    if (const engine::CharacterController* mover = runner.controller.get()) {
        hash.Int("grounded", mover->isGrounded());
        hash.Float("height", Coarse(mover->height));
        Vector(hash, "center", mover->center);
    }
    if (const engine::BoxCollider* box = runner.boxscale.get()) {
        Vector(hash, "boxCenter", box->center);
        Vector(hash, "boxSize", box->size);
    }
    for (const int age : jumpAges)
        hash.Int("jumpAge", age);
    for (const int age : slideAges)
        hash.Int("slideAge", age);
    return hash.value();
}

}  // namespace solver
