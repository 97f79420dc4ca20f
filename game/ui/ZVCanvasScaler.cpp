/*
 * Makes the canvas scaler match the height on screens wider than kWideAspect; at other aspects its
 * setting stays as it was.
 */
#include "game/ui/ZVCanvasScaler.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

void ZVCanvasScaler::Awake() {
    ForceUpdate();
}

void ZVCanvasScaler::ForceUpdate() {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return;
    if (float(Screen::width) / float(Screen::height) > kWideAspect)
        scaler->SetMatchWidthOrHeight(kMatchHeight);
}

} // namespace Grimward
