/*
 * Opens an SDL window with a current OpenGL context and looks after its pixel size, icon,
 * full-screen state and buffer swap. Open creates the object first and fills it step by step, so
 * an early return lets the destructor undo just what was made. The other methods use the window
 * handle unchecked, which holds because Open hands out a Window only when both handles exist.
 * After Open, the stored drawable size changes only through UpdateDrawableSize, while ToScreen
 * asks SDL afresh.
 */
#include "app/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/desktop/SpriteAtlas.h"
#include "engine/core/StartPhases.h"

namespace desktop {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings,
                                     const std::function<void()>& videoStarted) {
    // From here on SDL is quit when the window goes, whether or not it opened.
    std::unique_ptr<Window> w(new Window);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "runner: no window: %s\n", SDL_GetError());
        return nullptr;
    }
    engine::StartPhases::End("sdl");
    if (videoStarted) videoStarted();
    // SDL applies these attributes when it creates the window and context, so they come after
    // SDL_Init and before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    // Without a window the context stays null too, so the one test below covers both failures.
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::fprintf(stderr, "runner: no OpenGL 3.3 window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // The requested size, in window points, stands until UpdateDrawableSize reads the pixels,
    // which can differ on a high-DPI or full-screen window.
    w->drawableWidth_ = settings.width;
    w->drawableHeight_ = settings.height;
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// The coin sprite, turned into the straight-alpha, top-down rows SDL takes.
void Window::SetIcon(const SpriteAtlas& atlas) {
    const std::optional<engine::Rect> uv = atlas.UvOf("IconCoin");
    const SpriteImage& image = atlas.image();
    if (!uv || image.height == 0) return;
    // The atlas gives fractions of its size; rounding keeps a float error such as 63.9999 from
    // losing a pixel.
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
            // Rows are written in reverse, source row 0 to row h - 1, because the atlas is stored
            // bottom-up.
            uint8_t* to =
                &pixels[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                        4];
            const int a = from[3];
            // Divides the alpha back out: at alpha 128 a stored 64 becomes 64 * 255 / 128 = 127.
            // Clear pixels skip the division by zero, and the cap stops a colour above its alpha
            // from wrapping in a byte.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>(a > 0 ? std::min(255, from[c] * 255 / a) : 0);
            to[3] = from[3];
        }
    // The surface borrows `pixels` without copying, so the vector must outlive it.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

engine::Vector2 Window::drawableSize() const {
    return {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
}

// With a window of 800x600 points and a drawable of 1600x1200, the point (100, 50) becomes (200,
// 1200 - 100) = (200, 1100). The floor of 1 avoids dividing by a zero window size.
engine::Vector2 Window::ToScreen(int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
