// The page's canvas with a WebGL 2 context made current: the browser's counterpart of the desktop's
// window. What is drawn is the canvas's size on the page (CSS pixels) times the device's pixel ratio, so a
// phone's screen is drawn at its own resolution.
#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace web {

class Canvas {
public:
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    // The canvas of this CSS selector ("#canvas") with its context current; null (said on stderr) when
    // the page has no such canvas or the browser no WebGL 2.
    static std::unique_ptr<Canvas> Open(const std::string& selector);

    // Reads the canvas's size on the page again and sizes its drawing buffer to match; true when the
    // drawable size changed.
    bool UpdateDrawableSize();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    engine::Vector2 drawableSize() const;
    // A point of the canvas (CSS pixels, origin top left) as the engine's screen pixels (origin bottom
    // left, drawable size).
    engine::Vector2 ToScreen(double x, double y) const;
    const std::string& selector() const { return selector_; }

private:
    explicit Canvas(std::string selector) : selector_(std::move(selector)) {}

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace web
