// An axis-aligned rectangle (x, y is the bottom-left corner, y grows upwards), as UI layout, hit tests
// and texture coordinates use it. In scene data: {"x": 0, "y": 0, "width": 1, "height": 1}.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h)
        : x(xValue), y(yValue), width(w), height(h) {}
    // The rectangle between two corners in any order.
    static constexpr Rect MinMax(Vector2 a, Vector2 b) {
        const Vector2 lo = Vector2::Min(a, b);
        const Vector2 hi = Vector2::Max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Half-open, so that two rectangles sharing an edge never both contain a point of it.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    static void BindFields(Fields<Rect>& f);
};

// Approximate, as for vectors: corners within about 1e-5 of each other.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.min() == b.min() && a.size() == b.size();
}

}  // namespace engine
