// The round shadows under things (RenderFrame::shadows): each a soft dark disc on the ground, blended
// over the scene within its depth, all in one instanced draw.
#pragma once

#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class ShadowPass {
public:
    ShadowPass() = default;
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass();

    // Needs a current GL context. False (logged) when the shaders do not build.
    bool Init();
    // Draws the frame's shadows, when it has any.
    void Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection);

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }

private:
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    int drawCalls_ = 0;
};

}  // namespace desktop
