#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenTransition.h"

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace Grimward {

class Activity;

// The global fader: a full-screen layer that fades up, lets the switch happen at full cover and fades
// away, catching every touch meanwhile.
class ActivitySwitcher : public ScreenTransition {
public:
    static inline ActivitySwitcher* ME = nullptr;

    float fadeInTime = 0.2f;  // full cover to clear
    float fadeOutTime = 0.1f; // clear to full cover

    void Init();
    void Fade(std::function<void()> onFadeCallback) override;
    void SwitchActivities(Activity* current, Activity* next);

    float alpha() const { return m_group ? m_group->alpha : 0.0f; }
    bool blocking() const { return m_blocker && m_blocker->raycastTarget; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine FadeRoutine(std::function<void()> atFullCover);
    float FrameTime() const;

    Ref<CanvasGroup> m_group;
    Ref<Graphic> m_blocker;
};

} // namespace Grimward
