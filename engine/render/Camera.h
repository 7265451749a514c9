// The eye the scene is drawn from: a perspective camera looking along its object's forward (+z), with
// its field of view, clip planes and the colour the screen is cleared to where no sky is drawn.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 400;
    Color backgroundColor{0.53f, 0.78f, 0.96f, 1};

    // The camera the scene is drawn with: the first enabled one on an active object tagged "MainCamera",
    // else the first enabled one; nullptr when there is none.
    static Camera* main();

    // World to camera space, the camera looking down -z as OpenGL expects.
    Matrix4x4 worldToCameraMatrix() const;
    // The projection for a screen of that width over height; clip planes and field of view out of range
    // (near <= 0, far <= near, fov outside 1..179) fall back to the defaults.
    Matrix4x4 projectionMatrix(float aspect) const;

    // The same two for a camera placed at any transform with these settings (for an object that acts
    // as the camera without a Camera component).
    static Matrix4x4 WorldToCamera(const Transform& eye);
    static Matrix4x4 Projection(float fieldOfView, float nearClip, float farClip, float aspect);

    static void BindFields(Fields<Camera>& f);
};

}  // namespace engine
