#include "game/runner/CameraController.h"

// The rig's placements come with the camera rig itself; until then the camera keeps the scene's placement.
void CameraController::Init() {}

void CameraController::SetupCamera() {}

void CameraController::SetupCamera1() {}

void CameraController::SetupCameraend() {}
