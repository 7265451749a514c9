// Vector helpers for the horizontal plane (x, z) and for copies with some components replaced.
#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class VectorUlti {
public:
    // The unit direction at `angle` degrees from +x toward +z: (cos, 0, sin).
    static engine::Vector3 GetVectorFromAngle(float angle);
    // The direction's angle from +x toward +z in degrees, in [0, 360).
    static float GetAngleFromVector(engine::Vector3 dir);
    // A copy with each given component replaced.
    static engine::Vector3 Set(engine::Vector3 vector, std::optional<float> x = {},
                               std::optional<float> y = {}, std::optional<float> z = {});
    static engine::Vector2 Set(engine::Vector2 vector, std::optional<float> x = {},
                               std::optional<float> y = {});
    static engine::Vector3 Move(engine::Vector3 vector, engine::Vector3 direction) {
        return vector + direction;
    }
    // (x, z).
    static engine::Vector2 ToVectorXZ(engine::Vector3 vector) { return {vector.x, vector.z}; }
};
