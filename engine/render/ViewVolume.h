// What a camera can see: the six planes of its view frustum, a depth beyond which nothing shows (the
// fog's end, where everything has turned the colour of the horizon), and how large a thing appears, so
// the renderer draws only what is in view and draws far small things with fewer triangles.
#pragma once

#include <array>
#include <limits>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class ViewVolume {
public:
    // From OpenGL view and projection matrices (the view rigid, looking down -z); things wholly deeper
    // along the view than maxDepth are not seen.
    ViewVolume(const Matrix4x4& view, const Matrix4x4& projection,
               float maxDepth = std::numeric_limits<float>::infinity());

    // Whether any part of the sphere may be on screen (a sphere just outside a corner may pass).
    bool Sees(Vector3 centre, float radius) const;
    // The sphere's radius on screen as a share of half the screen's height (1: it fills the height).
    float ScreenShare(Vector3 centre, float radius) const;
    // How far the point lies ahead of the eye along the view.
    float Depth(Vector3 point) const { return Vector3::Dot(forward_.normal, point) + forward_.offset; }
    // Where the horizon (the level directions) crosses the screen, as a height from -1 (the bottom) to 1
    // (the top), taken at whichever side edge it is lower: above it the view looks up. Beyond that range
    // when the horizon is off screen; -infinity when the view is upside down (it looks up at the bottom).
    float HorizonHeight() const;

private:
    struct Plane {
        Vector3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> planes_{};
    Plane forward_;
    Vector3 up_;  // the world's up, in the camera's frame
    float focalLength_;
    float aspectFocalLength_;
    float maxDepth_;
};

}  // namespace engine
