// Vector2 operations too heavy to inline; they share Vector3's implementations with z = 0.
#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign is that of the cross product's z: (1, 0) to (0, 1) gives +90. A zero cross product
    // counts as positive, so opposite directions give +180.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 velocity3(velocity);
    const Vector3 output =
        Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity3, smoothTime, maxSpeed, deltaTime);
    // Hands the updated velocity back, since the next step starts from it.
    velocity = Vector2(velocity3);
    return Vector2(output);
}

}  // namespace engine
