/*
 * Creates the achievements, season pass and specials screens under one parent, then hangs their
 * entry points on the hub screen: a pass panel, a mail button with its popup, a specials button,
 * and the red dots that call for attention. The screens come first because the hub widgets keep
 * pointers to them, both as click targets and as the notifiers behind the dots. The helpers return
 * the component they add, and the hub stores these so that its own code can reach them later.
 */
#include "game/meta/ui/TaskScreensBuilder.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/SpecialContent.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/BattlePassButton.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

using namespace UIKit;

// Adds the red dot as a child of the button but puts the Notification on the button itself, so the
// component stays on an active object even while the dot is switched off. The notifier is kept by
// pointer and has to outlive the badge.
Notification* Badge(Component& button, INotifier* notifier) {
    Image* dot = Icon(button.transform(), At({1, 1}, {-8, -8}, {24, 24}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    auto* badge = button.gameObject()->AddComponent<Notification>();
    badge->notification = dot->gameObject();
    badge->notifier = notifier;
    return badge;
}

// The whole plate is one button that opens the pass screen; the labels and the bar are handed to
// BattlePassButton as its outputs.
BattlePassButton* BuildPassPanel(Transform* parent, BattlePassScreen* screen) {
    Image* plate = Panel("BattlePassPanel", parent, At({0, 1}, {260, -800}, {460, 200}), Palette::Panel);
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    button->onClick.Add(screen, &BattlePassScreen::Show);
    auto* panel = plate->gameObject()->AddComponent<BattlePassButton>();
    Transform* t = plate->transform();
    Label("Caption", t, At({0, 1}, {230, -34}, {420, 40}), "SEASON PASS", 22, Palette::Dim);
    panel->tierCounter = Label("Tier", t, At({0, 1}, {150, -86}, {260, 56}), "TIER 01", 40, Palette::Amber,
                               TextAnchor::MiddleLeft, FontStyle::Bold);
    panel->pointsCounter =
        Label("Points", t, At({0, 1}, {340, -86}, {180, 44}), "", 28, Palette::Dim, TextAnchor::MiddleRight);
    panel->progress = Bar("Progress", t, At({0, 1}, {230, -132}, {420, 18}), Palette::Amber);
    Image* ready =
        Panel("RewardReady", t, At({0, 1}, {230, -172}, {300, 40}), Color(0.55f, 0.38f, 0.08f, 1), false);
    // The strip takes no raycasts, so a tap on it falls through to the plate and opens the pass
    // screen.
    ready->raycastTarget = false;
    Label("Text", ready->transform(), Fill(), "REWARD READY", 22, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    // Despite its name, ClaimButton receives this plain strip, which has no click handler of its
    // own.
    panel->ClaimButton = ready->gameObject();
    ready->gameObject()->SetActive(false);
    return panel;
}

} // namespace

// A null hub is accepted: the three screens are still built, but no mail popup, panel or badge is.
void BuildTaskScreens(Transform* screens, UI& ui, MainScreen* hub) {
    BuildScope scope;
    AchievementsScreen* tasks = BuildAchievementsScreen(screens, ui);
    BattlePassScreen* pass = BuildBattlePassScreen(screens);
    SpecialContent::Register();
    SpecialsScreen* specials = BuildSpecialsScreen(screens, ui);
    if (!hub) return;

    // The buttons and the pass panel go into the menu part when the hub has one, while the mail
    // popup is parented to the hub itself.
    Transform* body = hub->MainMenuUI ? hub->MainMenuUI->transform() : hub->transform();
    hub->battlePassPanel = BuildPassPanel(body, pass)->gameObject();
    if (hub->TasksButton) hub->tasksNotification = Badge(*hub->TasksButton, tasks);

    // Mail: a hub button opening the popup, badged while a mail is unread.
    MailPopup* mail = BuildMailPopup(hub->transform());
    ButtonParts open = MakeButton("Hub_MAIL", body, At({1, 1}, {-220, -746}, {380, 80}), "MAIL");
    Notification* badge = Badge(*open.button, mail);
    // The click handler runs long after this function returns, so it holds the badge through a Ref
    // and tests it before use.
    Ref<Notification> mailBadge = badge;
    open.button->onClick.Add([mail, mailBadge] {
        mail->Open();
        mail->onPopupClose.Add([mailBadge] {
            if (mailBadge) mailBadge->Enable();
        });
    });
    hub->mailButton = open.button;
    hub->mailNotification = badge;
    hub->mailPopup = mail;

    // Specials: the running offers, badged while one asks for attention.
    ButtonParts offers = MakeButton("Hub_SPECIALS", body, At({1, 1}, {-220, -842}, {380, 80}), "SPECIALS",
                                    Color(0.45f, 0.30f, 0.07f, 1));
    // Both hub buttons are 80 high and sit 96 apart (746 and 842 down), which leaves a gap of 16.
    offers.button->onClick.Add(specials, &SpecialsScreen::Show);
    hub->specialsButton = offers.button;
    hub->specialsNotification = Badge(*offers.button, specials);
}

} // namespace Grimward
