/*
 * Builds the skill tree as a hidden screen and prepares its settings when it is shown. The builder
 * opens a titled frame, fills it with toggle tiles that share one group, and links screen and
 * tiles both ways, so that a tile can read its colours from the screen. The finished screen is
 * registered with the UI object and left inactive.
 */
#include "game/arsenal/ui/SkillTreeScreen.h"

#include "game/app/UI.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/SkillButton.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Grimward {

// The settings object is replaced before the screen is shown, so an earlier scroll position is not
// carried over.
void SkillTreeScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->scrollRectNormalizedPosition = 1;
    ShowThisScreen();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

SkillTreeScreen* BuildSkillTreeScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<SkillTreeScreen>("SkillTreeScreen", screens, "SKILL TREE", rt);
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.85f);
    rt->GetComponent<Image>()->transform()->SetAsFirstSibling();
    auto* group = rt->gameObject()->AddComponent<ToggleGroup>();
    // Lets the group have no selection: tapping the chosen skill again clears it.
    group->allowSwitchOff = true;
    screen->skillToggleGroup = group;
    for (int i = 0; i < 6; ++i) {
        BuildScope scope;
        // Tiles run from x -500 to 500 in steps of 200; even ones sit at y 80, odd ones at -60.
        Image* frame = Panel("Skill" + std::to_string(i), rt,
                             At({0.5f, 0.5f}, {-500 + 200 * float(i), (i % 2 ? -60.0f : 80.0f)}, {160, 160}),
                             Palette::PanelLight);
        auto* toggle = frame->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(frame);
        toggle->SetGroup(group);
        auto* skill = frame->gameObject()->AddComponent<SkillButton>();
        skill->skillID = i;
        skill->skillTreeScreen = screen;
        skill->bg = dynamic_cast<Image*>(Body(frame));
        Image* border = Panel("Border", frame->transform(), Fill(-4), screen->lockedColor, false);
        border->raycastTarget = false;
        border->transform()->SetAsFirstSibling();
        skill->border = border;
        Image* glow = Panel("Glow", frame->transform(), Fill(-10), Color(1, 0.72f, 0.2f, 0.35f), false);
        glow->raycastTarget = false;
        // Moved to the front of the sibling list after the border was, so the glow draws beneath
        // the border.
        glow->transform()->SetAsFirstSibling();
        glow->gameObject()->SetActive(false);
        skill->glow = glow;
        // The loop index doubles as the shape, so the loop count must stay within the values of
        // ModShape.
        skill->skillImage = Icon(frame->transform(), At({0.5f, 0.5f}, {0, 8}, {84, 84}),
                                 SpriteManager::GetModSprite(static_cast<ModShape>(i)));
        skill->skillImage->raycastTarget = false;
        skill->skillImage->color = screen->lockedColor;
        LockIcon(frame->transform(), At({0.5f, 0}, {0, 24}, {80, 24}));
        screen->skillButtons.emplace_back(skill);
    }
    ui.skillTreeScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
