#include "app/desktop/SceneRenderer.h"

namespace desktop {

bool SceneRenderer::Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font) {
    return meshes_.Init(atlas, atlasTexture) && sky_.Init() && shadows_.Init() && particles_.Init() &&
           texts_.Init(atlas, atlasTexture, font);
}

void SceneRenderer::Draw(const engine::RenderFrame& frame) {
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = DrawPasses(frame, true);
    triangles_ = meshes_.triangles();
}

int SceneRenderer::DrawModelView(const engine::RenderFrame& frame) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return DrawPasses(frame, false);
}

int SceneRenderer::DrawPasses(const engine::RenderFrame& frame, bool sky) {
    glDisable(GL_BLEND);
    const engine::Matrix4x4 viewProjection = frame.projection * frame.view;
    const engine::Vector3 eye = frame.cameraPosition;
    // The view's forward in the world: OpenGL's camera looks down -z.
    const engine::Vector3 forward =
        engine::Vector3{-frame.view.m(2, 0), -frame.view.m(2, 1), -frame.view.m(2, 2)}.normalized();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    meshes_.Draw(frame, viewProjection, eye, forward);
    // The sky after the meshes, where they leave the screen empty; the shadows over both.
    if (sky) sky_.Draw(frame, viewProjection, eye);
    shadows_.Draw(frame, viewProjection);
    particles_.Draw(frame, viewProjection, eye, forward);
    glBindVertexArray(0);
    // Over the scene, within its depth.
    texts_.Draw(frame, viewProjection, forward);
    glDisable(GL_DEPTH_TEST);
    return meshes_.drawCalls() + (sky ? sky_.drawCalls() : 0) + shadows_.drawCalls() +
           particles_.drawCalls() + texts_.drawCalls();
}

}  // namespace desktop
