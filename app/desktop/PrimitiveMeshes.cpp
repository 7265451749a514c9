// Builds the primitive meshes.
#include "app/desktop/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {

using engine::PrimitiveType;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Each Face, Cap and Lathe call appends vertices of its own and shares none with earlier calls, so
// where two pieces meet the edge keeps two normals and shades sharp.
struct Builder {
    MeshData mesh;

    uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        mesh.vertices.push_back({{x, y, z}, {nx, ny, nz}, {u, v}});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // a b c d counter-clockwise seen from outside.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face: centre, two edge half-vectors (u, v) whose cross product points outwards.
    void Face(const float c[3], const float u[3], const float v[3]) {
        // The cross product u x v, so swapping u and v would turn the normal inwards. For the
        // cube's +x face, u (0, 0, -0.5) and v (0, 0.5, 0) give (0.25, 0, 0), normalised to (1, 0,
        // 0). Parallel or zero half-vectors would divide by zero.
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const float nx = n[0] / len, ny = n[1] / len, nz = n[2] / len;
        uint32_t idx[4];
        // The signs walk the corners counter-clockwise from (-u, -v), which is the order Quad
        // expects; the same signs mapped to 0..1 become the texture coordinates.
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
            idx[i] = Vertex(c[0] + su[i] * u[0] + sv[i] * v[0], c[1] + su[i] * u[1] + sv[i] * v[1],
                            c[2] + su[i] * u[2] + sv[i] * v[2], nx, ny, nz, (su[i] + 1) / 2, (sv[i] + 1) / 2);
        Quad(idx[0], idx[1], idx[2], idx[3]);
    }

    // A disc at height y facing up (up true) or down, radius r.
    void Cap(float y, float r, bool up, int segments) {
        const float ny = up ? 1.0f : -1.0f;
        const uint32_t centre = Vertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f);
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        // One vertex more than there are segments: the last repeats the first one's position, so
        // the loop below can take a + 1 without wrapping round.
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            Vertex(std::sin(a) * r, y, std::cos(a) * r, 0, ny, 0, 0.5f + std::sin(a) / 2,
                   0.5f + std::cos(a) / 2);
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
            // The angle runs from +z towards +x, which is counter-clockwise seen from above; a
            // disc facing down needs the reverse order to be counter-clockwise from below.
            if (up)
                Triangle(centre, a, b);
            else
                Triangle(centre, b, a);
        }
    }

    // A surface of revolution around y through the profile points (radius, height) from bottom to top,
    // with the given profile normals (radial, vertical).
    void Lathe(const std::vector<std::array<float, 4>>& profile, int segments) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        const int rings = static_cast<int>(profile.size());
        for (int r = 0; r < rings; ++r) {
            const auto [radius, y, nr, ny] = profile[static_cast<size_t>(r)];
            // The seam column is stored twice, with u = 0 and u = 1; sharing it would squeeze the
            // whole texture backwards into the last segment.
            for (int i = 0; i <= segments; ++i) {
                const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
                const float s = std::sin(a), c = std::cos(a);
                // v follows the ring's index, not its height, so unevenly spaced rings stretch the
                // texture. The max keeps a single-ring profile from dividing by zero.
                Vertex(s * radius, y, c * radius, s * nr, ny, c * nr,
                       static_cast<float>(i) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(std::max(1, rings - 1)));
            }
        }
        const uint32_t stride = static_cast<uint32_t>(segments + 1);
        for (int r = 0; r + 1 < rings; ++r)
            for (int i = 0; i < segments; ++i) {
                const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(i);
                // With 24 segments the stride is 25, so ring 1, column 2 joins first + 27, 28, 53
                // and 52. The profile must run bottom to top, or the faces would wind inwards.
                // Where a ring has radius 0, one triangle of each quad collapses.
                Quad(a, a + 1, a + stride + 1, a + stride);
            }
    }
};

// Six separate faces make 24 vertices and 36 indices, each corner stored three times with a
// different normal. The four side faces have v pointing up, so textures stand upright on them.
void Cube(Builder& b) {
    const float h = 0.5f;
    const float faces[6][3][3] = {
        {{h, 0, 0}, {0, 0, -h}, {0, h, 0}}, {{-h, 0, 0}, {0, 0, h}, {0, h, 0}},
        {{0, h, 0}, {h, 0, 0}, {0, 0, -h}}, {{0, -h, 0}, {h, 0, 0}, {0, 0, h}},
        {{0, 0, h}, {h, 0, 0}, {0, h, 0}},  {{0, 0, -h}, {-h, 0, 0}, {0, h, 0}},
    };
    for (const auto& f : faces)
        b.Face(f[0], f[1], f[2]);
}

// Rings of a hemisphere-or-sphere profile from angle a0 to a1 (radians from the bottom pole), radius r,
// centred at height yc.
void SphereProfile(std::vector<std::array<float, 4>>& out, float r, float yc, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        // Angle 0 gives the normal (0, -1) at the bottom pole, pi / 2 gives (1, 0) at the equator
        // and pi gives (0, 1) at the top. steps must not be 0.
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float nr = std::sin(a), ny = -std::cos(a);
        out.push_back({r * nr, yc + r * ny, nr, ny});
    }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, int segments) {
    segments = std::max(3, segments);
    const float pi = std::numbers::pi_v<float>;
    Builder b;
    switch (type) {
        case PrimitiveType::Cube:
            Cube(b);
            break;
        case PrimitiveType::Sphere: {
            std::vector<std::array<float, 4>> p;
            SphereProfile(p, 0.5f, 0, 0, pi, segments / 2);
            b.Lathe(p, segments);
            break;
        }
        case PrimitiveType::Cylinder:
            // Both rings have purely radial normals, so the wall shades round; the caps bring
            // their own rims with vertical normals.
            b.Lathe({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
            b.Cap(0.5f, 0.5f, true, segments);
            b.Cap(-0.5f, 0.5f, false, segments);
            break;
        case PrimitiveType::Cone: {
            // The side's normal leans up by the slope: radius 0.5 over height 1.
            const float len = std::sqrt(1.0f + 0.25f);
            // len is about 1.118, so the normal is about (0.894, 0.447). The tip is a whole ring
            // of vertices at one point, which lets each column keep its own normal there.
            b.Lathe({{0.5f, -0.5f, 1 / len, 0.5f / len}, {0.0f, 0.5f, 1 / len, 0.5f / len}}, segments);
            b.Cap(-0.5f, 0.5f, false, segments);
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<std::array<float, 4>> p;
            const int steps = std::max(2, segments / 4);
            SphereProfile(p, 0.5f, -0.5f, 0, pi / 2, steps);
            // The upper half starts at the equator again, one unit higher. Lathe joins the two
            // equator rings like any others, and that band is the straight wall; the whole spans y
            // -1 to 1. With 24 segments each half has 7 rings.
            SphereProfile(p, 0.5f, 0.5f, pi / 2, pi, steps);
            b.Lathe(p, segments);
            break;
        }
        case PrimitiveType::Plane: {
            // u x v points along +y, so the plane faces up and has one side only.
            const float c[3] = {0, 0, 0}, u[3] = {0.5f, 0, 0}, v[3] = {0, 0, -0.5f};
            b.Face(c, u, v);
            break;
        }
    }
    // The move is needed because a member of a local is not moved implicitly; without it both
    // vectors would be copied. A type that matches no case gives an empty mesh.
    return std::move(b.mesh);
}

}  // namespace desktop
