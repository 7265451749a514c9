// How a surface looks: a base colour, an optional texture by name (a sprite of the content's sprite
// recipes, mapped once over each face) and an emissive colour added after lighting, for things that
// glow (coins, the finish line). In scene data: {"color": "#FFD040", "texture": "", "emissive": [..]}.
#pragma once

#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"

namespace engine {

struct Material {
    Color color = Color::white();
    std::string texture;  // empty: the plain colour
    Color emissive = Color::black();

    static void BindFields(Fields<Material>& f);
};

}  // namespace engine
