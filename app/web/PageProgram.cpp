#include "app/web/PageProgram.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "app/desktop/FrameClock.h"
#include "app/desktop/RenderStep.h"
#include "app/desktop/WorldRenderer.h"
#include "app/web/Canvas.h"
#include "app/web/PageInput.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdService.h"

namespace web {

namespace {

using desktop::FrameClock;

// Gives the page back to the browser until its next animation frame (the run's stack waits, by
// Asyncify); the frame's time in seconds of the page's clock.
// clang-format off
EM_ASYNC_JS(double, NextAnimationFrame, (), {
    const time = await new Promise((resolve) => requestAnimationFrame(resolve));
    return time / 1000;
});
// clang-format on

}  // namespace

int RunPage(const PageOptions& options, engine::World& world) {
    // The sounds are synthesised on workers while the first frames play. Keep a core for the page.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const engine::ClipPreparer sounds(engine::Assets::All<engine::AudioClip>(), std::clamp(cores - 1, 1, 4));
    const std::unique_ptr<Canvas> canvas = Canvas::Open(options.canvas);
    if (!canvas) return 1;
    // The canvas is up at once, so the sprites are painted when the renderer asks for them.
    std::future<std::shared_ptr<desktop::SpriteAtlas::Painted>> sprites =
        std::async(std::launch::deferred, desktop::SpriteAtlas::PaintFolder,
                   std::filesystem::path(options.contentRoot) / "sprites");
    const std::unique_ptr<desktop::WorldRenderer> renderer =
        desktop::WorldRenderer::Create(world, std::move(sprites), {});
    if (!renderer) return 1;
    sdk::AdService& ads = world.Get<sdk::AdService>();
    engine::AudioSystem& audio = world.Get<engine::AudioSystem>();
    // The browser gives a hidden page no animation frames, so the game stands still by itself; its sound
    // pauses, and the time it was away is not owed as steps when it shows again.
    bool shownAgain = false;
    PageInput input(*canvas, world.Get<engine::InputSystem>(), ads, options.onInput, [&](bool hidden) {
        audio.SetPaused(hidden);
        if (!hidden) shownAgain = true;
    });

    // Only the last step of a drawn frame draws: the ones before it would be drawn over unseen.
    bool drawStep = false;
    const auto draw = [&] { renderer->Draw(world, ads, canvas->drawableWidth(), canvas->drawableHeight()); };
    const desktop::RenderStep render(world, [&] {
        if (drawStep) draw();
    });

    double pageTime = 0;
    const auto clockOf = [&] {
        return options.fixedStep ? FrameClock(FrameClock::Display(60)) : FrameClock([&] { return pageTime; });
    };
    FrameClock clock = clockOf();
    int steps = 0;
    bool running = true;
    while (running) {
        pageTime = NextAnimationFrame();
        if (std::exchange(shownAgain, false)) clock = clockOf();
        input.BeforeFrame();
        const int due = clock.StepsDue();
        for (int i = 0; i < due && running; ++i) {
            if (options.beforeFrame && !options.beforeFrame(steps + 1)) running = false;
            ++steps;
            if (options.seconds > 0 && options.fixedStep && steps * FrameClock::kStep >= options.seconds)
                running = false;
            drawStep = i + 1 == due || !running;
            world.Tick(FrameClock::kStep);
        }
        // A display faster than the steps draws the same world again.
        if (due == 0) draw();
        if (options.seconds > 0 && !options.fixedStep && clock.RealSeconds() >= options.seconds)
            running = false;
    }
    return 0;
}

}  // namespace web
