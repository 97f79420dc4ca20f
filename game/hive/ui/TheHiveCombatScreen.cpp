#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/ui/PerkUI.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/BasicReward.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Rank.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/missions/Level.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Grimward {

namespace {
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void HideBubble(Ref<TutorialPopup> Tutorial::*bubble) {
    if (UI::Tutorial && UI::Tutorial.get()->*bubble)
        (UI::Tutorial.get()->*bubble)->gameObject()->SetActive(false);
}
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void TrackGridEnd(const TheHiveGrid& grid) {
    if (!GameState::Analytics) return;
    const auto& m = *grid.combatManager;
    GameState::Analytics->TrackGridEnd(grid.uid, grid.completed, grid.completedHexCount(), m.ammo, m.health);
}
} // namespace

void TheHiveCombatScreen::Show(std::shared_ptr<TheHiveGrid> grid) {
    // Perks owed belong to the run that earned them.
    if (m_perksGrid.lock() != grid) m_perksAvailable = 0;
    auto settings = std::make_shared<TheHiveCombatScreenSettings>();
    settings->grid = std::move(grid);
    m_settings = settings;
    ShowThisScreen();
}

void TheHiveCombatScreen::Init() {
    auto settings = std::dynamic_pointer_cast<TheHiveCombatScreenSettings>(m_settings);
    m_grid = settings ? settings->grid : nullptr;
    if (!m_grid) return;
    m_deployed = false;
    if (deployButton) deployButton->SetInteractable(UI::CSRBattle != nullptr);
    if (armoryButton) armoryButton->SetInteractable(UI::Armory != nullptr);
    if (gridName) gridName->text = Upper(m_grid->name);
    if (m_grid->combatManager->HasWeapons()) {
        if (weaponSelectionPopup) weaponSelectionPopup->gameObject()->SetActive(false);
        ShowGrid();
        return;
    }
    SetShown(gridScene, false);
    SetShown(mainScreen, false);
    if (weaponSelectionPopup) {
        weaponSelectionPopup->Init(
            m_grid->combatManager->weaponRequirements, m_grid->combatManager->requiredDPS,
            [this](std::vector<std::shared_ptr<Weapon>> weapons) { OnWeaponEquipped(std::move(weapons)); },
            [this] { OnCancel(); });
        if (m_perksTutorial1) weaponSelectionPopup->ShowTutorial();
    }
}

void TheHiveCombatScreen::Dispose() {
    if (hiveGrid) hiveGrid->CleanUp();
    // The map's own camera must not draw over the next screen.
    SetShown(gridScene, false);
}

void TheHiveCombatScreen::OnCancel() {
    HideBubble(&Tutorial::EnterTheGrid);
    Back();
}

void TheHiveCombatScreen::OnWeaponEquipped(std::vector<std::shared_ptr<Weapon>> weapons) {
    HideBubble(&Tutorial::EnterTheGrid);
    if (!m_grid) return;
    m_grid->combatManager->SetWeapons(weapons);
    GameState::SaveProfile();
    if (GameState::Analytics) GameState::Analytics->TrackGridStart(m_grid->uid, weapons);
    ShowGrid();
}

void TheHiveCombatScreen::LockCamera(bool locked) {
    if (camera) camera->locked = locked;
}

void TheHiveCombatScreen::ShowMain(bool shown) {
    SetShown(mainScreen, shown);
}

void TheHiveCombatScreen::ShowGrid() {
    LockCamera(false);
    SetShown(gridScene, true);
    ShowMain(true);
    SetShown(exitPopup, false);
    UpdateCharacterInfo();
    if (hiveGrid)
        hiveGrid->Init(m_grid, [this](std::shared_ptr<HiveHex> hex) { OnRoomEnter(std::move(hex)); });
    SetupCamera();
    if (m_grid->completed) {
        if (m_paidReward && m_paidGrid.lock() == m_grid) {
            StartCoroutine(GridCompleted());
            return;
        }
        // Opened again after its popup: nothing left to enter or to pay; only the way out.
        if (hiveGrid) hiveGrid->ForceHideActive();
        SetShown(exitButton, true);
        if (backButton) backButton->gameObject()->SetActive(true);
        return;
    }
    if (m_perksAvailable > 0) SelectPerk(m_perksAvailable);
    DoTutorialStuff();
}

void TheHiveCombatScreen::SetupCamera() {
    if (!hiveGrid || !camera || hiveGrid->content().empty()) return;
    const Vector3 p = hiveGrid->GetAvailableHexesAveragePosition();
    const float height = camera->transform()->position().y;
    const Vector3 offset(p.x + kFocusOffsetX, height, p.z + kFocusOffsetZ);
    Bounds box = hiveGrid->GetBounds();
    box.center = Vector3(box.center.x + kFocusOffsetX, height, box.center.z + kFocusOffsetZ);
    box.Expand(kBoundsGrow);
    camera->SetBoundsAndOffset(box, offset);
}

void TheHiveCombatScreen::UpdateCharacterInfo() {
    if (rank && GameState::profile && GameState::profile->rank) rank->text = GameState::profile->rank->name();
    if (health && m_grid) {
        const float h = m_grid->combatManager->health;
        health->SetValue(h > 0 ? h / 100 : 1);
    }
}

void TheHiveCombatScreen::OnRoomEnter(std::shared_ptr<HiveHex> hex) {
    if (!hex || hex->state != HiveHexState::Available || !m_grid || m_grid->completed) return;
    m_currentHex = std::move(hex);
    switch (m_currentHex->type) {
    case HiveHexType::Boss:
    case HiveHexType::Enemy:
    case HiveHexType::Elite:
        EnterCombatRoom();
        break;
    case HiveHexType::Armory:
        EnterAmmoRoom();
        break;
    case HiveHexType::Loot:
        EnterLootRoom();
        break;
    case HiveHexType::Unknown:
        RoomCompletedSuccessful();
        break;
    }
}

void TheHiveCombatScreen::EnterCombatRoom() {
    if (!m_currentHex || !m_grid) return;
    if (!roomEnterCost.chargeAvailable()) {
        // Fails and raises the inventory's shortfall callback: the energy offer.
        roomEnterCost.Charge();
        return;
    }
    if (!m_currentHex->level)
        m_currentHex->level =
            m_grid->combatManager->GetLevel(m_currentHex->tier, false, m_currentHex->finalHex);
    ShowMain(false);
    LockCamera(true);
    if (!enterCombatPopup) return;
    const auto& manager = *m_grid->combatManager;
    std::vector<std::shared_ptr<Weapon>> weapons =
        manager.equippedWeapons ? *manager.equippedWeapons : std::vector<std::shared_ptr<Weapon>>{};
    enterCombatPopup->Init(
        m_currentHex->level, weapons, manager.ammo,
        [this](std::shared_ptr<Weapon> weapon, int ammo) {
            const std::array<std::shared_ptr<Weapon>, 1> one{std::move(weapon)};
            WeaponSet set{std::span<const std::shared_ptr<Weapon>>(one)};
            set.ammo = std::vector<int>{ammo};
            StartSelectedLevel(set);
            ShowMain(true);
            LockCamera(false);
        },
        [this] {
            LockCamera(false);
            ShowMain(true);
        });
    if (m_basicTutorial2)
        enterCombatPopup->ShowTutorial1();
    else if (m_upgradeTutorial)
        enterCombatPopup->ShowTutorial2();
}

void TheHiveCombatScreen::StartSelectedLevel(WeaponSet weapons) {
    // One battle per opening: a second tap on deploy must not charge again.
    if (m_deployed || !UI::CSRBattle || !m_currentHex || !m_currentHex->level || !m_grid) return;
    if (!roomEnterCost.Charge()) return;
    m_deployed = true;
    if (deployButton) deployButton->SetInteractable(false);
    m_currentHex->level->startingHealth = m_grid->combatManager->health;
    m_currentHex->level->combatStatsModifier = m_grid->combatManager->perks;
    UI::CSRBattle->Show(m_currentHex->level, weapons, this);
}

void TheHiveCombatScreen::OnLevelCompleted(MissionResults results) {
    if (!m_grid || results.status == MissionStatus::Retreat) return;
    m_grid->combatManager->UpdateStats(results);
    if (results.status == MissionStatus::Win)
        RoomCompletedSuccessful();
    else
        GridFailed();
}

void TheHiveCombatScreen::RoomCompletedSuccessful() {
    if (!m_grid || !m_currentHex) return;
    // Copies: the completion may free the run's own handles to this hex.
    const std::shared_ptr<TheHiveGrid> run = m_grid;
    const std::shared_ptr<HiveHex> hex = m_currentHex;
    if (GameState::Analytics)
        GameState::Analytics->TrackHexCompleted(run->uid, std::string(ToString(hex->type)));
    const bool wasCompleted = run->completed;
    run->OnHexCompleted(hex);
    if (!wasCompleted && run->completed) {
        // Paid here, once: a player who quits on the victory panel keeps the reward, and the owner's
        // container is never changed.
        RewardContainer payout = run->reward ? *run->reward : RewardContainer();
        payout.AddReward(std::make_shared<BasicReward>(ItemType::yellowEnergy, 2));
        m_paidReward = payout.ResolveReward();
        m_paidGrid = run;
        TrackGridEnd(*run);
    }
    if (hex->type == HiveHexType::Enemy && !run->combatManager->disablePerks) {
        m_perksAvailable = 2;
        m_perksGrid = run;
    } else if (hex->type == HiveHexType::Elite) {
        m_perksAvailable = 3;
        m_perksGrid = run;
    }
    GameState::SaveProfile();
}

void TheHiveCombatScreen::EnterAmmoRoom() {
    if (!roomEnterCost.Charge()) return;
    ShowMain(false);
    std::shared_ptr<Weapon> weapon;
    int amount = 0;
    if (!m_grid->combatManager->ReplenishRandomAmmo(weapon, amount)) weapon = nullptr;
    if (armoryPopup) armoryPopup->Init(weapon, amount);
    RoomCompletedSuccessful();
}

void TheHiveCombatScreen::EnterLootRoom() {
    if (!roomEnterCost.Charge()) return;
    ShowMain(false);
    RoomCompletedSuccessful();
    if (lootPopup) lootPopup->Init(m_grid);
}

void TheHiveCombatScreen::SelectPerk(int count) {
    auto perks = m_grid->combatManager->perks;
    std::vector<std::shared_ptr<Perk>> offer;
    if (perks) offer = m_perksTutorial2 ? perks->GetTutorialPerks() : perks->GetRandomPerks(count);
    if (offer.empty() || !perkSelectionPopup) {
        // Every perk is taken: nothing to offer, nothing owed.
        m_perksAvailable = 0;
        ShowMain(true);
        LockCamera(false);
        return;
    }
    ShowMain(false);
    LockCamera(true);
    perkSelectionPopup->Init(offer, [this, perks](std::shared_ptr<Perk> perk) {
        m_perksAvailable = 0;
        if (perks && perk) perks->PerkTaken(perk);
        ShowMain(true);
        LockCamera(false);
        GameState::SaveProfile();
        if (m_perksTutorial2) {
            m_perksTutorial2 = false;
            ShowTutorialBubble("The perks will only be active at the current Hive. Plan your way through The "
                               "Hive wisely. Now finish this level and start the next act!");
        }
    });
}

Routine TheHiveCombatScreen::GridCompleted() {
    if (hiveGrid) hiveGrid->ForceHideActive();
    co_await Wait::Realtime(kCompletionDelay);
    if (!m_paidReward) co_return;
    ResolvedReward reward = std::move(*m_paidReward);
    m_paidReward.reset();
    m_paidGrid.reset();
    GameState::SaveProfile();
    ShowMain(false);
    LockCamera(true);
    if (!completedPopup) co_return;
    completedPopup->Init(reward, Random::Range(50, 71));
    if (m_upgradeTutorial) {
        m_upgradeTutorial = false;
        completedPopup->onAnimationEnd = [] {
            if (UI::Tutorial && UI::Tutorial->HiveCompleted)
                UI::Tutorial->HiveCompleted->Show(
                    "Now, let's take a closer look at the <color=lime>Armory</color>.", nullptr);
        };
    }
    if (m_endGridTutorial) {
        m_endGridTutorial = false;
        completedPopup->onAnimationEnd = [] {
            if (UI::Tutorial && UI::Tutorial->HiveCompleted)
                UI::Tutorial->HiveCompleted->Show("Tap to continue.", nullptr);
        };
    }
}

void TheHiveCombatScreen::GridFailed() {
    if (m_grid) TrackGridEnd(*m_grid);
    GameState::SaveProfile();
    SetShown(failedPopup, true);
}

void TheHiveCombatScreen::ExitHivePopup() {
    LockCamera(true);
    ShowMain(false);
    SetShown(exitPopup, true);
}

void TheHiveCombatScreen::CancelExit() {
    LockCamera(false);
    ShowMain(true);
    SetShown(exitPopup, false);
}

void TheHiveCombatScreen::CloseTo(bool openWeapons) {
    if (openWeapons && UI::Armory) {
        if (m_settings) m_settings->doNotRestoreOnBack = true;
        if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) {
            armory->Show();
            return;
        }
    }
    Back();
}

void TheHiveCombatScreen::ExitHive(bool openWeapons) {
    LockCamera(false);
    SetShown(failedPopup, false);
    SetShown(exitPopup, false);
    if (m_grid) {
        m_grid->Reset();
        m_grid->CreateGrid();
    }
    m_perksAvailable = 0;
    GameState::SaveProfile();
    CloseTo(openWeapons);
}

void TheHiveCombatScreen::CompleteHiveAndClose(bool openWeapons) {
    HideBubble(&Tutorial::HiveCompleted);
    if (completedPopup) completedPopup->gameObject()->SetActive(false);
    CloseTo(openWeapons);
}

void TheHiveCombatScreen::debug_show_complete_screen() {
    if (!m_grid || !completedPopup) return;
    ShowMain(false);
    ResolvedReward reward = m_grid->reward ? m_grid->reward->ResolveReward() : ResolvedReward();
    completedPopup->Init(reward, Random::Range(50, 71));
}

void TheHiveCombatScreen::ShowBasicsTutorial() {
    m_basicTutorial1 = true;
    m_upgradeTutorial = true;
}

void TheHiveCombatScreen::ShowPerksTutorial() {
    m_perksTutorial1 = true;
    m_perksTutorial2 = true;
    m_endGridTutorial = true;
}

void TheHiveCombatScreen::RecreateGrid() {
    if (!m_grid) return;
    m_grid->Reset();
    m_grid->CreateGrid();
    if (hiveGrid) hiveGrid->RecreateGrid();
}

void TheHiveCombatScreen::ShowTutorialBubble(const std::string& text) {
    if (UI::Tutorial && UI::Tutorial->BasicPopup) UI::Tutorial->BasicPopup->Show(text, nullptr);
}

void TheHiveCombatScreen::DoTutorialStuff() {
    const bool basic = m_basicTutorial1 || m_basicTutorial2;
    const bool leaveShown = !basic && !m_endGridTutorial;
    if (backButton) backButton->gameObject()->SetActive(leaveShown);
    SetShown(exitButton, leaveShown);
    SetShown(energy, !basic);
    SetShown(legend, !basic);
    if (m_basicTutorial2) {
        m_basicTutorial2 = false;
        ShowTutorialBubble(
            "Now, complete the last mission to get a reward and learn how to upgrade your weapon.");
        if (hiveGrid) hiveGrid->ShowHelpArrows();
    }
    if (m_basicTutorial1) {
        m_basicTutorial1 = false;
        m_basicTutorial2 = true;
        ShowTutorialBubble("Move through the base using this hex map. Tap available hex to enter the room.");
    }
    if (m_perksTutorial1) {
        m_perksTutorial1 = false;
        ShowTutorialBubble(
            "Combat perks boost your stats and add new abilities. Complete one combat hex to pick a "
            "perk!");
    }
}

} // namespace Grimward
