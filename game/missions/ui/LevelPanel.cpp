/*
 * Draws one level row from the level's current status and wires its buttons to match: battle or
 * simulation while attempts remain, a refresh offer once they have run out. UpdateVisuals is the
 * centre of it, run by Init, after a simulation and after a completed refresh. The start and
 * simulation handlers check the energy price before passing the level on.
 */
#include "game/missions/ui/LevelPanel.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void LevelPanel::Init(std::shared_ptr<Level> shownLevel) {
    level = std::move(shownLevel);
    UpdateVisuals();
}

void LevelPanel::UpdateVisuals() {
    if (!level) return;
    if (title) title->text = "MISSION " + level->name;
    // Handlers are added again on each redraw, so the old ones go first; otherwise one tap would
    // start a battle several times, or both refresh and start.
    if (startButton) startButton->onClick.RemoveAll();
    if (simButton) simButton->onClick.RemoveAll();
    const LevelStatusInfo info = LevelManager::GetLevelStatusInfo(*level);
    if (lockedLabel) lockedLabel->text = info.description;
    if (lockedPanel) lockedPanel->SetActive(false);
    // The handlers hold their own reference to this level, so a tap acts on the level that was
    // drawn even if the member is later replaced.
    const auto shown = level;
    // Cooldown and missing weapons share the playable branch: the start button stays wired, while
    // the label filled above still carries the status description. Statuses without a case get the
    // locked panel and no handlers.
    switch (info.status) {
    case LevelStatus::CooldownLocked:
    case LevelStatus::WeaponsRequired:
    case LevelStatus::Unlocked:
        if (startButton) startButton->onClick.Add([this, shown] { StartLevel(shown); });
        // The label shows the attempts left today: a limit of 5 with 2 wins reads "Battle(3)".
        if (startButtonLabel)
            startButtonLabel->text =
                "Battle(" + std::to_string(level->dailyWinsLimit - level->dailyWinsCount) + ")";
        if (energyCost && level->requiredEnergy) energyCost->Init(*level->requiredEnergy);
        if (simButton) {
            simButton->SetInteractable(true);
            // Simulation is wired only for a level that has been completed before.
            if (level->isCompleted()) simButton->onClick.Add([this, shown] { StartLevelSimulation(shown); });
        }
        break;
    case LevelStatus::OutOfReplaysRefreshable:
        if (startButton) startButton->onClick.Add(this, &LevelPanel::Refresh);
        if (simButton) simButton->onClick.Add(this, &LevelPanel::Refresh);
        if (startButtonLabel) startButtonLabel->text = "Locked";
        if (energyCost && level->refreshPrice) energyCost->Init(*level->refreshPrice);
        break;
    default:
        if (lockedPanel) lockedPanel->SetActive(true);
        break;
    }
    if (stars) stars->SetActive(level->isCompleted());
    if (itemsList) {
        // The list is emptied before it is filled, since the same row is redrawn many times; a
        // level without a reward leaves it empty.
        itemsList->Dispose();
        if (level->reward) itemsList->Init(*level->reward);
    }
}

void LevelPanel::StartLevel(const std::shared_ptr<Level>& target) {
    if (!target) return;
    if (target->requiredEnergy && !target->requiredEnergy->chargeAvailable()) {
        UI::IncufficientCurrency(target->requiredEnergy->item().itemType);
        return;
    }
    // Energy is only checked here, not charged; the battle preparation screen takes over from this
    // point.
    if (UI::PrepareToBattleAlt) UI::PrepareToBattleAlt->Show(target);
}

void LevelPanel::StartLevelSimulation(const std::shared_ptr<Level>& target) {
    if (!target) return;
    const auto& profile = GameState::profile;
    // A missing profile or inventory counts as having no ticket.
    const bool ticket = profile && profile->inventory && profile->inventory->Contains(ItemType::tickets, 1);
    if ((target->requiredEnergy && !target->requiredEnergy->chargeAvailable()) || !ticket) {
        if (target->requiredEnergy) UI::IncufficientCurrency(target->requiredEnergy->item().itemType);
        return;
    }
    std::shared_ptr<ItemsCollection> items;
    if (GameState::Activities) items = GameState::Activities->SimulateBattle(target);
    // The row is redrawn before the reward popup opens, so its attempt count already reflects the
    // simulated battle.
    UpdateVisuals();
    // No result reads as nothing won.
    if (UI::ItemsPopup) UI::ItemsPopup->Show(items ? *items : ItemsCollection());
}

void LevelPanel::Refresh() {
    if (UI::LevelRefresh && level) UI::LevelRefresh->Show(level, [this] { UpdateVisuals(); });
}

void LevelPanel::Dispose() {
    if (itemsList) itemsList->Dispose();
}

// Leaves the simulate button, stars, energy cost and locked panel unset; UpdateVisuals skips each
// of them when null. Init runs last because it writes into the labels and list created above it.
GameObject* BuildLevelPanel(Transform* parent, const std::shared_ptr<Level>& level) {
    using namespace UIKit;
    LevelPanel* row = nullptr;
    Image* plate = Panel("LevelPanel", parent, At({0.5f, 1}, {0, -120}, {1200, 150}), Palette::Panel);
    row = plate->gameObject()->AddComponent<LevelPanel>();
    row->title = Label("Title", plate->transform(), At({0, 0.5f}, {260, 30}, {460, 48}), "", 32,
                       Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    row->lockedLabel = Label("Reason", plate->transform(), At({0, 0.5f}, {260, -24}, {460, 40}), "", 24,
                             Palette::Dim, TextAnchor::MiddleLeft);
    row->itemsList = BuildItemsList(plate->transform(), At({0.5f, 0.5f}, {160, 0}, {420, 130}));
    ButtonParts start = MakeButton("Start", plate->transform(), At({1, 0.5f}, {-130, 0}, {220, 72}), "");
    row->startButton = start.button;
    row->startButtonLabel = start.label;
    row->Init(level);
    return plate->gameObject();
}

} // namespace Grimward
