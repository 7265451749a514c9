#include "game/runner/RunnerTypes.h"

#include "engine/data/FieldTable.h"
#include "game/runner/CameraController.h"

void RegisterRunnerTypes() {
    engine::ComponentType::Register<CameraController>("CameraController");
}
