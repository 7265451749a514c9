// A soft round shadow on the ground under its object (the runner's), drawn where a ray straight down
// from the object meets the first solid collider.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow final : public Component {
public:
    float radius = 0.6f;    // at the ground, in world units
    float opacity = 0.45f;  // at the centre, 0 to 1
    // How far below the object the ground is looked for.
    float maxDistance = 20;

    static void BindFields(Fields<BlobShadow>& f);
};

}  // namespace engine
