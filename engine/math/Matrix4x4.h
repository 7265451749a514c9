// 4x4 float matrices for transforms and projections, stored column-major (the layout OpenGL takes
// directly). Points are column vectors: M * p, so A * B applies B first.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    // Element (row, col) lives at data[col * 4 + row].
    float data[16] = {};

    // Element at row, col (both 0..3; not range-checked, this is the hot path).
    float& m(int row, int col) { return data[col * 4 + row]; }
    float m(int row, int col) const { return data[col * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.data[0] = r.data[5] = r.data[10] = r.data[15] = 1.0f;
        return r;
    }

    // Scale, then rotate (unit rot), then translate: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }
    // OpenGL-style projection: camera looks down -z, depth maps to [-1, 1] clip range.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at from facing to, its up as close to up as possible (z
    // forward, like TRS with LookRotation). A view matrix is Scale({1, 1, -1}) * LookAt(...).inverse().
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // The inverse; the zero matrix for a singular one.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full projective transform of a point, divided by the resulting w (infinite for w = 0).
    Vector3 MultiplyPoint(Vector3 p) const {
        const float invW = 1.0f / (m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3));
        return MultiplyPoint3x4(p) * invW;
    }
    // Affine transform of a point: the bottom row is taken to be (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    }
    // Transforms a direction: no translation, no projection.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
    }
};

// a * b: applies b, then a.
inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r.m(row, col) = a.m(row, 0) * b.m(0, col) + a.m(row, 1) * b.m(1, col) +
                            a.m(row, 2) * b.m(2, col) + a.m(row, 3) * b.m(3, col);
        }
    }
    return r;
}

}  // namespace engine
