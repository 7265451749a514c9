// The triangle meshes of the primitive shapes (engine/render/MeshRenderer.h gives their sizes): positions,
// outward normals and texture coordinates, counter-clockwise from outside.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace desktop {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The mesh of a primitive; curved ones with `segments` around (at least 3).
MeshData BuildPrimitive(engine::PrimitiveType type, int segments = 24);

}  // namespace desktop
