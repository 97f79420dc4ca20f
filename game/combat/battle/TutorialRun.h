#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

// The hint panel about running in the guided battle: a finger down emphasises the "let go" picture and
// flashes the run highlight, a finger up the other way round. Touches over the interface are not runs.
class TutorialRun : public Behaviour {
public:
    Ref<CanvasGroup> runPressed;
    Ref<CanvasGroup> runHighlight;
    Ref<CanvasGroup> runNotPressed;
    Ref<CanvasGroup> notRunHighlight;

    static constexpr float kDimmed = 0.5f;
    static constexpr float kFadeRate = 2; // opacity lost per second of game time: a half-second flash

    // The group whose flash is running, or null.
    CanvasGroup* highlighted() const { return m_highlighted.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void OnTouchBegan();
    void OnTouchEnded();
    void StopHighlights();
    void StartHighlight(const Ref<CanvasGroup>& group);
    Routine Highlight(Ref<CanvasGroup> group);

    Coroutine m_highlight;
    Ref<CanvasGroup> m_highlighted;
};

} // namespace Grimward
