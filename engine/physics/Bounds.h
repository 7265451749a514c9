// An axis-aligned box in world space: what colliders report, what the broadphase sorts and what moves
// are swept against.
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 min;
    Vector3 max;

    static Bounds FromCenterExtents(Vector3 center, Vector3 extents) {
        return {center - extents, center + extents};
    }

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }

    // The boxes share volume; boxes that only touch along a face do not.
    bool Intersects(const Bounds& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
    // The point lies inside or on the surface.
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // Grows the box to take in another.
    void Encapsulate(const Bounds& o) {
        min = Vector3::Min(min, o.min);
        max = Vector3::Max(max, o.max);
    }
    // The box grown by `amount` on each side, per axis.
    Bounds Expanded(Vector3 amount) const { return {min - amount, max + amount}; }
    // Every coordinate is a finite number.
    bool IsFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
};

}  // namespace engine
