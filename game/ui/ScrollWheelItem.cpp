/*
 * Colours a wheel item through a coroutine on its graphic and forwards a tap to the wheel. Select
 * and Deselect share one coroutine handle, so a new glide replaces the running one and starts from
 * the colour reached so far.
 */
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/ScrollWheel.h"

#include "engine/core/Time.h"

namespace Grimward {

Routine ScrollWheelItem::ColorGlide(Ref<Graphic> graphic, Color to) {
    if (!graphic) co_return;
    const Color from = graphic->color;
    float t = 0;
    while (t < 1) {
        // At 4 per second a full glide takes a quarter of a second.
        t += kColorGlideSpeed * Time::unscaledDeltaTime;
        // The graphic may have been destroyed during the wait, so it is tested again before use.
        if (!graphic) co_return;
        graphic->color = Color::Lerp(from, to, t);
        co_await Wait::Frame();
    }
    if (graphic) graphic->color = to;
}

void ScrollWheelItem::StartColorGlide(Behaviour& owner, Coroutine& running, Graphic* graphic,
                                      const Color& to) {
    if (!graphic) return;
    owner.StopCoroutine(running);
    if (owner.gameObject()->activeInHierarchy())
        running = owner.StartCoroutine(ColorGlide(graphic, to));
    else
        graphic->color = to;
}

void ScrollWheelItem::Select() {
    StartColorGlide(*this, m_glide, targetGraphic.get(), selectedColor);
}

void ScrollWheelItem::Deselect() {
    StartColorGlide(*this, m_glide, targetGraphic.get(), defaultColor);
}

void ScrollWheelItem::SetScrollWheel(ScrollWheel* wheel) {
    wheelPicker = wheel;
}

void ScrollWheelItem::OnTap() {
    if (wheelPicker) wheelPicker->ScrollToItem(this, false);
}

} // namespace Grimward
