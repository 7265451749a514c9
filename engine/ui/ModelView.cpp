/*
 * Computes the matrices for drawing a ModelView's children from its own camera, and enlists the
 * view with the UiSystem.
 */
#include "engine/ui/ModelView.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Matrix4x4 ModelView::viewMatrix() const {
    // The inverse takes points into camera space; the scale, applied after it, negates z so that
    // what lies ahead has negative z.
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::LookAt(cameraPosition, cameraTarget, Vector3::up()).inverse();
}

Matrix4x4 ModelView::LocalMatrixOf(const Transform& t) const {
    Matrix4x4 m = Matrix4x4::identity();
    // Each ancestor multiplies on the left, so the innermost placement applies first. The walk
    // stops before this object, leaving its own placement out.
    for (const Transform* p = &t; p && p != transform(); p = p->parent())
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

void ModelView::Awake() {
    gameObject()->world()->Get<UiSystem>().Enlist(*this);
}

void ModelView::BindFields(Fields<ModelView>& f) {
    f.Field("fieldOfView", &ModelView::fieldOfView)
        .Range(1, 179)
        .Field("cameraPosition", &ModelView::cameraPosition)
        .Field("cameraTarget", &ModelView::cameraTarget)
        .Field("lightDirection", &ModelView::lightDirection)
        .Field("ambient", &ModelView::ambient);
}

}  // namespace engine
