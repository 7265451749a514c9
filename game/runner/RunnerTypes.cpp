/*
 * Ties type names, given as text, to C++ classes. The names are written out apart from the types,
 * so renaming a class leaves the name it is registered under unchanged. Eight of the classes go
 * into the component registry. WeightAdjustor goes into the separate registry for state machine
 * behaviours, because it derives from StateMachineBehaviour and not Component.
 */
#include "game/runner/RunnerTypes.h"

#include "engine/animation/StateMachineBehaviourType.h"
#include "engine/data/ComponentRegistration.h"
#include "game/runner/CameraController.h"
#include "game/runner/Camerafollow.h"
#include "game/runner/Cameramove.h"
#include "game/runner/Chamdaynoidau.h"
#include "game/runner/LevelManager.h"
#include "game/runner/PetController.h"
#include "game/runner/Playermove.h"
#include "game/runner/RunnerEffects.h"
#include "game/runner/WeightAdjustor.h"

void RegisterRunnerTypes() {
    engine::ComponentType::Register<Playermove>("Playermove");
    engine::ComponentType::Register<PetController>("PetController");
    engine::ComponentType::Register<CameraController>("CameraController");
    engine::ComponentType::Register<Camerafollow>("Camerafollow");
    engine::ComponentType::Register<Cameramove>("Cameramove");
    engine::ComponentType::Register<LevelManager>("LevelManager");
    engine::ComponentType::Register<Chamdaynoidau>("Chamdaynoidau");
    engine::ComponentType::Register<RunnerEffects>("RunnerEffects");
    engine::StateMachineBehaviourType::Register<WeightAdjustor>("WeightAdjustor");
}
