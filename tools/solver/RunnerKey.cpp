#include "tools/solver/RunnerKey.h"

#include "app/session/StateHash.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/runner/Playermove.h"

namespace solver {

namespace {

void Vector(session::StateHasher& hash, const char* name, const engine::Vector3& v) {
    hash.Float(name, v.x);
    hash.Float(name, v.y);
    hash.Float(name, v.z);
}

}  // namespace

std::uint64_t RunnerKey(int frame, const Playermove& runner, std::span<const int> jumpAges,
                        std::span<const int> slideAges) {
    // Floats to 1/4096: a lane change's pull leaves a remainder that halves every frame, so two branches
    // that changed lane at different times meet again a dozen frames later.
    session::StateHasher hash;
    hash.Int("frame", frame);
    hash.Int("lane", runner.Lanechoice);
    Vector(hash, "position", runner.transform()->position());
    Vector(hash, "scale", runner.transform()->localScale());
    Vector(hash, "direction", runner.direction);
    hash.Float("speed", runner.speed);
    hash.Text("jump", runner.jump);
    hash.Text("slide", runner.slide);
    hash.Text("slideplayer", Playermove::slideplayer);
    hash.Int("stars", Playermove::starplayer);
    if (const engine::CharacterController* mover = runner.controller.get()) {
        hash.Int("grounded", mover->isGrounded());
        hash.Float("height", mover->height);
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
