// Unit quaternions for orientations: Euler angles in degrees (applied z, then x, then y), composition,
// rotating vectors, look rotations and interpolation.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Quaternions whose dot product exceeds 1 - kEpsilon compare equal.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by z degrees about z, then x about x, then y about y (world axes): qy * qx * qz.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Angles that Euler turns back into this rotation, each in [0, 360); x lies in [0, 90] or [270, 360).
    // At the poles (x = 90 or 270) only y -/+ z is defined, so z reads back as 0.
    Vector3 eulerAngles() const;

    // Rotation by angleDegrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // Angle in [0, 360] and unit axis of this rotation; axis is right() for the identity.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Rotation whose forward (z) is along forward and whose up (y) is as close to up as possible. Identity
    // for a zero forward; if up is parallel to forward, the shortest turn from z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation turning direction from onto direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, [0, 180], of the rotation from a to b; 0 when they are within the equality
    // threshold (of either sign), about 0.16 degrees.
    static float Angle(Quaternion a, Quaternion b);
    // Inverse rotation (the conjugate for unit quaternions); identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);
    // q scaled to unit length; identity for a (near) zero quaternion.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Spherical interpolation along the shorter arc, t clamped to [0, 1]. Result is unit length.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta without passing it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// Composition: a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v rotated by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + w t + u x t with t = 2 (u x v), u the vector part: two cross products instead of a full
    // quaternion sandwich.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Approximate, as rotations: equal when the dot product exceeds 1 - 1e-6. q and -q (the same rotation)
// do not compare equal.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}

}  // namespace engine
