// The sky: a gradient from the horizon's colour to the top's along each pixel's view direction, with the
// frame's pattern (clouds or stars) over it, drawn after the meshes at the far plane and only above the
// horizon, where nothing covers it.
#pragma once

#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class SkyPass {
public:
    SkyPass() = default;
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    // Needs a current GL context. False (logged) when the shaders do not build.
    bool Init();
    // Draws the frame's sky into the current viewport; `eye` is the camera's position.
    void Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection, engine::Vector3 eye);

    // Of the last frame drawn: none when the horizon is above the screen.
    int drawCalls() const { return drawCalls_; }

private:
    GlProgram program_;
    GLuint emptyVao_ = 0;
    int drawCalls_ = 0;
};

}  // namespace desktop
