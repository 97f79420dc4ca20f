/*
 * Fills the hub's season pass panel and builds it. The panel holds no live link to the pass:
 * OnEnable copies tier, points and reward state into the widgets, so the figures are as fresh as
 * the last time it was enabled. BuildPassPanel creates the widgets and makes the whole plate a
 * button that opens the pass screen.
 */
#include "game/meta/ui/BattlePassButton.h"
#include "game/app/GameState.h"
#include "game/meta/BattlepassManager.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <cstdio>

namespace Grimward {

// Pads to two digits, so 3 becomes "TIER 03" while 100 keeps all its digits. The buffer fits the
// five leading characters, ten digits and the terminator.
std::string BattlePassButton::TierText(int tier) {
    char text[16];
    std::snprintf(text, sizeof text, "TIER %02d", tier);
    return text;
}

void BattlePassButton::Awake() {
    pass = GameState::Battlepass;
}

void BattlePassButton::OnEnable() {
    // Tries again in case the pass did not exist yet at Awake; until it does, the widgets keep the
    // texts they were built with.
    if (!pass) pass = GameState::Battlepass;
    if (!pass) return;
    if (tierCounter) tierCounter->text = TierText(pass->currentTier());
    if (progress) progress->SetValueWithoutNotify(pass->currentTierProgress());
    if (pointsCounter)
        pointsCounter->text = "<color=white>" + std::to_string(pass->currentTierPoints()) + "</color>/" +
                              std::to_string(pass->passPointsPerTier);
    if (ClaimButton) ClaimButton->SetActive(pass->rewardAvailable());
}

using namespace UIKit;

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
    // Despite its field name, ClaimButton is a plain plate with no click of its own. Ignoring
    // raycasts lets a tap on it open the pass screen like the rest of the panel.
    ready->raycastTarget = false;
    Label("Text", ready->transform(), Fill(), "REWARD READY", 22, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    panel->ClaimButton = ready->gameObject();
    ready->gameObject()->SetActive(false);
    return panel;
}

} // namespace Grimward
