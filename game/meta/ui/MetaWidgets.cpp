/*
 * Supplies small building blocks shared by the meta screens: display-only item views, the red dot
 * and a top bar with a back button and resource counters.
 */
#include "game/meta/ui/MetaWidgets.h"
#include "game/content/PlaceholderSprites.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScreenBase.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace MetaWidgets {

using namespace UIKit;

// Turns the normal item view into plain display: its button is disabled and its image ignores
// raycasts, so taps can reach a control behind it.
ItemUI* PassiveItemView(Transform* parent, const std::string& name, Vector2 position, float scale,
                        bool withStars) {
    ItemUI* view = BuildItemView(parent, name, withStars);
    RT(view)->SetAnchoredPosition(position);
    RT(view)->SetLocalScale(Vector3(scale, scale, 1));
    view->button->SetInteractable(false);
    view->GetComponent<Image>()->raycastTarget = false;
    return view;
}

Image* Dot(Transform* parent, const Place& p) {
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    return dot;
}

Image* ScreenTopBar(Transform* parent, const std::string& title, ScreenBase* screen,
                    std::initializer_list<ItemType> counters) {
    Image* top = Panel("TopBar", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    ButtonParts back = MakeButton("Back", top->transform(), At({0, 0.5f}, {90, 0}, {140, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    Label("Title", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {190, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    int i = 0;
    const int n = int(counters.size());
    for (ItemType type : counters) {
        // Counters are placed from the right edge in the order given, the last one nearest to it.
        // With three, the offsets are -650, -400 and -150; the step of 250 leaves 20 between
        // counters 230 wide.
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(n - 1 - i), 0}, {230, 72}), type);
        ++i;
    }
    return top;
}

} // namespace MetaWidgets

} // namespace Grimward
