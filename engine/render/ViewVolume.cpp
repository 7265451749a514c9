// Frustum planes read off the rows of the view-projection matrix: a point p is inside when
// -w <= x, y, z <= w in clip space, each inequality one plane (row3 +/- row k) . (p, 1) >= 0.
#include "engine/render/ViewVolume.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

ViewVolume::ViewVolume(const Matrix4x4& view, const Matrix4x4& projection, float maxDepth)
    : forward_{{-view.m(2, 0), -view.m(2, 1), -view.m(2, 2)}, -view.m(2, 3)},
      up_{view.m(0, 1), view.m(1, 1), view.m(2, 1)},
      focalLength_(projection.m(1, 1)),
      aspectFocalLength_(projection.m(0, 0)),
      maxDepth_(maxDepth) {
    const Matrix4x4 clip = projection * view;
    for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            const Vector3 n{clip.m(3, 0) + sign * clip.m(k, 0), clip.m(3, 1) + sign * clip.m(k, 1),
                            clip.m(3, 2) + sign * clip.m(k, 2)};
            const float length = n.magnitude();
            if (length > 0)
                planes_[static_cast<size_t>(k * 2 + side)] = {n / length,
                                                              (clip.m(3, 3) + sign * clip.m(k, 3)) / length};
        }
}

bool ViewVolume::Sees(Vector3 centre, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, centre) + p.offset < -radius) return false;
    return Depth(centre) - radius <= maxDepth_;
}

// The camera's ray through screen point (x, y) is (x / P00, y / P11, -1) in its frame; it is level where
// it is square to the world's up: solved for y at the left and right edges.
float ViewVolume::HorizonHeight() const {
    if (!(up_.y > 0)) return -std::numeric_limits<float>::infinity();
    const float side = std::fabs(up_.x) / aspectFocalLength_;
    return focalLength_ * (up_.z - side) / up_.y;
}

float ViewVolume::ScreenShare(Vector3 centre, float radius) const {
    const float depth = Depth(centre);
    if (depth <= radius) return 1;
    return std::min(1.0f, radius * focalLength_ / depth);
}

}  // namespace engine
