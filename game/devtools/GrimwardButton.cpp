/*
 * Switches a button between a glowing face and a plain tinted one. SetState first picks the
 * colours for the state, then shows or hides the parts and applies the tints. Parts that are not
 * assigned are skipped, so a partly built button still works.
 */
#include "game/devtools/GrimwardButton.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

// "#rrggbbaa".
Color Html(const char* hex) {
    Color c;
    ColorUtility::TryParseHtmlString(hex, c);
    return c;
}

void Show(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

} // namespace

std::string GrimwardButton::text() const {
    return buttonLabel ? buttonLabel->text : std::string();
}

void GrimwardButton::SetText(const std::string& value) {
    if (buttonLabel) buttonLabel->text = value;
}

void GrimwardButton::SetState(GrimwardButtonState state) {
    // Stays null for Active, whose face keeps its own colour; the tint below is then skipped.
    const char* face = nullptr;
    const char* label = nullptr;
    switch (state) {
    case GrimwardButtonState::Active:
        label = "#310000ff";
        break;
    case GrimwardButtonState::Normal:
        face = "#93622aff", label = "#feba5aff";
        break;
    case GrimwardButtonState::Dimmed:
        face = "#4e3015ff", label = "#855d2bff";
        break;
    case GrimwardButtonState::Disabled:
        face = "#4e3015ff", label = "#36200cff";
        break;
    default:
        // An unknown value leaves the button as it was. Going on would pass a null label colour to
        // Html.
        return;
    }
    const bool active = state == GrimwardButtonState::Active;
    Show(glow.get(), active);
    Show(activeButton.get(), active);
    Show(simpleButton.get(), !active);
    if (face && simpleButton) simpleButton->color = Html(face);
    if (buttonLabel) buttonLabel->color = Html(label);
}

} // namespace Grimward
