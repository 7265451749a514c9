/*
 * Gives access to two of a material's values by shader property name. Each getter and setter knows
 * a single name, matched exactly with its case; any other yields nullopt or false and leaves the
 * material as it was.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kEmissionStrength = "_EmissionStrength";
}  // namespace

std::optional<Vector2> Material::GetTextureOffset(std::string_view name) const {
    if (name != kMainTexture) return std::nullopt;
    return textureOffset;
}

bool Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (name != kMainTexture) return false;
    textureOffset = offset;
    return true;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    if (name != kEmissionStrength) return std::nullopt;
    return emissionStrength;
}

bool Material::SetFloat(std::string_view name, float value) {
    if (name != kEmissionStrength) return false;
    emissionStrength = value;
    return true;
}

}  // namespace engine
