/*
 * Runs one hive run on screen, from the weapon pick over the hex map to its win, loss or exit, and
 * builds the widgets for it. Show hands the grid to Init through the settings; Init opens the
 * weapon pick or ShowGrid, and a tapped hex arrives in OnRoomEnter. A battle starts in
 * StartSelectedLevel and its result comes to OnLevelCompleted, while other rooms finish at once;
 * either way a cleared room ends in RoomCompletedSuccessful. Owed perks and a paid reward wait in
 * members, beside the grid they belong to, until ShowGrid presents them.
 */
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/PerkUI.h"
#include "game/content/HiveArt.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Rank.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/HiveWidgets.h"
#include "game/missions/Level.h"
#include "game/missions/Species.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/RankUpdater.h"
#include "game/ui/ScaleToFitParent.h"
#include "game/ui/ScreenHistory.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Grimward {

namespace {
// Widgets are wired up by the build functions and may be unset, so a missing one is skipped here
// instead of at each caller.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// Takes a pointer to the member rather than the bubble itself, so a caller can name a bubble
// without reading UI::Tutorial, which may be null; it is looked up here after that check.
void HideBubble(Ref<TutorialPopup> Tutorial::*bubble) {
    if (UI::Tutorial && UI::Tutorial.get()->*bubble)
        (UI::Tutorial.get()->*bubble)->gameObject()->SetActive(false);
}
std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast. The
    // text is changed byte by byte, so a multi-byte character is not treated as one letter.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Serves both a won and a lost run: the completed flag is sent along with the count of cleared
// hexes, and ammo and health are read as they stand, so the manager must be up to date before this
// is called.
void TrackGridEnd(const TheHiveGrid& grid) {
    if (!GameState::Analytics) return;
    const auto& m = *grid.combatManager;
    GameState::Analytics->TrackGridEnd(grid.uid, grid.completed, grid.completedHexCount(), m.ammo, m.health);
}
} // namespace

// The run that earned the perks is held weakly: if it is already gone the lock gives null, which
// differs from a real grid, and the perks owed are dropped as they are for another run.
void TheHiveCombatScreen::Show(std::shared_ptr<TheHiveGrid> grid) {
    // Perks owed belong to the run that earned them.
    if (m_perksGrid.lock() != grid) m_perksAvailable = 0;
    // Init reads the grid back from these settings and not from an argument, so a later Init with
    // the same settings finds the same run.
    auto settings = std::make_shared<TheHiveCombatScreenSettings>();
    settings->grid = std::move(grid);
    m_settings = settings;
    ShowThisScreen();
}

// Chooses the first view. A run that already has weapons goes straight to the map; otherwise the
// map and the main screen are hidden and the weapon pick decides, through its callbacks, between
// OnWeaponEquipped and OnCancel.
void TheHiveCombatScreen::Init() {
    // Settings of another type, or none, cast to null; the grid then becomes null too and the rest
    // of Init is skipped.
    auto settings = std::dynamic_pointer_cast<TheHiveCombatScreenSettings>(m_settings);
    m_grid = settings ? settings->grid : nullptr;
    if (!m_grid) return;
    // Undoes the lock StartSelectedLevel sets on deploying. Flag and button belong together: with
    // the flag still set, the next room's battle would be refused even though its button looked
    // usable.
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
        // Reads the flag without clearing it. DoTutorialStuff clears it once the map is up, so
        // cancelling the pick keeps the lesson for the next opening.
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
    // The list is passed on without being moved, because the analytics call below still needs it.
    // The weapons go in before the save, so that the profile is written with the choice made.
    m_grid->combatManager->SetWeapons(weapons);
    GameState::SaveProfile();
    if (GameState::Analytics) GameState::Analytics->TrackGridStart(m_grid->uid, weapons);
    ShowGrid();
}

// Works in a pair with ShowMain around the briefing, the perk choice and the leave question:
// opening locks the camera and hides the main screen, closing undoes both. Skipping one half would
// leave a map that cannot be dragged or has no top bar.
void TheHiveCombatScreen::LockCamera(bool locked) {
    if (camera) camera->locked = locked;
}

void TheHiveCombatScreen::ShowMain(bool shown) {
    SetShown(mainScreen, shown);
}

// Brings up the map and then acts on what RoomCompletedSuccessful left behind: a finished run
// shows its reward, an unfinished one offers the perks it owes and runs the next tutorial step.
void TheHiveCombatScreen::ShowGrid() {
    LockCamera(false);
    SetShown(gridScene, true);
    ShowMain(true);
    SetShown(exitPopup, false);
    UpdateCharacterInfo();
    if (hiveGrid)
        hiveGrid->Init(m_grid, [this](std::shared_ptr<HiveHex> hex) { OnRoomEnter(std::move(hex)); });
    // Must follow the map's Init: SetupCamera does nothing while the map has no content, and it
    // reads the positions of the hexes that are available now.
    SetupCamera();
    if (m_grid->completed) {
        // A pending reward counts only with the run that earned it, so opening another finished
        // run does not show it. GridCompleted clears both members, which sends a later visit to
        // the branch below.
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
    // Reached only by an unfinished run, so perks from the room that completed a run are not
    // offered. The number is how many perks to choose from: 2 after an enemy room, 3 after an
    // elite one.
    if (m_perksAvailable > 0) SelectPerk(m_perksAvailable);
    DoTutorialStuff();
}

// Centres the view on the average of the available hexes. The camera looks down at a slant, so it
// has to stand off from the point it shows; the focus and the centre of the bounds get the same x
// and z offsets and so stay in line.
void TheHiveCombatScreen::SetupCamera() {
    if (!hiveGrid || !camera || hiveGrid->content().empty()) return;
    const Vector3 p = hiveGrid->GetAvailableHexesAveragePosition();
    // The height is the camera's own and is used for both the focus and the bounds, so the map's y
    // coordinate never raises or lowers the view.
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
        // Health is counted up to 100 and the bar takes a fraction: 65 gives 0.65. A value of zero
        // or less draws a full bar.
        health->SetValue(h > 0 ? h / 100 : 1);
    }
}

void TheHiveCombatScreen::OnRoomEnter(std::shared_ptr<HiveHex> hex) {
    // Cleared and locked hexes, and any hex of a finished run, end here, so the room handlers can
    // count on an available hex and a grid in play.
    if (!hex || hex->state != HiveHexState::Available || !m_grid || m_grid->completed) return;
    // Remembered beyond this call: the briefing, the deploy and the battle's result work on
    // m_currentHex, which stays set until another room is entered.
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
        // This kind has no popup and takes no entry cost; stepping on it clears it at once.
        RoomCompletedSuccessful();
        break;
    }
}

// Checks that the entry cost can be paid but does not take it. The charge comes in
// StartSelectedLevel when the player deploys, so cancelling the briefing costs nothing.
void TheHiveCombatScreen::EnterCombatRoom() {
    if (!m_currentHex || !m_grid) return;
    if (!roomEnterCost.chargeAvailable()) {
        // Fails and raises the inventory's shortfall callback: the energy offer.
        roomEnterCost.Charge();
        return;
    }
    // The level is made once and kept on the hex, so closing and reopening the briefing, or
    // fighting a lost room again, meets the same level.
    if (!m_currentHex->level)
        m_currentHex->level =
            m_grid->combatManager->GetLevel(m_currentHex->tier, false, m_currentHex->finalHex);
    ShowMain(false);
    LockCamera(true);
    if (!enterCombatPopup) return;
    // With no equipped weapons the briefing gets an empty list, not a null one. The list is a
    // copy, while the rounds are read from the manager.
    const auto& manager = *m_grid->combatManager;
    std::vector<std::shared_ptr<Weapon>> weapons =
        manager.equippedWeapons ? *manager.equippedWeapons : std::vector<std::shared_ptr<Weapon>>{};
    enterCombatPopup->Init(
        m_currentHex->level, weapons, manager.ammo,
        [this](std::shared_ptr<Weapon> weapon, int ammo) {
            // WeaponSet is built from a span, which needs its elements side by side in memory and
            // does not own them, so the one weapon is put in an array that lives through the
            // construction.
            const std::array<std::shared_ptr<Weapon>, 1> one{std::move(weapon)};
            WeaponSet set{std::span<const std::shared_ptr<Weapon>>(one)};
            // Filling in the rounds also tells StartSelectedLevel that this set comes from the
            // briefing; a set without them is treated as a replay and rebuilt from the carried
            // weapons.
            set.ammo = std::vector<int>{ammo};
            StartSelectedLevel(set);
            // The map's controls are restored whether or not a battle began, because
            // StartSelectedLevel can return early, for instance when the charge fails.
            ShowMain(true);
            LockCamera(false);
        },
        [this] {
            LockCamera(false);
            ShowMain(true);
        });
    // In the basics lesson both flags are set for the first room, so the order decides: that
    // briefing gets the first tutorial. The next DoTutorialStuff clears m_basicTutorial2 while
    // m_upgradeTutorial lasts until the run is complete, so the following room gets the second.
    if (m_basicTutorial2)
        enterCombatPopup->ShowTutorial1();
    else if (m_upgradeTutorial)
        enterCombatPopup->ShowTutorial2();
}

// The single way into a battle, from the briefing or from a replay. The checks come first, then
// the weapons are settled, then the cost is taken, and only after that are flags, popups and level
// touched.
void TheHiveCombatScreen::StartSelectedLevel(WeaponSet weapons) {
    // One battle per opening: a second tap on deploy must not charge again.
    if (m_deployed || !UI::CSRBattle || !m_currentHex || !m_currentHex->level || !m_grid) return;
    // A set without rounds comes from the planning screen of a defeat panel's REPLAY: the room is
    // fought again with what the run carries, each weapon with its carried rounds.
    if (!weapons.ammo) weapons = CarriedSet(weapons);
    // The last step that can refuse. It stands before m_deployed is set, so a player who cannot
    // pay keeps a working deploy button, and after the other checks, so nothing is paid for a
    // battle that cannot start.
    if (!roomEnterCost.Charge()) return;
    m_deployed = true;
    if (deployButton) deployButton->SetInteractable(false);
    // The run goes on: a lost room fought again takes its failure notice away.
    SetShown(failedPopup, false);
    if (!isCurrent()) {
        // Started from the planning screen a defeat panel's REPLAY opened over the last battle: the
        // new battle's way back leads to this run, past that planning screen and that battle.
        if (PassOverScreensAbove(this))
            if (ScreenBase* current = currentScreen(); current && current->settings())
                current->settings()->doNotRestoreOnBack = true;
    }
    // Carries the run's state into the battle. It is written at each start, since the level stays
    // on the hex between attempts while the run's health can change.
    m_currentHex->level->startingHealth = m_grid->combatManager->health;
    m_currentHex->level->combatStatsModifier = m_grid->combatManager->perks;
    // Room numbers start at 1: a tier of 0 is passed as 1, a tier of 3 stays 3.
    m_currentHex->level->runRoom = std::max(m_currentHex->tier, 1);
    UI::CSRBattle->Show(m_currentHex->level, weapons, this);
}

// Keeps, in the picked order, the weapons the run really carries and pairs each with its remaining
// rounds. With A, B, C carried at 30, 0 and 12 rounds, a pick of C, X, C becomes C alone with 12:
// X is not carried and the second C is a duplicate.
WeaponSet TheHiveCombatScreen::CarriedSet(const WeaponSet& picked) const {
    const TheHiveCombatManager& manager = *m_grid->combatManager;
    if (!manager.equippedWeapons) return picked;
    const auto& carried = *manager.equippedWeapons;
    std::vector<std::shared_ptr<Weapon>> weapons;
    std::vector<int> ammo;
    // Adds one weapon with its rounds, or silently leaves it out when it is null, already taken,
    // not carried, or when the set has reached its slot limit.
    auto take = [&](const std::shared_ptr<Weapon>& weapon) {
        if (!weapon || int(weapons.size()) >= WeaponSet::kSlots ||
            std::find(weapons.begin(), weapons.end(), weapon) != weapons.end())
            return;
        const auto at = std::find(carried.begin(), carried.end(), weapon);
        if (at == carried.end()) return;
        // The manager's weapons and ammo are matched by position. A weapon beyond the end of the
        // ammo list counts as having no rounds, which keeps the read inside the list.
        const auto index = std::size_t(at - carried.begin());
        weapons.push_back(weapon);
        ammo.push_back(index < manager.ammo.size() ? manager.ammo[index] : 0);
    };
    for (const auto& weapon : picked) take(weapon);
    // Nothing picked that the run carries: its first carried weapon.
    if (weapons.empty())
        for (const auto& weapon : carried)
            if (weapons.empty()) take(weapon);
    // The two lists grew together in take, so entry i of one belongs to entry i of the other;
    // anything that filters or sorts one of them must do the same to the other.
    WeaponSet set{std::span<const std::shared_ptr<Weapon>>(weapons)};
    set.ammo = std::move(ammo);
    return set;
}

// A win or a defeat first updates the run and then branches; a retreat ends before that.
void TheHiveCombatScreen::OnLevelCompleted(MissionResults results) {
    // A lost or left room is still to be won: a replay from the result panel may start it again.
    if (results.status != MissionStatus::Win) m_deployed = false;
    // A retreat is neither a win nor a loss: the run's stats stay as they were and the room
    // remains open.
    if (!m_grid || results.status == MissionStatus::Retreat) return;
    // Comes before both branches because they save the profile and may report ammo and health to
    // analytics, which should be the values after this battle.
    m_grid->combatManager->UpdateStats(results);
    if (results.status == MissionStatus::Win)
        RoomCompletedSuccessful();
    else
        GridFailed();
}

// Where cleared rooms of every kind end. It marks the hex, settles a finished run's reward, notes
// the perks owed and saves; showing any of this is left to ShowGrid.
void TheHiveCombatScreen::RoomCompletedSuccessful() {
    if (!m_grid || !m_currentHex) return;
    // Copies: the completion may free the run's own handles to this hex.
    const std::shared_ptr<TheHiveGrid> run = m_grid;
    const std::shared_ptr<HiveHex> hex = m_currentHex;
    if (GameState::Analytics)
        GameState::Analytics->TrackHexCompleted(run->uid, std::string(ToString(hex->type)));
    // Compared with the flag after OnHexCompleted, so the reward is paid on the one change from
    // open to completed and not again if a finished run passes through here.
    const bool wasCompleted = run->completed;
    run->OnHexCompleted(hex);
    if (!wasCompleted && run->completed) {
        // Paid here, once: a player who quits on the victory panel keeps the reward, and the owner's
        // container is never changed.
        RewardContainer payout = run->reward ? *run->reward : RewardContainer();
        payout.AddReward(std::make_shared<BasicReward>(ItemType::yellowEnergy, 2));
        // Resolved once and kept: GridCompleted later displays this very result, so what the
        // player sees is what was paid. The two extra energy are part of it.
        m_paidReward = payout.ResolveReward();
        m_paidGrid = run;
        TrackGridEnd(*run);
    }
    // An enemy room owes a choice of two, unless the run has perks disabled, and an elite room a
    // choice of three. The number replaces an earlier one and does not add to it, and the run is
    // stored with it so that Show can tell whose perks they are.
    if (hex->type == HiveHexType::Enemy && !run->combatManager->disablePerks) {
        m_perksAvailable = 2;
        m_perksGrid = run;
    } else if (hex->type == HiveHexType::Elite) {
        m_perksAvailable = 3;
        m_perksGrid = run;
    }
    // Last, so that the cleared hex and the paid reward are in one save.
    GameState::SaveProfile();
}

void TheHiveCombatScreen::EnterAmmoRoom() {
    if (!roomEnterCost.Charge()) return;
    // The main screen stays hidden behind the popup until its continue button calls CancelExit,
    // which brings it back. The loot room works in the same way.
    ShowMain(false);
    std::shared_ptr<Weapon> weapon;
    int amount = 0;
    // Weapon and amount are filled in through references. On failure the weapon is set to null, so
    // the popup is not handed one that received nothing.
    if (!m_grid->combatManager->ReplenishRandomAmmo(weapon, amount)) weapon = nullptr;
    if (armoryPopup) armoryPopup->Init(weapon, amount);
    RoomCompletedSuccessful();
}

void TheHiveCombatScreen::EnterLootRoom() {
    if (!roomEnterCost.Charge()) return;
    ShowMain(false);
    // The hex is marked and the profile saved before the cards come up, so the room is already
    // cleared while the player is still choosing.
    RoomCompletedSuccessful();
    if (lootPopup) lootPopup->Init(m_grid);
}

void TheHiveCombatScreen::SelectPerk(int count) {
    // A shared handle of its own, captured by the callback below: the pick goes to the run the
    // offer was made for, even if m_grid has changed by then.
    auto perks = m_grid->combatManager->perks;
    std::vector<std::shared_ptr<Perk>> offer;
    // The tutorial has a fixed offer and ignores count. A run without a perk manager leaves the
    // offer empty and takes the way out below.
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
        // The debt is cleared when the choice is made and not when the popup opens, so if the
        // screen closes before a pick, ShowGrid offers again for the same run.
        m_perksAvailable = 0;
        if (perks && perk) perks->PerkTaken(perk);
        ShowMain(true);
        LockCamera(false);
        GameState::SaveProfile();
        // The flag lasts until a perk is chosen, so the tutorial's offer comes back if the popup
        // was left without a choice.
        if (m_perksTutorial2) {
            m_perksTutorial2 = false;
            ShowTutorialBubble("The perks will only be active at the current Hive. Plan your way through The "
                               "Hive wisely. Now finish this level and start the next act!");
        }
    });
}

// A coroutine, so the cleared map can be seen for a moment before the popup covers it. The active
// hexes are hidden first, which keeps the player from tapping one during the wait.
Routine TheHiveCombatScreen::GridCompleted() {
    if (hiveGrid) hiveGrid->ForceHideActive();
    co_await Wait::Realtime(kCompletionDelay);
    // Looked at again after the wait, as the reward may have been taken in the meantime by an
    // earlier start of this coroutine.
    if (!m_paidReward) co_return;
    // Moved out, and both members cleared, before the popup opens: if ShowGrid runs again for this
    // run it finds nothing pending and shows just the way out.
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
    // Assigning onAnimationEnd replaces the handler set above, so if both tutorials are pending
    // this text is the one shown. Both flags are cleared either way.
    if (m_endGridTutorial) {
        m_endGridTutorial = false;
        completedPopup->onAnimationEnd = [] {
            if (UI::Tutorial && UI::Tutorial->HiveCompleted)
                UI::Tutorial->HiveCompleted->Show("Tap to continue.", nullptr);
        };
    }
}

// Reports and announces the loss but leaves the grid as it is. The reset waits for ExitHive, so
// the room can still be fought again, and StartSelectedLevel then hides this notice.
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

// Also the way back from the armory and loot popups: their continue buttons call it to free the
// camera and show the main screen, and hiding the exit question then changes nothing.
void TheHiveCombatScreen::CancelExit() {
    LockCamera(false);
    ShowMain(true);
    SetShown(exitPopup, false);
}

// Leaves for the armory when asked and possible. If the armory is absent or is not an
// ArmoryScreen, it goes back as if it had not been asked for, so the player always gets out.
void TheHiveCombatScreen::CloseTo(bool openWeapons) {
    if (openWeapons && UI::Armory) {
        // Set before the armory opens, so that going back from there does not land on this screen
        // again.
        if (m_settings) m_settings->doNotRestoreOnBack = true;
        if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) {
            armory->Show();
            return;
        }
    }
    Back();
}

// Gives up the run. Unlike CompleteHiveAndClose it throws the map away and makes a new one, so the
// next visit starts afresh.
void TheHiveCombatScreen::ExitHive(bool openWeapons) {
    LockCamera(false);
    SetShown(failedPopup, false);
    SetShown(exitPopup, false);
    if (m_grid) {
        // The old run is cleared first and the new map made on the same grid object, so whoever
        // holds the grid keeps a valid handle. The save below must come after both, or the profile
        // would still hold the abandoned map.
        m_grid->Reset();
        m_grid->CreateGrid();
    }
    m_perksAvailable = 0;
    GameState::SaveProfile();
    CloseTo(openWeapons);
}

// Neither pays nor resets: the reward was settled in RoomCompletedSuccessful, and the grid stays
// marked as completed, which ShowGrid recognises if it is opened again.
void TheHiveCombatScreen::CompleteHiveAndClose(bool openWeapons) {
    HideBubble(&Tutorial::HiveCompleted);
    if (completedPopup) completedPopup->gameObject()->SetActive(false);
    CloseTo(openWeapons);
}

void TheHiveCombatScreen::debug_show_complete_screen() {
    if (!m_grid || !completedPopup) return;
    ShowMain(false);
    // Resolves the grid's own reward afresh, without the two extra energy a real completion adds,
    // and leaves m_paidReward alone, so a pending payout is not used up by this view.
    ResolvedReward reward = m_grid->reward ? m_grid->reward->ResolveReward() : ResolvedReward();
    completedPopup->Init(reward, Random::Range(50, 71));
}

// The two flags last for different times: the first starts the map lesson and is used up at the
// next DoTutorialStuff, the second stays until the completed popup points to the armory.
void TheHiveCombatScreen::ShowBasicsTutorial() {
    m_basicTutorial1 = true;
    m_upgradeTutorial = true;
}

// Three stages of one lesson: the first flag covers the weapon pick and the opening text, the
// second the perk offer, the third the closing bubble. The third also keeps the leave buttons
// hidden for the whole run.
void TheHiveCombatScreen::ShowPerksTutorial() {
    m_perksTutorial1 = true;
    m_perksTutorial2 = true;
    m_endGridTutorial = true;
}

void TheHiveCombatScreen::RecreateGrid() {
    if (!m_grid) return;
    m_grid->Reset();
    m_grid->CreateGrid();
    // The view is rebuilt after the data, so it draws the new map. The screen stays open, which is
    // why ExitHive, about to close it, does without this call.
    if (hiveGrid) hiveGrid->RecreateGrid();
}

void TheHiveCombatScreen::ShowTutorialBubble(const std::string& text) {
    if (UI::Tutorial && UI::Tutorial->BasicPopup) UI::Tutorial->BasicPopup->Show(text, nullptr);
}

// Moves the lessons on by one step each time the map opens. The first visit explains moving, the
// second announces the last mission and shows the arrows; what is hidden depends on the flags as
// they were on entry.
void TheHiveCombatScreen::DoTutorialStuff() {
    // Read before the flags change below, so the second visit still hides the energy and the
    // legend although it ends the lesson.
    const bool basic = m_basicTutorial1 || m_basicTutorial2;
    // A player in a lesson is not offered a way out. The buttons come back with the first map
    // opening after the flags have been cleared.
    const bool leaveShown = !basic && !m_endGridTutorial;
    if (backButton) backButton->gameObject()->SetActive(leaveShown);
    SetShown(exitButton, leaveShown);
    SetShown(energy, !basic);
    SetShown(legend, !basic);
    // Handled before m_basicTutorial1 on purpose: that branch sets m_basicTutorial2, and in the
    // other order both steps would run in the same visit and the first text would be replaced at
    // once.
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

namespace {

using namespace UIKit;
using namespace HiveWidgets;

// The map lies far below the hub's hangar so neither camera sees the other's set.
constexpr float kMapFloorY = -200.0f;
// Measured from the map's floor. The camera's pitch and z below are chosen for this height.
constexpr float kCameraHeight = 30.0f;
constexpr float kCanvasScale = 0.02f; // world units per canvas pixel

// Builds the set the map is seen in: floor, grid lines, light, drag camera, and two canvases lying
// flat, one for the tiles and one for the arrows. It fills in the screen's camera and hiveGrid and
// returns the root switched off; ShowGrid turns it on.
GameObject* BuildMapScene(TheHiveCombatScreen& screen) {
    GameObject* root = GameObject::Create("HiveGridScene");
    auto material = [](const Color& c) {
        auto m = std::make_shared<Material>(Shader::Find("Standard"));
        m->SetColor(c);
        return m;
    };
    GameObject* floor = GameObject::Create("Floor", root->transform());
    floor->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreatePlane();
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(material(Color(0.05f, 0.06f, 0.08f, 1)));
    floor->transform()->SetPosition(Vector3(0, kMapFloorY - 0.05f, 10));
    floor->transform()->SetLocalScale(Vector3(16, 1, 16));
    // Faint grid lines on the floor so a drag reads as movement.
    const auto lineMat = material(Color(0.09f, 0.16f, 0.2f, 1));
    // Seventeen lines, 8 units apart, from x = -64 to x = 64.
    for (int i = -8; i <= 8; ++i) {
        // Made a sibling of the floor rather than its child, so the floor's scale of 16 does not
        // stretch the line.
        GameObject* line = GameObject::Create("GridLine", floor->transform()->parent());
        line->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        line->AddComponent<MeshRenderer>()->SetSharedMaterial(lineMat);
        line->transform()->SetPosition(Vector3(float(i) * 8, kMapFloorY - 0.04f, 10));
        line->transform()->SetLocalScale(Vector3(0.08f, 0.02f, 160));
    }
    GameObject* light = GameObject::Create("MapLight", root->transform());
    auto* l = light->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = Color(0.5f, 0.65f, 0.85f, 1);
    l->intensity = 0.8f;
    light->transform()->SetRotation(Quaternion::Euler(60, -20, 0));

    GameObject* camGo = nullptr;
    {
        BuildScope scope; // the drag camera keeps the position set here as its base
        camGo = GameObject::Create("MapCamera", root->transform());
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.02f, 0.03f, 0.05f, 1);
        cam->fieldOfView = 42;
        cam->depth = 5;
        // Thirty units up and pitched 49.1 degrees, the view meets the floor 30 / tan(49.1), about
        // 26 units ahead; from z = -26 that is z = 0, the middle of the canvas. A change to one of
        // the three numbers needs the others adjusted.
        camGo->transform()->SetPosition(Vector3(-0.5f, kMapFloorY + kCameraHeight, -26));
        // Looks down at the point 26 units ahead on the floor.
        camGo->transform()->SetRotation(Quaternion::Euler(49.1f, 0, 0));
        auto* drag = camGo->AddComponent<CameraMapScreenSpace>();
        drag->speed = Vector2(40, 24);
        screen.camera = drag;
    }

    GameObject* canvasGo = GameObject::Create("MapCanvas", root->transform());
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = camGo->GetComponent<Camera>();
    canvasGo->AddComponent<GraphicRaycaster>();
    // At 0.02 world units per pixel the canvas is 6000 x 0.02 = 120 units on a side, which limits
    // how far tiles can spread and still lie on it.
    canvasRt->SetSizeDelta(Vector2(6000, 6000));
    canvasRt->SetPosition(Vector3(0, kMapFloorY, 0));
    // Turns the upright canvas flat onto the floor: its x stays world x, and its y runs along
    // world z, away from the camera.
    canvasRt->SetRotation(Quaternion::Euler(90, 0, 0));
    canvasRt->SetLocalScale(Vector3(kCanvasScale, kCanvasScale, kCanvasScale));

    RectTransform* tiles = Rect("Tiles", canvasRt, Fill());
    auto* map = tiles->gameObject()->AddComponent<HiveMapUI>();
    // The help arrows bob every frame: on a canvas of their own, drawn over the tiles.
    GameObject* arrowsGo = GameObject::Create("ArrowCanvas", root->transform());
    auto* arrowsRt = arrowsGo->AddComponent<RectTransform>();
    auto* arrowCanvas = arrowsGo->AddComponent<Canvas>();
    arrowCanvas->renderMode = RenderMode::WorldSpace;
    arrowCanvas->worldCamera = canvas->worldCamera;
    arrowCanvas->sortingOrder = canvas->sortingOrder + 1;
    arrowsRt->SetSizeDelta(canvasRt->sizeDelta());
    // Size, rotation and scale are copied from the tile canvas, so one canvas position means the
    // same spot on both; the small lift keeps the two planes from coinciding.
    arrowsRt->SetPosition(canvasRt->position() + Vector3(0, 0.01f, 0));
    arrowsRt->SetRotation(canvasRt->rotation());
    arrowsRt->SetLocalScale(canvasRt->localScale());
    map->arrowLayer = arrowsRt;
    // The template and the factory use the same builder, so a tile made later looks like the
    // template. The template itself stays hidden and is not a room.
    HiveHexUI* proto = BuildHexTile(tiles);
    proto->gameObject()->SetActive(false);
    map->hexTemplate = proto;
    map->tileFactory = [](Transform* parent) { return BuildHexTile(parent); };
    screen.hiveGrid = map;
    root->SetActive(false);
    return root;
}

// Places a full weapon card and shrinks it by scale, not by size, so its text and children shrink
// with it. The divisors 300 x 400 are the card's built size: a place of 105 x 140 gives 0.35 both
// ways. A place far from 3:4 would distort the card.
WeaponCard* SmallCard(Transform* parent, const std::string& name, const Place& p) {
    WeaponCard* card = BuildWeaponCard(parent);
    card->gameObject()->name = name;
    auto* rt = static_cast<RectTransform*>(card->transform());
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.position);
    rt->SetLocalScale(Vector3(p.size.x / 300, p.size.y / 400, 1));
    return card;
}

// Builds the choice of up to five weapons for a new run. Deploy and Cancel go to the popup, which
// answers through the callbacks Init was given.
void BuildWeaponPick(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponSelection", parent, {1760, 900}, root);
    auto* pick = root->AddComponent<HexCombatSelectWeapon>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -56}, {1400, 60}), "CHOOSE THE WEAPONS YOU CARRY INTO THE HIVE", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("PowerCaption", t, At({0.5f, 1}, {-120, -120}, {400, 40}), "RECOMMENDED POWER", 26, Palette::Dim,
          TextAnchor::MiddleRight);
    pick->recommendedPower = Label("RecommendedPower", t, At({0.5f, 1}, {200, -120}, {200, 44}), "0", 34,
                                   Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    // One picker is shared by the five slots, so it is made once before the loop. Its parent is
    // the screen and not the modal's panel.
    WeaponPicker* picker = BuildWeaponPicker(parent);
    for (int i = 0; i < 5; ++i) {
        // Centred on the middle slot: x runs from -660 to 660, and plates of 310 at steps of 330
        // leave 20 between them, 1630 in all on a panel of 1760.
        const float x = float(i - 2) * 330;
        Image* slotPlate = Panel("Slot" + std::to_string(i), t, At({0.5f, 0.5f}, {x, 0}, {310, 420}),
                                 Color(0.05f, 0.07f, 0.1f, 0.9f));
        auto* slot = slotPlate->gameObject()->AddComponent<HexCombatSelectWeaponSlot>();
        auto* button = slotPlate->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(slotPlate);
        slot->slotButton = button;
        slot->emptyLabel =
            Label("Empty", slotPlate->transform(), Fill(), "+", 28, Palette::Dim, TextAnchor::MiddleCenter);
        WeaponCard* card = SmallCard(slotPlate->transform(), "Card", At({0.5f, 0.5f}, {0, 0}, {290, 400}));
        // The card covers nearly the whole plate and has a button of its own. With that button and
        // its image out of the way, a tap reaches the slot's button behind it.
        card->GetComponent<Button>()->SetInteractable(false);
        card->GetComponent<Image>()->raycastTarget = false;
        slot->weaponCard = card;
        Image* avail = Panel("Available", slotPlate->transform(), At({0.5f, 0}, {0, -28}, {290, 40}),
                             Color(0.1f, 0.3f, 0.15f, 0.95f), false);
        Label("Text", avail->transform(), Fill(), "WEAPON AVAILABLE", 22, Color(0.5f, 1, 0.6f, 1),
              TextAnchor::MiddleCenter, FontStyle::Bold);
        slot->weaponAvailableLabel = avail->gameObject();
        slot->weaponPicker = picker;
        pick->slot.emplace_back(slot);
    }
    ButtonParts deploy =
        MakeButton("Deploy", t, At({0.5f, 0}, {170, 70}, {300, 80}), "DEPLOY", Palette::Amber, 34);
    deploy.label->color = Color(0, 0, 0, 1);
    deploy.button->onClick.Add(pick, &HexCombatSelectWeapon::Deploy);
    ButtonParts cancel = MakeButton("Cancel", t, At({0.5f, 0}, {-170, 70}, {300, 80}), "CANCEL");
    cancel.button->onClick.Add(pick, &HexCombatSelectWeapon::Cancel);
    root->SetActive(false);
    screen.weaponSelectionPopup = pick;
}

// An enemy row of the briefing: the codex's species panel (portrait and name) in a small plate.
GameObject* BuildSpeciesPanel(Transform* parent, const std::shared_ptr<Species>& species) {
    Image* plate = Panel("Species", parent, At({0.5f, 0.5f}, {0, 0}, {300, 64}), Palette::Panel);
    plate->raycastTarget = false;
    auto* info = plate->gameObject()->AddComponent<SpeciesInfo>();
    info->avatar = Sprite("Icon", plate->transform(), At({0, 0.5f}, {34, 0}, {48, 48}),
                          HiveArt::RoomIcon(HiveHexType::Enemy), Color(1, 1, 1, 1));
    info->speciesName = Label("Name", plate->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {66, 0}, {-74, 0}}, "",
                              22, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // A null species gives a plate with the enemy icon and no name, which is what BuildBriefing
    // uses as its hidden template.
    if (!species) return plate->gameObject();
    info->Init(species);
    // A species without a portrait keeps the enemy room's mark rather than a blank plate.
    if (!info->avatar->sprite) {
        info->avatar->sprite = HiveArt::RoomIcon(HiveHexType::Enemy);
        info->avatar->color = kEnemyTint;
    }
    return plate->gameObject();
}

// Builds the screen between tapping a combat room and fighting in it: enemies on the left, carried
// weapons in the middle, the chosen one on the right. The popup fills in the contents when
// EnterCombatRoom calls its Init.
void BuildBriefing(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("EnterCombatPopup", parent, {1800, 940}, root);
    panel->gameObject()->AddComponent<ScaleToFitParent>();
    auto* popup = root->AddComponent<EnterHexCombatPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "ROOM BRIEFING", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);

    // Enemies of the room, left.
    Label("EnemiesCaption", t, At({0, 1}, {190, -120}, {320, 40}), "ENEMIES", 28, Palette::Dim);
    RectTransform* enemies = Rect("Enemies", t, {{0, 0}, {0, 1}, {0, 1}, {40, -150}, {340, -420}});
    auto* column = enemies->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // The column sets the plates' width but leaves their height alone, so each keeps the 64 given
    // in BuildSpeciesPanel and the rows stack from there.
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    GameObject* speciesTemplate = BuildSpeciesPanel(enemies, nullptr);
    speciesTemplate->SetActive(false);
    popup->speciesTemplate = speciesTemplate;
    // Lets the popup add a row per species without knowing how a row is built. It captures
    // nothing, so it can be called long after this function has returned.
    popup->speciesFactory = [](Transform* at, const std::shared_ptr<Species>& s) {
        return BuildSpeciesPanel(at, s);
    };

    // Low, just over CANCEL: the lesson's bubble under the carried cards reaches down to here.
    Label("PowerCaption", t, At({0, 0}, {190, 200}, {320, 36}), "RECOMMENDED POWER", 24, Palette::Dim);
    popup->recommendedPower = Label("RecommendedPower", t, At({0, 0}, {190, 155}, {320, 56}), "0", 48,
                                    Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);

    // Carried weapons, middle.
    Label("WeaponsCaption", t, At({0.5f, 1}, {-60, -105}, {900, 40}),
          "CARRIED WEAPONS: TAP ONE TO TAKE IT IN", 28, Palette::Dim, TextAnchor::MiddleCenter);
    // Four lists are filled in this loop: cards, round counts, bars and badges. Index i means the
    // same weapon in each of them, so a pass must add to all four.
    for (int i = 0; i < 5; ++i) {
        // Rows far enough apart that the upper row's rounds clear the lower row's BEST VS ENEMY badge.
        const float x = -240 + float(i % 3) * 230, y = i < 3 ? 165 : -205;
        // Three cards above and two below. For i = 4 the column is 4 % 3 = 1, so x = -240 + 230 =
        // -10; less the shift of 60 the card sits at -70, in the row at -205.
        WeaponCard* card =
            SmallCard(t, "Weapon" + std::to_string(i), At({0.5f, 0.5f}, {x - 60, y}, {200, 266}));
        popup->weaponSlot.emplace_back(card);
        Transform* ct = card->transform();
        // The round count hangs on the panel and keeps its full size. The bar and the badge hang
        // on the card and take its scale of about two thirds, so the bar's 260 come out near 173.
        popup->ammoLabel.emplace_back(Label("Ammo", t, At({0.5f, 0.5f}, {x - 60, y - 160}, {200, 34}), "", 26,
                                            Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold));
        Slider* bar = Bar("AmmoBar", ct, At({0.5f, 0}, {0, 14}, {260, 14}), Palette::Amber);
        popup->ammoSlider.emplace_back(bar);
        Image* badge =
            Panel("Best", ct, At({0.5f, 1}, {0, 20}, {240, 44}), Color(0.15f, 0.5f, 0.2f, 1), false);
        // Badge and text ignore taps, so a tap on them still picks the card underneath.
        badge->raycastTarget = false;
        Label("Text", badge->transform(), Fill(), "BEST VS ENEMY", 26, Color(0.8f, 1, 0.8f, 1),
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        popup->bestWeaponLabel.emplace_back(badge->gameObject());
    }

    // Selection, right.
    RectTransform* side = Rect("Side", t, {{1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {440, -150}});
    // This plate and the selection panel below fill the same space, so one has to be hidden while
    // the other is shown.
    Image* none = Panel("NoSelection", side, Fill(), Color(0.05f, 0.07f, 0.1f, 0.9f));
    Label("Text", none->transform(), Fill(20), "SELECT A WEAPON", 32, Palette::Dim, TextAnchor::MiddleCenter);
    popup->noSelection = none->gameObject();
    Image* sel = Panel("SelectionPanel", side, Fill(), Color(0.05f, 0.07f, 0.1f, 0.9f));
    WeaponCard* info = SmallCard(sel->transform(), "Selected", At({0.5f, 1}, {0, -230}, {300, 400}));
    // A preview of the card picked in the middle; tapping it should do nothing, so its button is
    // off.
    info->GetComponent<Button>()->SetInteractable(false);
    popup->selectedWeaponInfo = info;
    Label("PowerCaption", sel->transform(), At({0.5f, 0}, {-90, 250}, {200, 34}), "POWER", 24, Palette::Dim,
          TextAnchor::MiddleCenter);
    popup->weaponPower = Label("Power", sel->transform(), At({0.5f, 0}, {-90, 210}, {200, 48}), "0", 40,
                               Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("AmmoCaption", sel->transform(), At({0.5f, 0}, {90, 250}, {200, 34}), "ROUNDS", 24, Palette::Dim,
          TextAnchor::MiddleCenter);
    popup->selectedWeaponAmmo = Label("Rounds", sel->transform(), At({0.5f, 0}, {90, 210}, {200, 48}), "0",
                                      40, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* glow = Panel("Warning", sel->transform(), At({0.5f, 0}, {0, 150}, {420, 44}),
                        Color(0.5f, 0.1f, 0.08f, 1), false);
    Label("Text", glow->transform(), Fill(), "WEAKER THAN RECOMMENDED", 21, Color(1, 0.75f, 0.7f, 1),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->warningGlow = glow->gameObject();
    popup->selectionPanel = sel->gameObject();
    ButtonParts deploy =
        MakeButton("Deploy", side, At({0.5f, 0}, {0, 60}, {380, 84}), "DEPLOY", Palette::Amber, 36);
    deploy.label->color = Color(0, 0, 0, 1);
    deploy.button->onClick.Add(popup, &EnterHexCombatPopup::ConfirmSelection);
    popup->deployButton = deploy.button;
    // The same button is known to both: the popup works with it for the selection, and the screen
    // disables it after a deploy or when there is no battle screen.
    screen.deployButton = deploy.button;
    ButtonParts cancel = MakeButton("Cancel", t, At({0, 0}, {190, 70}, {300, 76}), "CANCEL");
    cancel.button->onClick.Add(popup, &EnterHexCombatPopup::Cancel);
    root->SetActive(false);
    screen.enterCombatPopup = popup;
}

// Makes a titled question without buttons. The caller adds them to panelOut and keeps rootOut,
// which is also the return value, to show or hide the whole popup.
GameObject* BuildChoice(Transform* parent, const std::string& name, const std::string& title,
                        const std::string& text, GameObject*& rootOut, Transform*& panelOut) {
    Image* panel = Modal(name, parent, {1000, 520}, rootOut);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -60}, {900, 60}), title, 44, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* body = Label("Text", panel->transform(), At({0.5f, 0.5f}, {0, 30}, {860, 160}), text, 30,
                       Palette::Text, TextAnchor::MiddleCenter);
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    panelOut = panel->transform();
    rootOut->SetActive(false);
    return rootOut;
}

void BuildResultPopups(TheHiveCombatScreen& screen, Transform* parent) {
    // Failed run.
    GameObject* root = nullptr;
    // root and panel are reused for one popup after another, so each must be stored on the screen
    // before the next one is built.
    Transform* panel = nullptr;
    BuildChoice(parent, "FailedPopup", "RUN FAILED",
                "Your soldier fell in The Hive. Leave to start this run again with a new map.", root, panel);
    ButtonParts leave =
        MakeButton("Leave", panel, At({0.5f, 0}, {0, 80}, {320, 84}), "LEAVE", Palette::Amber, 34);
    leave.label->color = Color(0, 0, 0, 1);
    // A lambda, because ExitHive needs an argument that a plain method binding would not supply.
    // It holds the screen by reference, which works because the button sits below the screen and
    // goes with it.
    leave.button->onClick.Add([&screen] { screen.ExitHive(false); });
    screen.failedPopup = root;

    // Leave confirmation.
    BuildChoice(parent, "ExitPopup", "LEAVE THE HIVE?",
                "Leaving ends this run: the map, health, weapons and perks are lost.", root, panel);
    ButtonParts stay = MakeButton("Stay", panel, At({0.5f, 0}, {-190, 80}, {320, 84}), "STAY");
    stay.button->onClick.Add(&screen, &TheHiveCombatScreen::CancelExit);
    ButtonParts go =
        MakeButton("Leave", panel, At({0.5f, 0}, {190, 80}, {320, 84}), "LEAVE", Palette::Amber, 34);
    go.label->color = Color(0, 0, 0, 1);
    // Same call as on the failed popup: leaving by choice and leaving after a defeat both end the
    // run and make a new map.
    go.button->onClick.Add([&screen] { screen.ExitHive(false); });
    screen.exitPopup = root;

    // Armory room.
    Image* armoryPanel = Modal("ArmoryPopup", parent, {760, 760}, root);
    auto* armory = root->AddComponent<HiveArmoryPopup>();
    Label("Title", armoryPanel->transform(), At({0.5f, 1}, {0, -50}, {700, 56}), "ARMORY", 42,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    WeaponCard* card = SmallCard(armoryPanel->transform(), "Card", At({0.5f, 0.5f}, {0, 70}, {240, 320}));
    card->GetComponent<Button>()->SetInteractable(false);
    armory->weaponCard = card;
    armory->label = Label("Label", armoryPanel->transform(), At({0.5f, 0}, {0, 200}, {700, 90}), "", 32,
                          Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts cont = MakeButton("Continue", armoryPanel->transform(), At({0.5f, 0}, {0, 70}, {320, 80}),
                                  "CONTINUE", Palette::Amber, 32);
    cont.label->color = Color(0, 0, 0, 1);
    // Copied into its own variable for the button below, since root is a local that the next popup
    // overwrites.
    GameObject* armoryRoot = root;
    cont.button->onClick.Add([&screen, armoryRoot] {
        armoryRoot->SetActive(false);
        screen.CancelExit();
    });
    root->SetActive(false);
    screen.armoryPopup = armory;

    // Completed run.
    Image* donePanel = Modal("CompletePopup", parent, {1300, 820}, root);
    auto* complete = root->AddComponent<CompletePopup>();
    Transform* d = donePanel->transform();
    Label("Title", d, At({0.5f, 1}, {0, -60}, {1100, 70}), "HIVE CLEARED", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* xp = Rect("Rank", d, At({0.5f, 1}, {0, -210}, {1000, 160}));
    auto* rank = xp->gameObject()->AddComponent<RankUpdater>();
    // The updater hides its content while it waits, so the content is a child, not its own object.
    RectTransform* xpContent = Rect("Content", xp, Fill());
    rank->content = xpContent->gameObject();
    // From here on xp means the content, so the caption, number and bar below are hidden and shown
    // together with it.
    xp = xpContent;
    Label("XPCaption", xp, At({0, 1}, {110, -30}, {220, 40}), "EXPERIENCE", 26, Palette::Dim);
    rank->missionXP = Label("XP", xp, At({0, 1}, {330, -30}, {200, 50}), "0", 40, Palette::Text,
                            TextAnchor::MiddleLeft, FontStyle::Bold);
    rank->progressSlider = Bar("Progress", xp, At({0.5f, 0}, {0, 50}, {1000, 26}), Palette::Accent);
    rank->progressCounter = Label("Counter", xp, At({0.5f, 0}, {0, 12}, {1000, 30}), "", 22, Palette::Dim,
                                  TextAnchor::MiddleCenter);
    complete->rankUpdater = rank;
    // The promotion overlay: the new rank's insignia; closing it shows the reward and CONTINUE.
    // Opaque: the popup's own title and counter must not show through the overlay's.
    Image* promote =
        Panel("Promotion", d, Fill(), Color(Palette::Panel.r, Palette::Panel.g, Palette::Panel.b, 1));
    Label("Title", promote->transform(), At({0.5f, 1}, {0, -90}, {1100, 70}), "PROMOTED", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    rank->rankLogo = Icon(promote->transform(), At({0.5f, 0.5f}, {0, 40}, {220, 220}), nullptr);
    // The rank is named under its insignia: the overlay hides the rest of the popup.
    rank->rankLabel = Label("RankName", promote->transform(), At({0.5f, 0.5f}, {0, -120}, {1000, 60}), "", 44,
                            Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts promoted = MakeButton("Close", promote->transform(), At({0.5f, 0}, {0, 80}, {320, 84}), "OK");
    GameObject* promoteRoot = promote->gameObject();
    // The overlay goes away before the updater is told, so what the updater shows next is not
    // covered by it.
    promoted.button->onClick.Add([promoteRoot, rank] {
        promoteRoot->SetActive(false);
        rank->PromotionScreenClosed();
    });
    rank->promoteScreen = promoteRoot;
    promoteRoot->SetActive(false);
    // Caption, reward list and both buttons share one parent, so the popup can hold them back
    // together while the rank is still counting and then show them in one step.
    RectTransform* items = Rect("ItemsAndContinue", d, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 480}});
    Label("RewardCaption", items, At({0.5f, 1}, {0, -30}, {600, 40}), "REWARD", 30, Palette::Dim,
          TextAnchor::MiddleCenter);
    complete->itemsListUI = BuildItemsList(items, At({0.5f, 1}, {0, -150}, {1100, 170}));
    ButtonParts toArmory = MakeButton("Armory", items, At({0.5f, 0}, {-190, 70}, {320, 84}), "ARMORY");
    toArmory.button->onClick.Add([&screen] { screen.CompleteHiveAndClose(true); });
    // Kept on the screen so that Init can disable it when there is no armory to go to; CONTINUE
    // works in either case.
    screen.armoryButton = toArmory.button;
    ButtonParts next =
        MakeButton("Continue", items, At({0.5f, 0}, {190, 70}, {320, 84}), "CONTINUE", Palette::Amber, 34);
    next.label->color = Color(0, 0, 0, 1);
    next.button->onClick.Add([&screen] { screen.CompleteHiveAndClose(false); });
    complete->ItemsAndContinue = items->gameObject();
    complete->onOpenAudio = AudioClip::Tone("HiveCompleted", 660, 0.35f, 0.25f);
    root->SetActive(false);
    screen.completedPopup = complete;
}

// Builds the loot room's popup: three cards to tap, one result panel and a continue button. The
// popup gets the run when EnterLootRoom calls its Init.
void BuildLootPopup(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("LootPopup", parent, {1400, 900}, root);
    auto* popup = root->AddComponent<HiveLootSpinPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "SUPPLY CACHE: OPEN ONE CARD", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->ammo = HiveArt::LootFace(int(HiveLootType::ammo));
    popup->crystals = HiveArt::LootFace(int(HiveLootType::crystals));
    popup->energy = HiveArt::LootFace(int(HiveLootType::energy));
    popup->health = HiveArt::LootFace(int(HiveLootType::health));
    popup->lootbox = HiveArt::LootFace(int(HiveLootType::lootbox));
    popup->cardBack = HiveArt::CardBack();
    RectTransform* row = Rect("Cards", t, At({0.5f, 0.5f}, {0, 90}, {1300, 420}));
    auto* hlg = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    hlg->spacing = HiveLootSpinPopup::kSpacingApart;
    hlg->childAlignment = TextAnchor::MiddleCenter;
    // The layout group only sets the cards' positions; their own 260 x 370 stays, and the free
    // room goes into the margins, not into the cards or gaps.
    hlg->childControlWidth = hlg->childControlHeight = false;
    hlg->childForceExpandWidth = hlg->childForceExpandHeight = false;
    popup->hlg = hlg;
    for (int i = 0; i < 3; ++i) {
        RectTransform* cardRt = Rect("Card" + std::to_string(i), row, At({0.5f, 0.5f}, {0, 0}, {260, 370}));
        auto* card = cardRt->gameObject()->AddComponent<HiveLootSpinUI>();
        // The same as the card's position in popup->spins, since the cards are added in order.
        card->index = i;
        card->popup = popup;
        auto* img = cardRt->gameObject()->AddComponent<Image>();
        img->sprite = HiveArt::CardBack();
        card->image = img;
        // Lies exactly over the card's own image, to be blended in during a flip. It takes no
        // taps, so they reach the button on the card.
        RectTransform* nextRt = Rect("Next", cardRt, Fill());
        auto* next = nextRt->gameObject()->AddComponent<Image>();
        next->color = Color(1, 1, 1, 0); // the face waiting for the next flip
        next->raycastTarget = false;
        card->nextImage = next;
        auto* button = cardRt->gameObject()->AddComponent<Button>();
        button->targetGraphic = img;
        button->onClick.Add(card, &HiveLootSpinUI::OnTap);
        popup->spins.emplace_back(card);
    }
    // Holds the views for the different kinds of loot on the same spot: an item, a weapon with its
    // rounds, and a medkit with the health bar. They overlap, so the popup has to show just the
    // one that fits.
    Image* result = Panel("LootPanel", t, At({0.5f, 0}, {0, 190}, {900, 150}), Palette::Panel);
    popup->lootPanel = result->gameObject();
    ItemUI* item = BuildItemView(result->transform(), "LootItem");
    popup->lootItem = item;
    WeaponCard* weapon = SmallCard(result->transform(), "LootWeapon", At({0, 0.5f}, {90, 0}, {105, 140}));
    weapon->GetComponent<Button>()->SetInteractable(false);
    popup->lootAmmoWeapon = weapon;
    popup->lootAmmoInfo =
        Label("AmmoInfo", result->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {190, 0}, {-210, 0}}, "", 30,
              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform* medkit = Rect("Medkit", result->transform(), Fill());
    Sprite("Icon", medkit, At({0, 0.5f}, {80, 0}, {100, 100}), HiveArt::LootFace(int(HiveLootType::health)));
    popup->lootMedkitCaption =
        Label("Caption", medkit, At({0.5f, 0.5f}, {60, 30}, {600, 40}), HiveLootSpinPopup::kMedkitHeals, 30,
              Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->lootHealthSlider =
        Bar("Health", medkit, At({0.5f, 0.5f}, {60, -25}, {600, 26}), Color(0.3f, 1, 0.4f, 1));
    popup->lootMedkit = medkit->gameObject();
    ButtonParts cont =
        MakeButton("Continue", t, At({0.5f, 0}, {0, 70}, {320, 80}), "CONTINUE", Palette::Amber, 32);
    cont.label->color = Color(0, 0, 0, 1);
    // A copy of its own for the button's lambda, so it does not refer to a local that is gone once
    // this function returns.
    GameObject* lootRoot = root;
    cont.button->onClick.Add([&screen, lootRoot] {
        lootRoot->SetActive(false);
        screen.CancelExit();
    });
    popup->continueButton = cont.button->gameObject();
    root->SetActive(false);
    screen.lootPopup = popup;
}

// Builds what lies over the map while no popup is open: the top bar, the legend and the hint. It
// sits under one object, MainScreen, so ShowMain can switch it as a whole.
void BuildOverlay(TheHiveCombatScreen& screen, RectTransform* rt) {
    RectTransform* main = Rect("MainScreen", rt, Fill());
    Image* top = Panel("TopBar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 110}}, Palette::Panel);
    // The bare plate lets taps and drags pass, while the buttons on it still take theirs.
    top->raycastTarget = false;
    // Ends short of the health caption; a narrow screen sets a long run name smaller.
    screen.gridName =
        Fit(Label("GridName", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {260, 14}, {-320, -40}}, "",
                  40, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold),
            24, false);
    screen.rank = Label("Rank", top->transform(), {{0, 0}, {0.5f, 0}, {0, 0}, {260, 10}, {0, 36}}, "", 24,
                        Palette::Dim, TextAnchor::MiddleLeft);
    // Right of the middle, so the run's name (up to "CAMPAIGN // ACT 15 LEVEL 40") ends before it.
    Label("HealthCaption", top->transform(), At({0.5f, 0.5f}, {30, 0}, {140, 40}), "HEALTH", 26, Palette::Dim,
          TextAnchor::MiddleRight);
    screen.health =
        Bar("Health", top->transform(), At({0.5f, 0.5f}, {234, 0}, {240, 24}), Color(0.3f, 1, 0.45f, 1));
    InventoryItemUI* energy =
        Counter(top->transform(), At({1, 0.5f}, {-430, 0}, {220, 72}), ItemType::yellowEnergy);
    // Stored so that DoTutorialStuff can hide the counter during the basics lesson.
    screen.energy = energy->gameObject();
    // LEAVE and BACK differ: LEAVE asks first and then ends the run, while BACK closes the screen
    // and leaves the run as it stands.
    ButtonParts leave = MakeButton("Leave", top->transform(), At({1, 0.5f}, {-150, 0}, {240, 72}), "LEAVE");
    leave.button->onClick.Add(&screen, &TheHiveCombatScreen::ExitHivePopup);
    screen.exitButton = leave.button->gameObject();
    ButtonParts back = MakeButton("Back", top->transform(), At({0, 0.5f}, {120, 0}, {200, 72}), "BACK");
    back.button->onClick.Add(&screen, &ScreenBase::Back);
    screen.backButton = back.button;

    // Legend of the room icons, bottom left.
    Image* legend = Panel("Legend", main, At({0, 0}, {190, 250}, {330, 430}), Palette::Panel);
    legend->raycastTarget = false;
    struct Entry {
        HiveHexType type;
        const char* name;
        Color tint;
    };
    const Entry entries[] = {
        {HiveHexType::Enemy, "ENEMIES", kEnemyTint}, {HiveHexType::Elite, "ELITE", kEliteTint},
        {HiveHexType::Boss, "BOSS", kBossTint},      {HiveHexType::Armory, "ARMORY", kArmoryTint},
        {HiveHexType::Loot, "SUPPLIES", kLootTint},  {HiveHexType::Unknown, "UNKNOWN", Palette::Text}};
    // Rows go down by 66 from -44, so the sixth is at -44 - 5 x 66 = -374, still inside the
    // legend's height of 430. A seventh, at -440, would need a taller plate.
    float y = -44;
    for (const Entry& e : entries) {
        Sprite("Icon", legend->transform(), At({0, 1}, {52, y}, {52, 52}), HiveArt::RoomIcon(e.type), e.tint);
        Label("Name", legend->transform(), At({0, 1}, {200, y}, {220, 44}), e.name, 26, Palette::Text);
        y -= 66;
    }
    screen.legend = legend->gameObject();
    Label("Hint", main, At({0.5f, 0}, {0, 40}, {1200, 40}),
          "DRAG TO LOOK AROUND. TAP A GLOWING ROOM TO ENTER IT.", 24, Palette::Dim, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    // The popups are built beside this object and not under it, so hiding it leaves them visible.
    screen.mainScreen = main->gameObject();
}

} // namespace

// Builds the whole screen, registers it with the UI and returns it hidden. The overlay comes first
// and the popups after it on the same parent, which puts them later in the child order.
TheHiveCombatScreen* BuildTheHiveScreen(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("TheHiveCombatScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<TheHiveCombatScreen>();
    BuildOverlay(*screen, rt);
    // The map's root has no parent, so hiding this screen does not hide the map; ShowGrid and
    // Dispose have to switch it themselves.
    screen->gridScene = BuildMapScene(*screen);
    BuildWeaponPick(*screen, rt);
    BuildBriefing(*screen, rt);
    auto* perks = BuildPerkSelectionPopupBasic(rt);
    screen->perkSelectionPopup = perks;
    BuildResultPopups(*screen, rt);
    BuildLootPopup(*screen, rt);
    ui.theHiveScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

namespace {

using namespace UIKit;

// Screen places in reference pixels (1920 x 1080, origin bottom left), read off the run screen's
// popups: the pick's and the briefing's DEPLOY, the briefing's enemy column and cards, the complete
// popup's buttons.
const Color kBubble{0.06f, 0.16f, 0.2f, 0.97f};
const Color kBubbleText{0.92f, 1, 0.96f, 1};

// The side of the plate on which the arrow sits and toward which it points; None leaves it out.
enum class Points { None, Left, Right, Up, Down };

// The pieces the two bubble builders go on to dress up. The pointers do not own anything: the
// objects belong to the overlay's hierarchy, and showing or hiding is done on root.
struct Bubble {
    RectTransform* root;
    Image* plate;
    Text* label;
};

// A plate with its text and an arrow toward what it talks about. The root covers the screen but
// catches nothing: only a bubble that locks input adds a catcher.
Bubble MakeBubble(Transform* overlay, const std::string& name, Vector2 centre, Vector2 size, Points points,
                  int fontSize = 28) {
    // Placed on the 1920-wide reference, held to the screen's bottom centre where the centred
    // popups they point into sit: a narrower or wider screen keeps them beside their targets.
    constexpr float kReferenceMiddle = 960;
    // An x of 1550 becomes 1550 - 960 = 590, to the right of the screen's middle. The y stays a
    // distance from the bottom edge.
    centre.x -= kReferenceMiddle;
    RectTransform* root = Rect(name, overlay, Fill());
    Image* plate = Panel("Bubble", root, At({0.5f, 0}, centre, size), kBubble);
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
            // Half the plate plus 34: the arrow is 64 wide, so its half of 32 leaves a gap of 2.
            // For a plate 240 high it sits 120 + 34 = 154 above the centre.
            at.y += size.y / 2 + 34;
            angle = 180;
            break;
        case Points::Down:
            at.y -= size.y / 2 + 34;
            break;
        case Points::Left:
            at.x -= size.x / 2 + 34;
            // Positive angles turn counterclockwise, so art that points down faces left at -90 and
            // right at 90.
            angle = -90;
            break;
        case Points::Right:
            at.x += size.x / 2 + 34;
            angle = 90;
            break;
        // Cannot occur inside this block, but keeps the switch complete for the enum.
        case Points::None:
            break;
        }
        // On the plate, so a bubble slid over the control it names takes its arrow along.
        Image* arrow = Icon(plate->transform(), At({0.5f, 0.5f}, at - centre, {64, 64}), HiveArt::Arrow());
        // PointerBubble finds the arrow by this name, so the two must be changed together.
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
    popup->plate = static_cast<RectTransform*>(b.plate->transform());
    // A bubble made with Points::None has no such child; the popup's arrow is then left unset.
    if (Transform* arrow = b.plate->transform()->Find("Arrow"))
        popup->arrow = static_cast<RectTransform*>(arrow);
    b.label->text = text;
    auto* button = b.plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(b.plate);
    // A tap on the bubble should not tint the plate as it would a normal button.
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
    // Neither the plate nor its body may catch taps. While input is locked they go to the catcher
    // on the root, and once it is unlocked they pass through to the popup underneath.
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
    // Hidden first and then acted on: if the action shows a bubble again, this one included,
    // hiding it afterwards would undo that.
    button->onClick.Add([root, popup] {
        root->SetActive(false);
        popup->OnTap();
    });
    root->SetActive(false);
    return popup;
}

} // namespace

// The bubbles belong to the tutorial overlay and not to the run screen, so closing that screen
// does not take them along; this is why the screen calls HideBubble on its ways out. They start
// hidden.
void BuildHiveTutorials(Transform* overlay, Tutorial& tutorial) {
    // Weapon pick: next to its DEPLOY.
    tutorial.EnterTheGrid = PointerBubble(overlay, "EnterTheGrid", {1550, 160}, {400, 90}, Points::Left);
    // Briefing: under the enemy column, then under the carried cards, then beside its DEPLOY.
    tutorial.CombatPlanningEnemy =
        LoadoutBubble(overlay, "CombatPlanningEnemy", {340, 460}, {400, 240}, Points::Up);
    // The plate reaches up to 380 + 65 = 445, and its arrow sits at 380 + 65 + 34 = 479, pointing
    // at the cards above.
    tutorial.CombatPlanningGear =
        LoadoutBubble(overlay, "CombatPlanningGear", {900, 380}, {760, 130}, Points::Up);
    // Given its text here, while the completed popup's bubble gets one from GridCompleted each
    // time it is shown, as it depends on the lesson.
    tutorial.StartMainCampaign = PointerBubble(overlay, "StartMainCampaign", {1190, 205}, {360, 90},
                                               Points::Right, "Tap DEPLOY to start the battle.");
    // Complete popup: under its buttons, clear of the reward list.
    tutorial.HiveCompleted = PointerBubble(overlay, "HiveCompleted", {960, 64}, {1000, 96}, Points::None);
}

} // namespace Grimward
