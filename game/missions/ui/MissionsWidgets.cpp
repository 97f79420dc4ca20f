#include "game/missions/ui/MissionsWidgets.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::MissionsWidgets {

using namespace UIKit;

GameObject* Bar(Transform* parent, const std::string& title, ScreenBase* screen) {
    Image* top = Panel("TopBar", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.7f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", parent, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;
    return top->gameObject();
}

void ShowWhileEnabled::OnEnable() {
    if (target) target->SetActive(true);
}

void ShowWhileEnabled::OnDisable() {
    if (target) target->SetActive(false);
}

} // namespace Grimward::MissionsWidgets
