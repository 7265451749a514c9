/*
 * Converts between degrees and directions on the horizontal plane, and copies vectors with chosen
 * components replaced.
 */
#include "game/core/VectorUlti.h"

#include <cmath>

engine::Vector3 VectorUlti::GetVectorFromAngle(float angle) {
    const float a = angle * 0.017453292f;
    return {std::cos(a), 0.0f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(engine::Vector3 dir) {
    // A y part shrinks n.x and n.z by the same factor, so it leaves the angle unchanged.
    const engine::Vector3 n = dir.normalized();
    float angle = std::atan2(n.z, n.x) * 57.29578f;
    // atan2 gives -180 to 180: direction (0, 0, -1) comes out as -90 and becomes 270.
    if (angle < 0) angle += 360.0f;
    return angle;
}

engine::Vector3 VectorUlti::Set(engine::Vector3 vector, std::optional<float> x, std::optional<float> y,
                                std::optional<float> z) {
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
}

engine::Vector2 VectorUlti::Set(engine::Vector2 vector, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(vector.x), y.value_or(vector.y)};
}
