// Short texts of numbers for the UI's log messages ("1.5", "1080 x 1920").
#pragma once

#include <cstdio>
#include <string>

#include "engine/math/Vector2.h"

namespace engine::detail {

inline std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

inline std::string Shown(Vector2 size) {
    return Shown(size.x) + " x " + Shown(size.y);
}

}  // namespace engine::detail
