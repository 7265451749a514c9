// The window, the frame loop and the input of the desktop program.
#include "app/desktop/DesktopProgram.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/desktop/AdRenderer.h"
#include "app/desktop/Font.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/SpriteAtlas.h"
#include "app/desktop/UiRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdService.h"

namespace desktop {

namespace {

using engine::KeyCode;

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        default:
            return KeyCode::None;
    }
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view t, int& out) {
        return std::from_chars(t.data(), t.data() + t.size(), out).ec == std::errc{} && out >= 64 &&
               out <= 8192;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// The window and its GL context, released in the right order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Everything that holds GL objects; gone before the context is.
struct Renderers {
    SpriteAtlas atlas;
    Font font;
    GLuint atlasTexture = 0;
    SceneRenderer scene;
    UiRenderer ui;
    engine::RenderFrame frame;
    ~Renderers() { glDeleteTextures(1, &atlasTexture); }
};

// Where the mouse is, as the engine's screen pixels (origin bottom left, drawable size).
engine::Vector2 ToScreen(SDL_Window* window, int x, int y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
}

bool WriteScreenshot(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

// The window's icon: the coin sprite, turned into the straight-alpha, top-down rows SDL takes.
void SetWindowIcon(SDL_Window* window, const SpriteAtlas& atlas) {
    const std::optional<engine::Rect> uv = atlas.UvOf("IconCoin");
    const SpriteImage& image = atlas.image();
    if (!uv || image.height == 0) return;
    const int x0 = static_cast<int>(std::lround(uv->x * static_cast<float>(image.width)));
    const int y0 = static_cast<int>(std::lround(uv->y * static_cast<float>(image.height)));
    const int w = static_cast<int>(std::lround(uv->width * static_cast<float>(image.width)));
    const int h = static_cast<int>(std::lround(uv->height * static_cast<float>(image.height)));
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* from =
                &image.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(image.width) +
                             static_cast<size_t>(x0 + x)) *
                            4];
            uint8_t* to =
                &pixels[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                        4];
            const int a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>(a > 0 ? std::min(255, from[c] * 255 / a) : 0);
            to[3] = from[3];
        }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

const char* DesktopUsage() {
    return "[--screenshot FILE] [--fullscreen] [--font FILE] [--size WIDTHxHEIGHT] [--no-vsync]";
}

bool ParseDesktopArgument(int argc, char** argv, int& i, DesktopOptions& options, std::string& error) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--fullscreen") {
        options.fullscreen = true;
    } else if (arg == "--no-vsync") {
        options.vsync = false;
    } else if (arg == "--screenshot" || arg == "--font" || arg == "--size") {
        if (!hasValue) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--screenshot") options.screenshot = value;
        if (arg == "--font") options.fontPath = value;
        if (arg == "--size" && !ParseSize(value, options.width, options.height)) {
            error = "--size needs WIDTHxHEIGHT (64 to 8192 pixels each), not '" + value + "'";
            return false;
        }
    } else {
        return false;
    }
    return true;
}

int RunDesktop(const DesktopOptions& options, engine::World& world) {
    Window w;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "runner: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (w.window) w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        std::fprintf(stderr, "runner: no OpenGL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    auto r = std::make_unique<Renderers>();
    r->atlas.LoadFolder(std::filesystem::path(options.contentRoot) / "sprites");
    r->atlas.RegisterSizes();
    SetWindowIcon(w.window, r->atlas);
    const std::string fontPath = options.fontPath.empty() ? Font::kDefaultPath : options.fontPath;
    if (!r->font.Load(fontPath))
        std::fprintf(stderr, "runner: no font at %s; texts are not drawn\n", fontPath.c_str());
    // While the window lasts, the world measures its texts with the font that draws them.
    struct FontMeasure {
        engine::TextMeasure& measure;
        ~FontMeasure() { measure.Use(nullptr); }
    } fontMeasure{world.Get<engine::TextMeasure>()};
    if (r->font.loaded()) fontMeasure.measure.Use(&r->font);
    UiRenderer::AddUiSprites(r->atlas, r->font);
    const SpriteImage& atlasImage = r->atlas.image();
    const uint8_t blank[4] = {0, 0, 0, 0};
    r->atlasTexture = atlasImage.height > 0
                          ? MakeTexture(atlasImage.width, atlasImage.height, 4, atlasImage.rgba.data())
                          : MakeTexture(1, 1, 4, blank);
    if (!r->scene.Init(r->atlas, r->atlasTexture, r->font) ||
        !r->ui.Init(r->atlas, r->atlasTexture, r->font)) {
        std::fprintf(stderr, "runner: the renderer's shaders do not build on this OpenGL\n");
        return 1;
    }

    engine::AudioSystem& audio = world.Get<engine::AudioSystem>();
    audio.SetBackend(std::make_unique<SdlAudioBackend>());
    engine::InputSystem& input = world.Get<engine::InputSystem>();
    // A full-screen ad on the screen takes the mouse and the keys, as it takes a phone's screen.
    sdk::AdService& ads = world.Get<sdk::AdService>();
    int drawW = options.width, drawH = options.height;
    const auto resized = [&] {
        SDL_GL_GetDrawableSize(w.window, &drawW, &drawH);
        input.SetScreenSize(drawW, drawH);
    };
    resized();
    const auto screenSize = [&] {
        return engine::Vector2(static_cast<float>(drawW), static_cast<float>(drawH));
    };

    DesktopStats stats;
    world.SetRenderCallback([&] {
        const Uint64 start = SDL_GetPerformanceCounter();
        glViewport(0, 0, drawW, drawH);
        engine::RenderScene::Gather(world, static_cast<float>(drawW) / static_cast<float>(std::max(1, drawH)),
                                    r->frame);
        r->scene.Draw(r->frame);
        r->ui.Draw(world, drawW, drawH);
        r->ui.DrawPanels(AdPanels(ads, screenSize()), drawW, drawH);
        stats.drawSeconds += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        stats.instances = r->frame.instanceCount();
        stats.culled = r->frame.culled;
        stats.triangles = r->scene.triangles();
        stats.drawCalls = r->scene.drawCalls() + r->ui.drawCalls();
    });

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 begin = SDL_GetPerformanceCounter();
    Uint64 last = begin;
    // The mouse's button is a finger of the game's, or of the ad's when it went down on one.
    bool running = true, fingerDown = false, adFinger = false, first = true;
    // What the stats held when the warm-up ended.
    DesktopStats warmUp;
    bool warmedUp = options.warmUpSeconds <= 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown) {
                        input.FingerCancel(0);
                        fingerDown = false;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button != SDL_BUTTON_LEFT || fingerDown || adFinger) break;
                    if (ads.Showing()) {
                        adFinger = true;
                    } else {
                        input.FingerDown(0, ToScreen(w.window, e.button.x, e.button.y));
                        fingerDown = true;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (fingerDown) input.FingerMove(0, ToScreen(w.window, e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && adFinger) {
                        ads.Tap(ToScreen(w.window, e.button.x, e.button.y), screenSize());
                        adFinger = false;
                    } else if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
                        input.FingerUp(0, ToScreen(w.window, e.button.x, e.button.y));
                        fingerDown = false;
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        const bool full = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else if (const KeyCode key = KeyOf(e.key.keysym.sym);
                               key != KeyCode::None && !e.key.repeat && !ads.Showing()) {
                        input.KeyDown(key);
                    }
                    break;
                case SDL_KEYUP:
                    if (const KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None) input.KeyUp(key);
                    break;
                default:
                    break;
            }
        }
        // An ad that came up takes the game's finger away, as the system does.
        if (ads.Showing() && fingerDown) {
            input.FingerCancel(0);
            fingerDown = false;
        }
        if (options.beforeFrame && !options.beforeFrame(stats.frames + 1)) running = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no previous one to measure from.
        const double dt = first || options.fixedStep ? 1.0 / 60 : static_cast<double>(now - last) / frequency;
        first = false;
        last = now;
        world.Tick(dt);
        ++stats.frames;
        const double elapsed = options.fixedStep
                                   ? stats.frames / 60.0
                                   : static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
        if (!warmedUp && elapsed >= options.warmUpSeconds) {
            warmedUp = true;
            warmUp = stats;
            warmUp.seconds = elapsed;
        }
        if (options.seconds > 0 && elapsed >= options.seconds) running = false;
        // The back buffer still holds this frame: the last one is the screenshot.
        if (!running && !options.screenshot.empty() && !WriteScreenshot(options.screenshot, drawW, drawH)) {
            std::fprintf(stderr, "runner: cannot write the screenshot to %s\n", options.screenshot.c_str());
            world.SetRenderCallback(nullptr);
            audio.SetBackend(nullptr);
            return 2;
        }
        const Uint64 swapStart = SDL_GetPerformanceCounter();
        SDL_GL_SwapWindow(w.window);
        stats.swapSeconds += static_cast<double>(SDL_GetPerformanceCounter() - swapStart) / frequency;
    }
    stats.seconds = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
    if (warmedUp) {
        stats.frames -= warmUp.frames;
        stats.seconds -= warmUp.seconds;
        stats.drawSeconds -= warmUp.drawSeconds;
        stats.swapSeconds -= warmUp.swapSeconds;
    }
    stats.width = drawW;
    stats.height = drawH;
    if (options.stats) *options.stats = stats;
    world.SetRenderCallback(nullptr);
    // The device thread stops before the window and SDL go.
    audio.SetBackend(nullptr);
    return 0;
}

}  // namespace desktop
