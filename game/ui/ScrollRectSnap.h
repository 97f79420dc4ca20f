#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Turns a horizontal scroll view into a row of screens: after a drag it glides to the nearest
// screen, or one further when the finger was still moving.
class ScrollRectSnap : public Behaviour {
public:
    static constexpr float kFlickPixels = 2;

    int screens = 1;
    int StartScreen = 0;
    Ref<ScrollRect> scroll;
    std::vector<float> points;
    float stepSize = 0;
    int currentScreen = 1;
    bool LerpH = false;
    float lastPointerPosX = 0;

    void GoToScreen(int screen);
    // Bound to the drag start, every drag event and the drag end; they read the pointer.
    void InitialDrag();
    void OnDrag();
    void DragEnd();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
