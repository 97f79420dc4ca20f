/*
 * Tests rectangles for points and overlap, and maps between points and normalised coordinates. The
 * two tests first pass through OrderMinMax, while the mappings use the rectangle as given.
 */
#include "engine/math/Rect.h"

#include <cstdio>

namespace engine {

namespace {
Rect OrderMinMax(const Rect& r) {
    Rect o = r;
    // x = 10 with width -4 becomes x = 6 with width 4, covering the same span.
    if (o.width < 0) {
        o.x += o.width;
        o.width = -o.width;
    }
    if (o.height < 0) {
        o.y += o.height;
        o.height = -o.height;
    }
    return o;
}
} // namespace

bool Rect::Contains(Vector2 p) const {
    const Rect r = OrderMinMax(*this);
    return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    const Rect a = OrderMinMax(*this), b = OrderMinMax(other);
    // Strict comparisons mean rectangles that merely share an edge do not overlap.
    return b.xMax() > a.x && b.x < a.xMax() && b.yMax() > a.y && b.y < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& r, Vector2 n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
}

std::string Rect::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", double(x), double(y),
                  double(width), double(height));
    return buf;
}

} // namespace engine
