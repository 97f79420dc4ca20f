#include "game/hive/ui/HiveTutorialBuilder.h"
#include "game/content/HiveArt.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

using namespace UIKit;

namespace {

// Screen places in reference pixels (1920 x 1080, origin bottom left), read off the run screen's
// popups: the pick's and the briefing's DEPLOY, the briefing's enemy column and cards, the complete
// popup's buttons.
const Color kBubble{0.06f, 0.16f, 0.2f, 0.97f};
const Color kBubbleText{0.92f, 1, 0.96f, 1};

enum class Points { None, Left, Right, Up, Down };

struct Bubble {
    RectTransform* root;
    Image* plate;
    Text* label;
};

// A plate with its text and an arrow toward what it talks about. The root covers the screen but
// catches nothing: only a bubble that locks input adds a catcher.
Bubble MakeBubble(Transform* overlay, const std::string& name, Vector2 centre, Vector2 size, Points points,
                  int fontSize = 28) {
    RectTransform* root = Rect(name, overlay, Fill());
    Image* plate = Panel("Bubble", root, At({0, 0}, centre, size), kBubble);
    Text* label = Label("Text", plate->transform(), Fill(18), "", fontSize, kBubbleText,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    // Texts are the game's and differ in length: shrink to fit rather than lose a line.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 16;
    label->resizeTextMaxSize = fontSize;
    label->raycastTarget = false;
    if (points != Points::None) {
        // The arrow art points down; turned to face its target just outside the plate.
        float angle = 0;
        Vector2 at = centre;
        switch (points) {
        case Points::Up:
            at.y += size.y / 2 + 34;
            angle = 180;
            break;
        case Points::Down:
            at.y -= size.y / 2 + 34;
            break;
        case Points::Left:
            at.x -= size.x / 2 + 34;
            angle = -90;
            break;
        case Points::Right:
            at.x += size.x / 2 + 34;
            angle = 90;
            break;
        case Points::None:
            break;
        }
        Image* arrow = Icon(root, At({0, 0}, at, {64, 64}), HiveArt::Arrow());
        arrow->gameObject()->name = "Arrow";
        arrow->color = Palette::Amber;
        arrow->raycastTarget = false;
        arrow->transform()->SetLocalRotation(Quaternion::Euler(0, 0, angle));
    }
    return {root, plate, label};
}

// A bubble whose own plate is its button: tapping it hides it, and the screen under it stays usable.
TutorialPopup* PointerBubble(Transform* overlay, const std::string& name, Vector2 centre, Vector2 size,
                             Points points, const std::string& text = "") {
    Bubble b = MakeBubble(overlay, name, centre, size, points);
    auto* popup = b.root->gameObject()->AddComponent<TutorialPopup>();
    popup->label = b.label;
    b.label->text = text;
    auto* button = b.plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(b.plate);
    button->transition = Selectable::Transition::None;
    popup->button = button;
    b.root->gameObject()->SetActive(false);
    return popup;
}

// A briefing bubble: a screen-wide catcher passes the tap on (hide, then the bubble's action) while
// it locks input; `DoNotLockInput` lets the popup under it take taps instead.
TutorialLoadoutPopup* LoadoutBubble(Transform* overlay, const std::string& name, Vector2 centre, Vector2 size,
                                    Points points) {
    Bubble b = MakeBubble(overlay, name, centre, size, points, 30);
    auto* popup = b.root->gameObject()->AddComponent<TutorialLoadoutPopup>();
    auto* catcher = b.root->gameObject()->AddComponent<RaycastTarget>();
    popup->rt = catcher;
    popup->panel = static_cast<RectTransform*>(b.plate->transform());
    b.plate->raycastTarget = false;
    if (Graphic* body = Body(b.plate)) body->raycastTarget = false;
    // The text sits in the top of the plate, the action line under it in the accent colour.
    b.label->rectTransform()->SetAnchors(Vector2(0, 0.42f), Vector2(1, 1));
    b.label->rectTransform()->SetSizeDelta(Vector2(-36, -12));
    popup->label = b.label;
    popup->action =
        Label("Action", b.plate->transform(), {{0, 0}, {1, 0.42f}, {0.5f, 0.5f}, {0, 4}, {-36, -8}}, "", 26,
              Palette::Amber, TextAnchor::MiddleCenter);
    popup->action->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->action->raycastTarget = false;
    auto* button = b.root->gameObject()->AddComponent<Button>();
    button->targetGraphic = catcher;
    button->transition = Selectable::Transition::None;
    GameObject* root = b.root->gameObject();
    button->onClick.Add([root, popup] {
        root->SetActive(false);
        popup->OnTap();
    });
    root->SetActive(false);
    return popup;
}

} // namespace

void BuildHiveTutorials(Transform* overlay, Tutorial& tutorial) {
    // Weapon pick: next to its DEPLOY.
    tutorial.EnterTheGrid = PointerBubble(overlay, "EnterTheGrid", {1590, 160}, {480, 90}, Points::Left);
    // Briefing: under the enemy column, then under the carried cards, then beside its DEPLOY.
    tutorial.CombatPlanningEnemy =
        LoadoutBubble(overlay, "CombatPlanningEnemy", {280, 460}, {400, 240}, Points::Up);
    tutorial.CombatPlanningGear =
        LoadoutBubble(overlay, "CombatPlanningGear", {900, 380}, {760, 130}, Points::Up);
    tutorial.StartMainCampaign = PointerBubble(overlay, "StartMainCampaign", {1190, 205}, {360, 90},
                                               Points::Right, "Tap DEPLOY to start the battle.");
    // Complete popup: under its buttons, clear of the reward list.
    tutorial.HiveCompleted = PointerBubble(overlay, "HiveCompleted", {960, 64}, {1000, 96}, Points::None);
}

} // namespace Grimward
