// The hazard contact trigger. Its run flags carry a hit to the runner's next move step.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

class touch : public engine::Component {
public:
    // 0: can be hit; 1: hit, dies in its next move step; 3: dead, or protected for two seconds after a
    // revive.
    static inline int flagtouch = 0;
    // The kind of hazard that hit the runner (the hitting script's `trap` text); none until the first hit.
    static inline std::optional<std::string> reason;
};
