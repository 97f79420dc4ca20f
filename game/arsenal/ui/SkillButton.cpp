/*
 * Recolours a skill tile when its toggle flips: Start subscribes to the toggle, and the handler
 * picks one of two looks using colours read from the owning screen.
 */
#include "game/arsenal/ui/SkillButton.h"
#include "game/arsenal/ui/SkillTreeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void SkillButton::Start() {
    if (auto* toggle = GetComponent<Toggle>())
        toggle->onValueChanged.Add(this, &SkillButton::OnSelectionChanged);
}

void SkillButton::OnSelectionChanged(bool state) {
    if (state)
        Selected();
    else
        Deselected();
}

// The icon takes the dark background colour because the plate behind it now fills with the
// highlight; the glow replaces the border.
void SkillButton::Selected() {
    if (!skillTreeScreen) return;
    if (bg) bg->color = skillTreeScreen->selectedColor;
    if (skillImage) skillImage->color = skillTreeScreen->bgColor;
    if (border) border->gameObject()->SetActive(false);
    if (glow) glow->gameObject()->SetActive(true);
}

void SkillButton::Deselected() {
    if (!skillTreeScreen) return;
    // Icon and border share this colour, so a change of unlocked shows at the next deselection.
    const Color& state = unlocked ? skillTreeScreen->unlockedColor : skillTreeScreen->lockedColor;
    if (bg) bg->color = skillTreeScreen->bgColor;
    if (skillImage) skillImage->color = state;
    if (border) {
        border->color = state;
        border->gameObject()->SetActive(true);
    }
    if (glow) glow->gameObject()->SetActive(false);
}

} // namespace Grimward
