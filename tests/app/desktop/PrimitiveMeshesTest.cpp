// The primitive meshes: inside their documented boxes, closed shapes wound outwards.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/PrimitiveMeshes.h"

namespace desktop {
namespace {

using engine::PrimitiveType;

// The mesh's expected extent in y, from -halfHeight to +halfHeight: a capsule at 1.0 is 2 units
// tall, a plane at 0 is flat.
struct Case {
    PrimitiveType type;
    float halfHeight;
};

TEST(PrimitiveMeshes, FitTheirBoxesAndFaceOutwards) {
    for (const Case c : {Case{PrimitiveType::Cube, 0.5f}, Case{PrimitiveType::Sphere, 0.5f},
                         Case{PrimitiveType::Cylinder, 0.5f}, Case{PrimitiveType::Cone, 0.5f},
                         Case{PrimitiveType::Capsule, 1.0f}, Case{PrimitiveType::Plane, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const MeshData mesh = BuildPrimitive(c.type);
        ASSERT_FALSE(mesh.indices.empty());
        // The triangle loop below reads indices i + 1 and i + 2, so a count that is no multiple of
        // 3 must stop the test here.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        float top = -1e9f, bottom = 1e9f;
        for (const MeshVertex& v : mesh.vertices) {
            // Width and depth only have to stay within half a unit of the axis, while the height
            // must be met exactly, within the tolerance.
            EXPECT_LE(std::abs(v.position[0]), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.position[2]), 0.5f + 1e-5f);
            top = std::max(top, v.position[1]);
            bottom = std::min(bottom, v.position[1]);
            EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(top, c.halfHeight, 1e-5f);
        EXPECT_NEAR(bottom, -c.halfHeight, 1e-5f);
        // Each triangle's winding agrees with its vertices' normals (counter-clockwise from outside).
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            float e1[3], e2[3];
            for (int k = 0; k < 3; ++k) {
                e1[k] = b.position[k] - a.position[k];
                e2[k] = d.position[k] - a.position[k];
            }
            // The cross product e1 x e2 points to the side from which a, b, d run
            // counter-clockwise: edges (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping two
            // indices flips its sign.
            const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
            const float area = std::hypot(n[0], n[1], n[2]);
            // A collapsed triangle has no direction to compare, and its dot product near 0 could
            // fail the strict check below.
            if (area < 1e-7f) continue;  // the pole rows of a sphere
            float normalSum[3] = {};
            for (const MeshVertex* v : {&a, &b, &d})
                for (int k = 0; k < 3; ++k)
                    normalSum[k] += v->normal[k];
            // Only the sign matters, so neither vector is normalised.
            EXPECT_GT(n[0] * normalSum[0] + n[1] * normalSum[1] + n[2] * normalSum[2], 0)
                << "triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace desktop
