#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips its children to its rectangle (drawing and hits). Mask also hides its own graphic when
// showMaskGraphic is off; both clip to the rectangle.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Vector4 padding{0, 0, 0, 0};
    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;
    // The clip rectangle in canvas (world) space.
    Rect canvasRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Mask : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

} // namespace engine
