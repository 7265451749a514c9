// Comparisons of camera placements that say what they saw.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game::testing {

inline std::string Text(const engine::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// The two points are less than `tolerance` apart.
inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance) {
    const float distance = engine::Vector3::Distance(actual, expected);
    if (distance < tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " is " << distance << " from " << Text(expected);
}

// The rotation is within `toleranceDegrees` of the Euler angles.
inline ::testing::AssertionResult Facing(const engine::Quaternion& actual,
                                         const engine::Vector3& eulerDegrees,
                                         float toleranceDegrees = 0.05f) {
    const float angle = engine::Quaternion::Angle(actual, engine::Quaternion::Euler(eulerDegrees));
    if (angle < toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "turned " << Text(actual.eulerAngles()) << ", " << angle << " deg from " << Text(eulerDegrees);
}

// Where a point appears through a camera at `eye` with a vertical field of view of 60 deg on a screen of
// that aspect: x and y from -1 to 1 across the screen (y up) when in view, z the depth along the view.
inline engine::Vector3 OnScreen(const engine::Vector3& eye, const engine::Quaternion& turn,
                                const engine::Vector3& point, float aspect = 540.0f / 960.0f) {
    constexpr float kTanHalfHeight = 0.57735f;  // tan 30 deg
    const engine::Vector3 local = engine::Quaternion::Inverse(turn) * (point - eye);
    return {local.x / (local.z * kTanHalfHeight * aspect), local.y / (local.z * kTanHalfHeight), local.z};
}

}  // namespace game::testing
