// The heavier scalar helpers and the shared out-of-range component fallback.
#include "engine/math/Mathf.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // One spring for scalars and vectors: the scalar rides on x.
    Vector3 velocity3(velocity, 0.0f, 0.0f);
    const Vector3 output = Vector3::SmoothDamp(Vector3(current, 0.0f, 0.0f), Vector3(target, 0.0f, 0.0f),
                                               velocity3, smoothTime, maxSpeed, deltaTime);
    velocity = velocity3.x;
    return output.x;
}

float& detail::OutOfRangeComponent(const char* type, int index) {
    Log::Error(std::string(type) + " component index " + std::to_string(index) +
               " is out of range; reading 0, ignoring writes");
    thread_local float scratch = 0.0f;
    scratch = 0.0f;
    return scratch;
}

}  // namespace engine
