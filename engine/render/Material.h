// How a surface looks: a base colour, an optional texture by name (a sprite of the content's sprite
// recipes, mapped once over each face unless scaled or moved) and an emissive colour added after
// lighting, for things that glow (coins, the finish line). In scene data:
// {"color": "#FFD040", "texture": "", "emissive": [..], "textureScale": [4, 1], "emissionStrength": 1}.
// Each renderer holds its own material value, so changing one changes that renderer only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Material {
    Color color = Color::white();
    std::string texture;  // empty: the plain colour
    Color emissive = Color::black();
    // Where each face reads the texture: uv * textureScale + textureOffset, repeating past the edges
    // once either differs from (1, 1) and (0, 0).
    Vector2 textureScale{1, 1};
    Vector2 textureOffset;
    // The glow is the emissive colour times this.
    float emissionStrength = 1;

    // Values by the names shaders give them: the offset of the texture "_MainTex", the float
    // "_EmissionStrength". None (or false) for a name the material does not have.
    std::optional<Vector2> GetTextureOffset(std::string_view name) const;
    bool SetTextureOffset(std::string_view name, Vector2 offset);
    std::optional<float> GetFloat(std::string_view name) const;
    bool SetFloat(std::string_view name, float value);

    static void BindFields(Fields<Material>& f);
};

}  // namespace engine
