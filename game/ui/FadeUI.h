#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Fades a group in from transparent each time it is enabled, on real time.
class FadeUI : public Behaviour {
public:
    Ref<CanvasGroup> cg;
    float waitBeforeFade = 0; // seconds of real time
    float duration = 0.25f;

    // Restarts the fade without clearing the group first.
    void FadeIn();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Fade();
    Coroutine m_fade;
};

} // namespace Grimward
