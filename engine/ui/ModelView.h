// A 3D view inside the UI (a shop's preview character): the object's children are ordinary 3D objects,
// drawn at the ModelView's place in the UI's drawing order into its rectangle on the screen, so the UI
// drawn before it lies behind them and the UI after it in front. They are drawn from the ModelView's own
// camera and light, over the UI behind (no sky, no cleared colour), with a depth of their own; the
// world's view never draws them. Their places are read in the ModelView object's own space (relative to
// it), so the UI's layout never moves or scales them. It takes no pointers: what lies under it gets them.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Transform;

class ModelView final : public Graphic {
public:
    // From the viewer's upper left, in front (the way the light travels).
    static constexpr Vector3 kDefaultLightDirection{-0.35f, -0.8f, -0.5f};

    ModelView() { raycastTarget = false; }

    float fieldOfView = 30;  // vertical, degrees
    // The camera, in the ModelView object's own space, looks from cameraPosition at cameraTarget, up +y.
    Vector3 cameraPosition{0, 1, 6};
    Vector3 cameraTarget{0, 1, 0};
    // The direction the light travels, normalised when used (a zero one is taken as the default).
    Vector3 lightDirection = kDefaultLightDirection;
    Color ambient{0.6f, 0.6f, 0.62f, 1};

    // World to camera space, the camera looking down -z as OpenGL expects.
    Matrix4x4 viewMatrix() const;
    // The placement of `t`, one of this object's descendants, in this object's own space: its chain of
    // local placements up to this object, so that a scale of zero on the way (a popup opening) is harmless.
    Matrix4x4 LocalMatrixOf(const Transform& t) const;

    // Makes itself known to the UI, so that the world's view leaves its children out.
    void Awake() override;

    static void BindFields(Fields<ModelView>& f);
};

}  // namespace engine
