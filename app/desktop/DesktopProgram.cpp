// The desktop program's frame loop: the window's events in, the steps of the world that the frame's time
// holds ticked (the last one drawn), the frame presented, until the window closes or the time is up.
#include "app/desktop/DesktopProgram.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "app/desktop/EventTranslator.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/RenderStep.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/Window.h"
#include "app/desktop/WorldRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/core/StartPhases.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdService.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/links/Spawn.h"

namespace desktop {

namespace {

// The world plays its sound through the audio device while this lasts; the device's thread stops before
// the window and SDL go.
class AudioDevice {
public:
    explicit AudioDevice(engine::AudioSystem& audio) : audio_(audio) {
        audio_.SetBackend(std::make_unique<SdlAudioBackend>());
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { audio_.SetBackend(nullptr); }

private:
    engine::AudioSystem& audio_;
};

// Links the game opens go to the desktop's opener while this lasts.
class DesktopLinks {
public:
    explicit DesktopLinks(sdk::LinkOpener& links) : links_(links) { links_.SetSpawner(sdk::SpawnProgram); }
    DesktopLinks(const DesktopLinks&) = delete;
    DesktopLinks& operator=(const DesktopLinks&) = delete;
    ~DesktopLinks() { links_.SetSpawner({}); }

private:
    sdk::LinkOpener& links_;
};

// The figures of the frames after the warm-up: what they held when it ended is taken off at the end.
class WarmUpCut {
public:
    explicit WarmUpCut(double warmUpSeconds) : seconds_(warmUpSeconds), done_(warmUpSeconds <= 0) {}

    void Frame(const DesktopStats& stats, double elapsed) {
        if (done_ || elapsed < seconds_) return;
        done_ = true;
        atEnd_ = stats;
        atEnd_.seconds = elapsed;
    }
    void TakeOff(DesktopStats& stats) const {
        if (!done_) return;
        stats.frames -= atEnd_.frames;
        stats.steps -= atEnd_.steps;
        stats.seconds -= atEnd_.seconds;
        stats.drawSeconds -= atEnd_.drawSeconds;
        stats.swapSeconds -= atEnd_.swapSeconds;
    }

private:
    double seconds_;
    bool done_;
    DesktopStats atEnd_;
};

}  // namespace

int RunDesktop(const DesktopOptions& options, engine::World& world) {
    // The sprites, most of the start's work, are painted while the window and its GL context open.
    std::future<std::shared_ptr<SpriteAtlas::Painted>> sprites;
    // Declared in the order they depend on each other, so they go in the reverse: the world stops drawing,
    // then the sound stops, then the GL objects go, then the context and the window.
    const std::unique_ptr<Window> window =
        Window::Open({options.title, options.width, options.height, options.fullscreen, options.vsync}, [&] {
            sprites = std::async(std::launch::async, SpriteAtlas::PaintFolder,
                                 std::filesystem::path(options.contentRoot) / "sprites");
        });
    if (!window) return 1;
    engine::StartPhases::End("window");
    // The sounds are synthesised while the renderer is made and the first frames play; the device leaves a
    // sound silent until it is made. Keep a core for the main thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const engine::ClipPreparer sounds(engine::Assets::All<engine::AudioClip>(), std::clamp(cores - 1, 1, 4));
    const std::unique_ptr<WorldRenderer> renderer =
        WorldRenderer::Create(world, std::move(sprites), options.fontPath);
    if (!renderer) return 1;
    window->SetIcon(renderer->atlas());
    const AudioDevice audio(world.Get<engine::AudioSystem>());
    sdk::AdService& ads = world.Get<sdk::AdService>();
    EventTranslator events(*window, world.Get<engine::InputSystem>(), ads, options.onInput);
    // A scripted run (tests, pictures) plays the same every time and starts no browser: its links are
    // only logged, as headless.
    std::optional<DesktopLinks> links;
    if (!options.fixedStep) links.emplace(world.Get<sdk::LinkOpener>());

    DesktopStats stats;
    // Only the last step of a drawn frame draws: the ones before it would be drawn over unseen.
    bool drawStep = false;
    const auto draw = [&] {
        const std::uint64_t start = FrameClock::Now();
        renderer->Draw(world, ads, window->drawableWidth(), window->drawableHeight());
        stats.drawSeconds += FrameClock::SecondsSince(start);
        stats.instances = renderer->instances();
        stats.culled = renderer->culled();
        stats.triangles = renderer->triangles();
        stats.drawCalls = renderer->drawCalls();
    };
    const RenderStep render(world, [&] {
        if (drawStep) draw();
    });

    const double displayRate = options.displayRate > 0 ? options.displayRate : options.fixedStep ? 60 : 0;
    FrameClock clock(displayRate > 0 ? FrameClock::Display(displayRate) : FrameClock::Source{});
    // A scripted run counts its seconds in game time, a person's in real time.
    const auto elapsed = [&] {
        return options.fixedStep ? stats.steps * FrameClock::kStep : clock.RealSeconds();
    };
    WarmUpCut warmUp(options.warmUpSeconds);
    bool running = true;
    while (running) {
        // The events go to the next step, whichever drawn frame runs it.
        running = events.Poll();
        const int steps = clock.StepsDue();
        for (int i = 0; i < steps && running; ++i) {
            if (options.beforeFrame && !options.beforeFrame(stats.steps + 1)) running = false;
            ++stats.steps;
            if (options.seconds > 0 && options.fixedStep && elapsed() >= options.seconds) running = false;
            drawStep = i + 1 == steps || !running;
            world.Tick(FrameClock::kStep);
        }
        // A display faster than the steps draws the same world again.
        if (steps == 0) draw();
        ++stats.frames;
        warmUp.Frame(stats, clock.RealSeconds());
        if (options.seconds > 0 && elapsed() >= options.seconds) running = false;
        // The back buffer still holds this frame: the last one is the screenshot.
        if (!running && !options.screenshot.empty() &&
            !WriteScreenshot(options.screenshot, window->drawableWidth(), window->drawableHeight())) {
            std::fprintf(stderr, "runner: cannot write the screenshot to %s\n", options.screenshot.c_str());
            return 2;
        }
        const std::uint64_t swapStart = FrameClock::Now();
        window->Swap();
        stats.swapSeconds += FrameClock::SecondsSince(swapStart);
        if (stats.frames == 1) engine::StartPhases::End("frame");
    }
    stats.seconds = clock.RealSeconds();
    warmUp.TakeOff(stats);
    stats.width = window->drawableWidth();
    stats.height = window->drawableHeight();
    if (options.stats) *options.stats = stats;
    return 0;
}

}  // namespace desktop
