/*
 * Checks Matrix4x4: building from position, rotation and scale, inversion, products, storage
 * layout, projections and LookAt. A shared table of transforms feeds the inverse and point tests,
 * which compare the matrix with the same steps done by quaternion and vector maths. The rest use
 * inputs simple enough to work out by hand. Two conventions run through them: the right-hand
 * matrix of a product acts first, and projections look along -z while objects face +z.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Stops at the first element that is too far off and names its row and column. A tolerance of 0
// asks for equal values.
testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (Mathf::Abs(actual.m(row, col) - expected.m(row, col)) > tolerance)
                return testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual.m(row, col) << ", expected "
                       << expected.m(row, col);
        }
    }
    return testing::AssertionSuccess();
}

struct Transform {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// No scale here has a zero component, because such a matrix has no inverse and the inverse tests
// would fail. The last pitch sits just short of straight up or down.
const Transform kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, -45, 70}, {2, 0.5f, 3}},
    {{100, -200, 50}, {-80, 190, 5}, {-1, 1, 1}},  // mirrored
    {{0, 0, -3}, {89.9f, 0, 10}, {0.01f, 10, 1}},
};

TEST(Matrix4x4, TRSTimesItsInverseIsIdentity) {
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale);
        // The inverse is tried on both sides, as a matrix wrong in one place could pass one order
        // more easily than the other.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f))
            << testing::PrintToString(t.euler);
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-4f))
            << testing::PrintToString(t.euler);
    }
    // Not affine either: a projection and a matrix with no zero anywhere invert too.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(p * p.inverse(), Matrix4x4::identity(), 1e-4f));
    Matrix4x4 dense;
    // Filled straight into storage, so each group of four numbers is a column and not a row.
    const float values[16] = {2, -1, 3, 0.5f, 1, 4, -2, 1, 0.5f, 1, 1, -3, 2, 0.25f, -1, 5};
    for (int i = 0; i < 16; ++i)
        dense.data[i] = values[i];
    EXPECT_TRUE(NearMatrix(dense * dense.inverse(), Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(NearMatrix(dense.inverse() * dense, Matrix4x4::identity(), 1e-5f));
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // A y scale of 0 flattens space, so the determinant is 0. The inverse is then all zeros,
    // compared with no tolerance, and not infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_TRUE(NearMatrix(flat.inverse(), Matrix4x4::zero(), 0.0f));
    EXPECT_EQ(flat.determinant(), 0.0f);
}

TEST(Matrix4x4, MultiplyPointAgreesWithScaleThenRotateThenTranslate) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}, {-3, 4, -5}};
    for (const Transform& t : kTransforms) {
        const Quaternion rotation = Quaternion::Euler(t.euler);
        const Matrix4x4 m = Matrix4x4::TRS(t.position, rotation, t.scale);
        for (Vector3 p : points) {
            const Vector3 expected = t.position + rotation * Vector3::Scale(t.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f));
            // The general version agrees with the 3x4 one because the bottom row of these matrices
            // is 0, 0, 0, 1.
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
            // A direction has no place, so the position is left out of the expected value.
            EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(t.scale, p), 1e-4f));
            // A looser limit, because undoing a scale of 0.01 multiplies rounding errors by 100.
            EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
        }
        // Rotation has determinant 1 and translation plays no part, so just the scales remain: 2 *
        // 0.5 * 3 = 3 for the third entry and -1 for the mirrored one.
        EXPECT_NEAR(m.determinant(), t.scale.x * t.scale.y * t.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn then move: forward becomes right, then shifts. Move then turn: the shift turns too.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::forward()), {11, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::forward()), {1, 0, -10}, 1e-5f));
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(-50, 0, 5), {1, 3, 1});
    const Vector3 p(0.3f, -0.7f, 2.0f);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    // Transposing a product reverses its order, hence b before a on the right.
    EXPECT_TRUE(NearMatrix((a * b).transpose(), b.transpose() * a.transpose(), 1e-4f));
}

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::Euler(0, 0, 90), {1, 1, 1});
    // Element (row, col) lives at data[col * 4 + row], so the translation fills 12 to 14. It is
    // compared exactly because no arithmetic should alter it.
    EXPECT_EQ(m.data[12], 7.0f);
    EXPECT_EQ(m.data[13], 8.0f);
    EXPECT_EQ(m.data[14], 9.0f);
    EXPECT_EQ(m.data[15], 1.0f);
    // The first column is where right goes: up, for a quarter turn about z.
    EXPECT_NEAR(m.data[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m.data[1], 1.0f, 1e-6f);
    EXPECT_EQ(m.m(1, 0), m.data[1]);
    EXPECT_EQ(m.m(0, 3), 7.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float nearPlane = 0.5f;
    const float farPlane = 100.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, nearPlane, farPlane);
    // The camera looks along -z, so points in front of it have negative z. Depth runs from -1 at
    // the near plane to 1 at the far plane.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -nearPlane}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -farPlane}).z, 1.0f, 1e-4f);
    // 90 degrees vertically: at distance d the top edge is at y = d, the side edge at x = 2d.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 10, -10}), {0, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
    EXPECT_NEAR(p.MultiplyPoint({20, 0, -10}).x, 1.0f, 1e-5f);

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -1}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -11}), {1, 1, 1}, 1e-5f));
    // Orthographic depth is linear, so 6, halfway between the planes at 1 and 11, maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -6}), {0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesTheObjectFacingTheTarget) {
    const Vector3 from(1, 5, -10);
    const Vector3 to(4, 1, 2);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    // This matrix takes the object's own space to the world, so its origin lands on the viewer's
    // position.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::zero()), from, 1e-5f));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), (to - from).normalized(), 1e-5f));
    // The right axis stays level, meaning the object does not roll about its line of sight.
    EXPECT_NEAR(m.MultiplyVector(Vector3::right()).y, 0.0f, 1e-5f);
    // As a view matrix (inverse with z flipped) the target lies straight ahead on -z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * m.inverse();
    // The offset is (3, -4, 12), whose length is 13, so the target appears at (0, 0, -13).
    EXPECT_TRUE(Near(view.MultiplyPoint(to), {0, 0, -(to - from).magnitude()}, 1e-4f));
}

}  // namespace
}  // namespace engine
