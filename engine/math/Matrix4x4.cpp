// Matrix construction (TRS, projections, look-at) and the general inverse.
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

// The 2x2 determinants of the top two rows (s) and the bottom two rows (c), in double: the inverse and
// the determinant are both built from them.
struct Minors {
    // Elements are widened to double first: the product of two floats is exact in a double, so
    // rounding starts only at the subtractions.
    double a[4][4];
    double s[6];
    double c[6];
    double det;

    explicit Minors(const Matrix4x4& m) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                a[row][col] = m.m(row, col);
        }
        // Index i runs over the column pairs 01, 02, 03, 12, 13, 23, in the same order for s and
        // c, so s[i] and c[5 - i] cover complementary columns.
        s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
        // Laplace expansion along the top two rows: each s times the c of the other two columns.
        // For the identity only s[0] and c[5] are 1, giving 1.
        det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotation's columns are the rotated axes.
    const Vector3 columns[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                                rotation * Vector3::forward() * scale.z};
    // Starts all zero, so the bottom row needs only its last element set.
    Matrix4x4 r;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            r.m(row, col) = columns[col][row];
    }
    r.m(0, 3) = position.x;
    r.m(1, 3) = position.y;
    r.m(2, 3) = position.z;
    r.m(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / Mathf::Tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
    // Negative when zFar > zNear; equal planes would divide by zero.
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r.m(0, 0) = f / aspect;
    r.m(1, 1) = f;
    // With zNear 1 and zFar 3 these two entries are -2 and -3: z = -1 gives -1 / 1 = -1, and z =
    // -3 gives 3 / 3 = 1.
    r.m(2, 2) = (zFar + zNear) / depth;
    r.m(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, so points need MultiplyPoint; MultiplyPoint3x4 would skip the divide.
    r.m(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    // Left 0 and right 10 give scale 0.2 and offset -1, taking 0 to -1 and 10 to 1.
    r.m(0, 0) = 2.0f / (right - left);
    r.m(1, 1) = 2.0f / (top - bottom);
    r.m(2, 2) = -2.0f / (zFar - zNear);
    r.m(0, 3) = -(right + left) / (right - left);
    r.m(1, 3) = -(top + bottom) / (top - bottom);
    r.m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // When from equals to, LookRotation yields the identity, leaving a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n(*this);
    // Only an exact zero counts as singular, so tiny determinants are still inverted; the finite
    // test catches NaN and infinite elements.
    if (n.det == 0.0 || !std::isfinite(n.det)) return zero();
    const auto& a = n.a;
    const auto& s = n.s;
    const auto& c = n.c;
    // The adjugate, already transposed: the left two columns draw on c, the right two on s.
    const double inv[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3], -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3], -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1], a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1], a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0], -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0], -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0], a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0], a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            r.m(row, col) = static_cast<float>(inv[row][col] / n.det);
    }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            r.m(row, col) = m(col, row);
    }
    return r;
}

float Matrix4x4::determinant() const {
    // Narrowing can give 0 where inverse() still succeeds: a uniform scale of 1e-16 has
    // determinant 1e-48, below the float range.
    return static_cast<float>(Minors(*this).det);
}

}  // namespace engine
