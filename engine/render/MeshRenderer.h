// Draws a primitive shape with a material at its object's transform. Every primitive is one unit
// across, centred on the object: the cube, sphere, cylinder and cone fill the cube from -0.5 to 0.5 (the
// cone's tip up), the capsule is one unit wide and two tall (as in the common engines), the plane is a
// 1 x 1 square in x-z facing up. The transform's scale makes the size.
#pragma once

#include <array>
#include <utility>

#include "engine/data/FieldsFwd.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Capsule, Plane };

constexpr auto EnumNames(PrimitiveType) {
    return std::array{
        std::pair{PrimitiveType::Cube, "Cube"},         std::pair{PrimitiveType::Sphere, "Sphere"},
        std::pair{PrimitiveType::Cylinder, "Cylinder"}, std::pair{PrimitiveType::Cone, "Cone"},
        std::pair{PrimitiveType::Capsule, "Capsule"},   std::pair{PrimitiveType::Plane, "Plane"}};
}

inline constexpr int kPrimitiveTypeCount = static_cast<int>(EnumNames(PrimitiveType{}).size());

class MeshRenderer final : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    Material material;

    // The material of a slot: a renderer holds one, at slot 0; nullptr for any other slot.
    Material* materialAt(int slot) { return slot == 0 ? &material : nullptr; }

    // This renderer's overrides of its material's values (see MaterialPropertyBlock): copied out and in,
    // so one block can serve several renderers. A copy of the object starts without overrides.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // What the renderer draws: the overrides where set, else the material's values; the glow at the
    // material's emission strength.
    const std::string& drawnTexture() const;
    Color drawnColor() const;
    Color drawnEmissive() const;

    static void BindFields(Fields<MeshRenderer>& f);

private:
    MaterialPropertyBlock block_;
};

}  // namespace engine
