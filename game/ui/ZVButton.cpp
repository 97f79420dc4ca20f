/*
 * Routes left clicks to one of two events and fades up to three graphics when the button's state
 * changes. A click passes through ZVPress, which code can also call directly to press the button
 * under the same checks.
 */
#include "game/ui/ZVButton.h"

namespace Grimward {

void ZVButton::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ZVPress();
}

void ZVButton::ZVPress() {
    // An inactive or disabled component fires neither event; one that is merely not interactable
    // still answers.
    if (!isActiveAndEnabled()) return;
    if (!IsInteractable())
        onNonInteractibleClick.Invoke();
    else
        onClick.Invoke();
}

void ZVButton::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    const Color black(0, 0, 0, 1);
    Color own = black, a = black, b = black;
    switch (state) {
    case SelectionState::Normal:
        own = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        own = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        own = colors.pressedColor;
        break;
    case SelectionState::Selected:
        own = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        own = colors.disabledColor;
        break;
    }
    // The two extra graphics know only enabled and disabled colours. The range test relies on
    // Normal to Selected being consecutive in the enum.
    if (state == SelectionState::Disabled) {
        a = disabledColorA;
        b = disabledColorB;
    } else if (state >= SelectionState::Normal && state <= SelectionState::Selected) {
        a = normalColorA;
        b = normalColorB;
    }
    const float m = colors.colorMultiplier;
    const float duration = instant ? 0 : colors.fadeDuration;
    // The multiplier scales alpha too, and empty targets are skipped.
    auto fade = [&](Graphic* g, const Color& c) {
        if (g) g->CrossFadeColor(Color(c.r * m, c.g * m, c.b * m, c.a * m), duration, true, true);
    };
    fade(targetGraphic.get(), own);
    fade(targetA.get(), a);
    fade(targetB.get(), b);
}

} // namespace Grimward
