// The desktop program's window: SDL's video, an SDL2 window with an OpenGL 3.3 core context made
// current, full screen on F11, and the size of what is drawn. All of it goes when the Window does,
// the context before the window and SDL last.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

struct SDL_Window;

namespace desktop {

class SpriteAtlas;

struct WindowSettings {
    std::string title;
    int width = 0, height = 0;  // window points
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // The window with its context current; null (said on stderr) when there is no window or OpenGL 3.3.
    // `videoStarted` runs once SDL's video is up, before the window and its context are made: SDL's start
    // may fork (D-Bus's autolaunch), and a thread started only after it cannot hold a lock that the child
    // would wait for.
    static std::unique_ptr<Window> Open(const WindowSettings& settings,
                                        const std::function<void()>& videoStarted = {});

    // The window's icon: the atlas's coin sprite, when it has one.
    void SetIcon(const SpriteAtlas& atlas);
    // Between full screen and the window it was.
    void ToggleFullscreen();
    // Reads the drawable size again (after the window changed size).
    void UpdateDrawableSize();
    // The drawable size in pixels, as last read.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    engine::Vector2 drawableSize() const;
    // A point of the window (points, origin top left) as the engine's screen pixels (origin bottom left,
    // drawable size).
    engine::Vector2 ToScreen(int x, int y) const;
    // Presents the back buffer.
    void Swap();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // an SDL_GLContext
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace desktop
