// The main camera's rig, driven by the game states: a fly-in placement for the lobby, a chase view in
// play and a swing to the runner's front after the finish.
#pragma once

#include "engine/scene/Component.h"

class CameraController : public engine::Component {
public:
    // Called once by the game manager at start.
    void Init();
    // The lobby placement.
    void SetupCamera();
    // The in-game follow, once per frame.
    void SetupCamera1();
    // The end-of-level follow, once per frame after the finish.
    void SetupCameraend();
};
