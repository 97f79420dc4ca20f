#pragma once
// Reads the interface as it is drawn (draw order, canvas-group alpha, masks; world-space canvases
// through their cameras) and reports what a player would see as broken: a text whose glyphs leave
// its rectangle or the screen, a text with lines cut off, two texts drawn over each other, a text
// under a panel of another control, a text showing through a see-through popup, a text over a
// button of another control, a button narrower than its label or past the screen's edge. Glyph
// boxes come from the texts' own meshes (the engine's text layout and font metrics), so no
// graphics device is needed.
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class GameObject;
}

namespace Grimward {

struct LayoutFinding {
    std::string kind;          // "leaves its rectangle", "overlaps", ...
    std::string a, b;          // object paths (b empty for single-object findings)
    engine::Rect aRect, bRect; // screen pixels; for a single object, its ink and its rectangle
    std::string Describe() const;
};

// An overlap the layout means to have, e.g. a badge drawn on a button's corner. A path matches when
// it contains the given part (an empty part matches any path); an empty screen matches every screen.
struct IntendedOverlap {
    const char* screen;
    const char* a;
    const char* b;
    const char* reason;
    // False: the entry's objects may lie over buttons of others (a lesson over the screen it
    // teaches), but a text of either must not be cut by the other's panel or meet the other's text.
    bool textsToo = true;
};

struct LayoutCheckOptions {
    float tolerance = 2; // screen pixels a glyph may stray (antialiasing)
    const std::vector<IntendedOverlap>* intended = nullptr;
    std::string screen; // for matching the intended table
    // A world-space view read at rest (a map before any drag): its texts and buttons must keep to
    // the screen too, where otherwise a view that scrolls may run past it.
    bool worldAtRest = false;
    // Only what is drawn under this object counts (a widget's own test); null reads everything.
    const engine::GameObject* within = nullptr;
};

// Every finding on the canvases as they stand (call after the frame settled).
std::vector<LayoutFinding> CheckLayout(const LayoutCheckOptions& options = {});

// The object's path under its root, for messages ("MainScreen/Top/Energy/Label").
std::string PathOf(const engine::GameObject* go);

} // namespace Grimward
