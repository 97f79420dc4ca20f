/*
 * Describes rectangles by one corner and a size, in float and integer form. The far edges are
 * computed from that pair on request, so setters for an edge or the centre have to rewrite
 * position, size or both. Sizes may be negative, in which case xMax lies left of xMin.
 */
#pragma once
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

// Axis-aligned 2D rectangle from (x, y) with width and height (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Does not sort its arguments: xmin = 5 with xmax = 2 gives width -3.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float v) {
        // xMax depends on x, so it is read before x changes. With x = 2 and width 8, moving the
        // left edge to 5 keeps the right one at 10 and leaves width 5.
        const float old = xMax();
        x = v;
        width = old - x;
    }
    void SetYMin(float v) {
        const float old = yMax();
        y = v;
        height = old - y;
    }
    // A value left of x is accepted and makes the width negative.
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetPosition(Vector2 p) { x = p.x, y = p.y; }
    void SetSize(Vector2 s) { width = s.x, height = s.y; }
    // Uses the current size, so when both change, call SetSize first.
    void SetCenter(Vector2 c) { x = c.x - width * 0.5f, y = c.y - height * 0.5f; }
    void SetMinMax(Vector2 mn, Vector2 mx) { *this = MinMaxRect(mn.x, mn.y, mx.x, mx.y); }

    // Edges at xMin/yMin are inside, at xMax/yMax outside; negative sizes are handled.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized);
    static Vector2 PointToNormalized(const Rect& r, Vector2 point);
    std::string ToString() const;

    // Compares the four floats exactly, unlike the tolerant Vector2 comparison.
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

// Integer rectangle.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    // Unlike Rect::Contains this does not reorder negative sizes, so a rectangle with a zero or
    // negative side contains no point.
    bool Contains(Vector2Int p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    friend bool operator==(const RectInt& a, const RectInt& b) = default;
};

} // namespace engine
