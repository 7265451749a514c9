// A directional light (the sun): it shines along its object's forward with a colour and an intensity.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Light final : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    static void BindFields(Fields<Light>& f);
};

}  // namespace engine
