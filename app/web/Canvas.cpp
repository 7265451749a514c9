/*
 * Ties a WebGL 2 context to a canvas element and keeps the element's size both in CSS pixels and
 * in drawing-buffer pixels. Open takes the first measure; UpdateDrawableSize has to be called
 * again to notice a change, since ToScreen converts with the stored sizes and does not ask the
 * page.
 */
#include "app/web/Canvas.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

namespace web {

Canvas::~Canvas() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

std::unique_ptr<Canvas> Canvas::Open(const std::string& selector) {
    std::unique_ptr<Canvas> canvas(new Canvas(selector));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;
    canvas->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (canvas->context_ <= 0 ||
        emscripten_webgl_make_context_current(canvas->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "runner: the page has no canvas %s with WebGL 2\n", selector.c_str());
        return nullptr;
    }
    canvas->UpdateDrawableSize();
    return canvas;
}

bool Canvas::UpdateDrawableSize() {
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth_, &cssHeight_);
    const double ratio = emscripten_get_device_pixel_ratio();
    // At least one pixel each way, even for an element laid out with no size. A width of 390 at a
    // ratio of 3 gives 1170.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // Setting a canvas's size clears it, even to the same size, so an unchanged one is left alone.
    if (width == drawableWidth_ && height == drawableHeight_) return false;
    drawableWidth_ = width;
    drawableHeight_ = height;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    return true;
}

engine::Vector2 Canvas::drawableSize() const {
    return {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
}

engine::Vector2 Canvas::ToScreen(double x, double y) const {
    const double sx = cssWidth_ > 0 ? drawableWidth_ / cssWidth_ : 1;
    const double sy = cssHeight_ > 0 ? drawableHeight_ / cssHeight_ : 1;
    // The y axis is flipped: in a canvas 800 CSS pixels high at a ratio of 2, y = 100 becomes 1600
    // - 200 = 1400.
    return {static_cast<float>(x * sx), static_cast<float>(drawableHeight_ - y * sy)};
}

}  // namespace web
