// Quaternion conversions and interpolation: Euler angles, axis-angle, look rotations, slerp.
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Below this cos(x) the Euler read-back treats the rotation as at a pole (error under 1e-4 degrees).
constexpr double kPoleCosine = 1e-6;

// Degrees wrapped into [0, 360), also after rounding to float and with -0 read as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
float Length(Quaternion q) {
    return Mathf::Sqrt(Quaternion::Dot(q, q));
}

// The rotation whose matrix has the orthonormal columns right, up and forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four components to keep the square root well away from zero.
    if (trace > 0.0f) {
        const float s = 2.0f * Mathf::Sqrt(trace + 1.0f);
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * Mathf::Sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * Mathf::Sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * Mathf::Sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // q and -q are the same rotation but == tells them apart; always hand out the one with w >= 0.
    if (q.w < 0.0f) q = Scaled(q, -1.0f);
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float halfToRad = 0.5f * Mathf::Deg2Rad;
    const float sx = Mathf::Sin(xDegrees * halfToRad), cx = Mathf::Cos(xDegrees * halfToRad);
    const float sy = Mathf::Sin(yDegrees * halfToRad), cy = Mathf::Cos(yDegrees * halfToRad);
    const float sz = Mathf::Sin(zDegrees * halfToRad), cz = Mathf::Cos(zDegrees * halfToRad);
    // qy * qx * qz multiplied out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double from the rotation matrix of the normalised quaternion, so that near the poles the
    // tiny entries that decide y and z keep their precision.
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0.0) return Vector3::zero();
    const double s = 2.0 / n;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);
    // For Ry * Rx * Rz: m12 = -sin x, (m10, m11) = cos x (sin z, cos z), (m02, m22) = cos x (sin y, cos y).
    // atan2 rather than asin keeps x accurate right up to the poles.
    const double cosX = std::hypot(m10, m11);
    const double rx = std::atan2(-m12, cosX);
    double ry = 0.0;
    double rz = 0.0;
    if (cosX > kPoleCosine) {
        ry = std::atan2(m02, m22);
        rz = std::atan2(m10, m11);
    } else {
        // At a pole only y -/+ z is determined; put it all in y. Here (m00, -m20) = (cos, sin) of it.
        ry = std::atan2(-m20, m00);
    }
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(rx * toDegrees), WrapDegrees(ry * toDegrees), WrapDegrees(rz * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    const float half = angleDegrees * 0.5f * Mathf::Deg2Rad;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Vector3 v(x, y, z);
    const float sinHalf = v.magnitude();
    if (sinHalf < Mathf::Epsilon * 8.0f) {
        angleDegrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    // atan2 of the unnormalised parts: accurate at small angles and indifferent to the length.
    angleDegrees = 2.0f * Mathf::Atan2(sinHalf, w) * Mathf::Rad2Deg;
    axis = v / sinHalf;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    const Vector3 right = Vector3::Cross(up, f).normalized();
    if (right.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    if (from.normalized().sqrMagnitude() == 0.0f || to.normalized().sqrMagnitude() == 0.0f) return identity();
    // In double: for nearly opposite directions 1 + cos(angle) is far below float precision, and it alone
    // says how far short of a half turn the rotation is.
    const double fx = from.x, fy = from.y, fz = from.z, tx = to.x, ty = to.y, tz = to.z;
    const double fLength = std::sqrt(fx * fx + fy * fy + fz * fz);
    const double tLength = std::sqrt(tx * tx + ty * ty + tz * tz);
    const double cx = fy * tz - fz * ty, cy = fz * tx - fx * tz, cz = fx * ty - fy * tx;
    const double product = fLength * tLength;
    // (from x to, 1 + from . to) for unit vectors is the rotation's quaternion times 2 cos(angle / 2).
    const double qx = cx / product, qy = cy / product, qz = cz / product;
    const double qw = 1.0 + (fx * tx + fy * ty + fz * tz) / product;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-7) {
        // Opposite directions: a half turn about any axis at right angles to from.
        const Vector3 f = from.normalized();
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    return {static_cast<float>(qx / length), static_cast<float>(qy / length), static_cast<float>(qz / length),
            static_cast<float>(qw / length)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    if (Mathf::Abs(Dot(a, b)) > 1.0f - kEpsilon) return 0.0f;
    // The rotation taking a to b, read through atan2: accurate at all angles, whatever the lengths.
    const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    return 2.0f * Mathf::Atan2(Vector3(r.x, r.y, r.z).magnitude(), Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = Length(q);
    if (length < Mathf::Epsilon) return identity();
    return Scaled(q, 1.0f / length);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    // Angle between the two as 4-vectors from chord lengths: accurate even when they nearly coincide.
    const float theta = 2.0f * Mathf::Atan2(Length(Sum(a, Scaled(b, -1.0f))), Length(Sum(a, b)));
    const float sinTheta = Mathf::Sin(theta);
    if (sinTheta < 1e-6f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(b, wb)));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
