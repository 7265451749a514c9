// The world's render step bound to a drawing function for as long as this object lives: the window's and
// the page's programs draw each frame through it.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/World.h"

namespace desktop {

class RenderStep {
public:
    RenderStep(engine::World& world, std::function<void()> draw) : world_(world) {
        world_.SetRenderCallback(std::move(draw));
    }
    RenderStep(const RenderStep&) = delete;
    RenderStep& operator=(const RenderStep&) = delete;
    ~RenderStep() { world_.SetRenderCallback(nullptr); }

private:
    engine::World& world_;
};

}  // namespace desktop
