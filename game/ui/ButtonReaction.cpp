/*
 * Turns pointer events into press feedback. While the control is interactable, the handlers start
 * a flash or a hold; lifting in hold mode starts a fade-out whatever the control's state. Each of
 * these plays its sound, stops the running routine and starts its own, so one routine at a time
 * drives the overlay's alpha. Fades run on unscaled time and so continue while the game is paused.
 */
#include "game/ui/ButtonReaction.h"
#include "game/foundation/EventManager.h"

#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kMinDecay = 0.1f;
}

void ButtonReaction::Start() {
    m_selectable = GetComponent<Selectable>();
}

void ButtonReaction::OnDisable() {
    StopAllCoroutines();
    // Stopping the routines can cut a fade short, so the overlay is cleared by hand here.
    if (cg) cg->alpha = 0;
}

bool ButtonReaction::ControlAllows() const {
    // Without a selectable on this object, presses and clicks give no feedback.
    return m_selectable && m_selectable->IsInteractable();
}

void ButtonReaction::OnPointerDown(PointerEventData&) {
    if (!ControlAllows() || !pointerDown) return;
    if (endFlashOnPointerUp)
        PlayStart();
    else
        Play(0);
}

void ButtonReaction::OnPointerClick(PointerEventData&) {
    if (ControlAllows() && pointerClick) Play(0);
}

void ButtonReaction::OnPointerUp(PointerEventData&) {
    if (ControlAllows() && pointerUp) Play(0);
    // A held overlay always fades, even when the control was disabled meanwhile.
    if (endFlashOnPointerUp) PlayEnd();
}

void ButtonReaction::Play(float decay) {
    PlayPressSound();
    StopAllCoroutines();
    if (fireEvent) EventManager::TriggerEvent(eventHandle);
    // Checked after the event, since a listener may have deactivated this object; an inactive
    // object starts no routine.
    if (gameObject()->activeInHierarchy()) StartCoroutine(Flash(decay));
}

void ButtonReaction::PlayStart() {
    PlayPressSound();
    StopAllCoroutines();
    if (fireEvent) EventManager::TriggerEvent(eventHandle);
    if (gameObject()->activeInHierarchy()) StartCoroutine(Hold());
}

void ButtonReaction::PlayEnd() {
    PlayReleaseSound();
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(FadeOut());
}

void ButtonReaction::PlayPressSound() {
    if (buttonSoundCustom)
        AudioManager::PlayOneShot(buttonSoundCustom, 1);
    else
        AudioManager::PlayButton(buttonSound);
}

void ButtonReaction::PlayReleaseSound() {
    if (releaseSoundCustom)
        AudioManager::PlayOneShot(releaseSoundCustom, 1);
    else
        AudioManager::PlayButton(releaseSound);
}

void ButtonReaction::ShowOverlay(float alpha) {
    if (!cg) return;
    cg->gameObject()->SetActive(true);
    cg->alpha = alpha;
}

void ButtonReaction::HideOverlay() {
    if (!cg) return;
    cg->alpha = 0;
    cg->gameObject()->SetActive(false);
}

Routine ButtonReaction::Flash(float decay) {
    // The handlers pass 0 to land here. With decayRate 6 and scaleRate 1.2 the flash lasts about
    // 1/6 s and the image grows to about 1.2.
    if (decay < kMinDecay) decay = decayRate;
    ShowOverlay(1);
    float a = 1, s = 1;
    while (a > 0) {
        if (cg) cg->alpha = a;
        if (image) image->transform()->SetLocalScale(Vector3(s, s, s));
        a -= decay * Time::unscaledDeltaTime;
        s += scaleRate * Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
    HideOverlay();
}

Routine ButtonReaction::Hold() {
    ShowOverlay(1);
    // The routine ends after this frame but leaves the overlay up until a later fade or OnDisable
    // clears it.
    co_await Wait::Frame();
}

Routine ButtonReaction::FadeOut() {
    float a = 1;
    while (a > 0) {
        if (cg) cg->alpha = a;
        a -= decayRate * Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
    HideOverlay();
}

} // namespace Grimward
