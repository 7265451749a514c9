// The particles (RenderFrame::alphaParticles, additiveParticles): each a soft round spot on a square that
// faces the camera, tested against the scene's depth without writing it, faded into the fog; one
// instanced draw per blend, the alpha-blended first and the additive (glowing) ones over them.
#pragma once

#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class ParticlePass {
public:
    ParticlePass() = default;
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;
    ~ParticlePass();

    // Needs a current GL context. False (logged) when the shaders do not build.
    bool Init();
    // Draws the frame's particles, when it has any; `forward` is the view's direction in the world.
    void Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection, engine::Vector3 eye,
              engine::Vector3 forward);

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }

private:
    void DrawList(const std::vector<engine::RenderParticle>& particles);

    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    int drawCalls_ = 0;
};

}  // namespace desktop
