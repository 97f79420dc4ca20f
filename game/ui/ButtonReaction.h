#pragma once
#include "game/Prelude.h"
#include "game/foundation/ZVEvent.h"
#include "game/render/AudioManager.h"

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

// Press feedback for any selectable control: a sound, an optional bus event and an overlay that
// flashes while the picture grows, or is held while the finger stays down (hold mode).
class ButtonReaction : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerClickHandler,
                       public IPointerUpHandler {
public:
    bool pointerDown = true;
    bool pointerClick = false;
    bool pointerUp = false;
    // Hold mode: pressing shows the overlay at full strength, lifting fades it out.
    bool endFlashOnPointerUp = false;
    Ref<Graphic> image;     // grows during a flash
    Ref<CanvasGroup> cg;    // the overlay; its object is shown only while it is visible
    float decayRate = 6;    // overlay alpha per second
    float scaleRate = 1.2f; // growth of `image` per second
    float holdViravTreshold = 0;
    ButtonSoundType buttonSound = ButtonSoundType::Generic;
    std::shared_ptr<AudioClip> buttonSoundCustom;
    ButtonSoundType releaseSound = ButtonSoundType::None;
    std::shared_ptr<AudioClip> releaseSoundCustom;
    bool fireEvent = false;
    ZVEvent eventHandle = ZVEvent(0);

    // A decay below 0.1 uses decayRate.
    void Play(float decay);
    void PlayStart();
    void PlayEnd();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool ControlAllows() const;
    void PlayPressSound();
    void PlayReleaseSound();
    void ShowOverlay(float alpha);
    void HideOverlay();
    Routine Flash(float decay);
    Routine Hold();
    Routine FadeOut();

    Ref<Selectable> m_selectable;
};

} // namespace Grimward
