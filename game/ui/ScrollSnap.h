#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A carousel of buttons: keeps pulling the row so the button nearest the centre marker sits at
// the centre, grows it and shrinks the others.
class ScrollSnap : public Behaviour {
public:
    static constexpr float kCoastingSpeed = 250; // units per second above which the row is not pulled

    Ref<RectTransform> ScrollPanel;
    std::vector<Ref<RectTransform>> _Bttn;
    Ref<RectTransform> _center;
    Ref<ScrollRect> _RectPanel;
    std::vector<float> _distance;
    bool isDragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    bool isRunning = false;
    bool isEnable = false;
    Vector3 scale{0.0085f, 0.0085f, 0.0085f};

    // Bound to the scroll view's value change.
    void Onvaluechange(Vector2 position);

protected:
    void Start() override;
    void Update() override;

private:
    void ScaleStep(int centred);
};

} // namespace Grimward
