#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/LayoutGroup.h"
#include <string>

namespace engine {

struct GUIStyle {
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor{1, 1, 1, 1};
    bool wordWrap = false;
};

// Immediate-mode labels for developer overlays: each call shows a label for the current frame,
// above every canvas. Rectangles are in screen pixels from the top-left corner.
class GUI {
public:
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
    // Multiplies the text colour of the labels that follow.
    static inline Color color{1, 1, 1, 1};
    static int labelsThisFrame();
};

} // namespace engine
