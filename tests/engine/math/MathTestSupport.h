// Shared by the math tests: readable printing of math values in failures and tolerance comparisons.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// GoogleTest finds PrintTo by the argument's namespace, so these overloads must sit in engine
// beside the math types. They are inline because several test files include this header.
inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Measures straight-line distance and not each component. The limit itself passes, so a tolerance
// of 0 demands a distance of exactly zero.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << testing::PrintToString(expected);
}

// Same rotation, whatever the quaternions' signs: the three rotated axes agree.
inline testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                             float tolerance = 1e-5f) {
    // A rotation is linear, so where these three axes go settles where every other vector goes.
    // Comparing components instead would reject q against -q, which turn vectors identically.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        // The gap is between the tips of two unit vectors, so for small differences the tolerance
        // is about the angle in radians.
        if (Vector3::Distance(actual * axis, expected * axis) > tolerance)
            return testing::AssertionFailure()
                   << testing::PrintToString(actual) << " and " << testing::PrintToString(expected)
                   << " turn " << testing::PrintToString(axis) << " differently";
    }
    return testing::AssertionSuccess();
}

}  // namespace engine
