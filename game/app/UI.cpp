/*
 * Publishes the scene's screens and popups as statics and builds the screens that start-up left
 * for later. Init connects each static to its scene field, and OnDestroy clears them while this
 * object is still the published one. BuildNow and Later draw numbers from one counter, and
 * RunInOrder uses those numbers to put late-built children where an all-at-once build would have
 * put them. KeepOrder must therefore register a parent before the builders that fill it run. The
 * remaining methods are short entry points that open a popup if it is published.
 */
#include "game/app/UI.h"
#include "game/foundation/LocalizationManager.h"
#include "game/app/ScreenHooks.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/meta/ui/StoreBase.h"
#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/ui/ActivitySwitcher.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/CharacterScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PlayerLevelUpPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/story/ui/StoryActionButton.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/ui/StoryTitlePopup.h"
#include "game/ui/Tutorial.h"
#include "game/devtools/CheatsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <algorithm>
#include <limits>
namespace Grimward {

void UI::Init() {
    ME = this;
    // Runs before the screen statics are connected, so the switcher's Init cannot count on them;
    // ME is already set.
    if (activitySwitcher) activitySwitcher->Init();
    // A static connected in this list also needs its line in ResetStatics, or it would outlive the
    // scene.
    Main.Follow(mainScreen);
    Store.Follow(storeScreen);
    BundleContent.Follow(bundleContentScreen);
    WeaponBundle.Follow(weaponBundleScreen);
    Armory.Follow(armoryScreen);
    Map.Follow(mapScreen);
    AllEvents.Follow(allEventsScreen);
    Raven.Follow(ravenScreen);
    Summon.Follow(summonScreen);
    FindItem.Follow(findItemScreen);
    PurchaseEnergy.Follow(purchaseEnergyPopup);
    Achievements.Follow(achievementsScreen);
    Specials.Follow(specialsScreen);
    Character.Follow(characterScreen);
    EquippedWeapons.Follow(equippedWeaponsScreen);
    WeaponSelection.Follow(weaponSelectionScreen);
    PrepareToBattleAlt.Follow(prepareToBattleAltScreen);
    CombatPlanning.Follow(combatPlanningScreen);
    CSRBattle.Follow(battleScreen);
    CombatSandbox.Follow(CSRBattleSandboxScreen);
    CombatArchero.Follow(CSRBattleArcheroScreen);
    TheHive.Follow(theHiveScreen);
    HelpPopup.Follow(helpPopup);
    DialogBox.Follow(dialogBoxPopup);
    PlayerLevelUp.Follow(playerLevelUpPopup);
    ItemsPopup.Follow(itemsPopup);
    ItemInfo.Follow(itemInfoPopup);
    ShortMessage.Follow(shortMessagePopup);
    BigMessage.Follow(bigMessagePopup);
    Tutorial.Follow(tutorialOverlay);
    StoryDialog.Follow(storyDialogPopup);
    StoryTitle.Follow(storyTitlePopup);
    StoryAction.Follow(storyActionButton);
    WeaponUpgrade.Follow(weaponUpgradeScreen);
    WeaponInfo.Follow(weaponInfoPopup);
    WeaponUnlocked.Follow(weaponUnlockedScreen);
    Merge.Follow(mergeScreen);
    SkillTree.Follow(skillTreeScreen);
    WeaponSlot.Follow(weaponSlotScreen);
    LootboxInfo.Follow(lootboxInfoPopup);
    OpenLootbox.Follow(openLootboxScreen);
    Vivadovi.Follow(vivadoviScreen);
    Tower.Follow(towerScreen);
    Challenges.Follow(challengesScreen);
    Warehouse.Follow(warehouseScreen);
    Cheats.Follow(cheatsScreen);
    Console.Follow(logViewerConsole);
    WeaponPolygon.Follow(weaponPolygonScreen);
    Event.Follow(eventScreen);
    IntelOperations.Follow(intelScreen);
    Wiki.Follow(wikiScreen);
    LevelRefresh.Follow(levelRefreshPopup);
    BattleContent.Follow(battleContentScreen);
    PrepareToBattle.Follow(prepareToBattleScreen);
    ConnectScreenHooks();
    // Last: the bottom menu reads the screen statics above.
    MainMenu = MainMenuPanel;
    if (MainMenu) MainMenu->Init();
}

// Children present now get order -1, below the first builder number 0, so no build is ever
// inserted ahead of them. A null parent is ignored.
void UI::KeepOrder(Transform* parent) {
    if (!parent) return;
    OrderedParent ordered{parent, {}};
    // What is there already stays before everything built from now on.
    for (int c = 0; c < parent->childCount(); ++c) ordered.children.push_back({parent->GetChild(c), -1});
    m_ordered.push_back(std::move(ordered));
}

void UI::BuildNow(const std::function<void()>& build) {
    RunInOrder(m_nextOrder++, build);
}

// The order number is taken here, at registration, not when the build runs. A screen registered
// second and first opened an hour later still lands in second place.
std::shared_ptr<ScreenBuild> UI::Later(const std::string& name, std::function<void()> build,
                                       std::function<std::vector<bool>()> stillPending) {
    auto later = std::make_shared<ScreenBuild>();
    later->name = name;
    const int order = m_nextOrder++;
    // The build can be triggered after this object is gone; the Ref lets it notice that and do
    // nothing.
    Ref<UI> self(this);
    later->build = [self, order, name, build = std::move(build), stillPending = std::move(stillPending)] {
        if (!self) return;
        Debug::Log("UI: " + name + " built on first use");
        self->RunInOrder(order, build);
        // Checked only after the builder returns, with one flag per entry named in BuildLater.
        // Flags of {false, true} mean the second entry was never filled; that is logged and the
        // game carries on.
        const std::vector<bool> left = stillPending();
        if (std::find(left.begin(), left.end(), true) != left.end())
            Debug::LogError("UI: " + name + " left an entry it was asked for unfilled");
    };
    // The same ScreenBuild is shared with the entries that defer to it, so its done flag holds
    // whether an entry or BuildAll triggers the run.
    m_builds.push_back(later);
    return later;
}

// The maximum value serves RunInOrder in two ways: it marks a child as not yet recorded, and it
// sorts that child behind every numbered build.
int UI::OrderOf(const OrderedParent& parent, const Transform* child) const {
    for (const ChildOrder& c : parent.children)
        if (c.child.get() == child) return c.order;
    // Made after start-up by the screens themselves: after everything start-up placed.
    return std::numeric_limits<int>::max();
}

// Runs the builder, then compares each kept parent's children with a snapshot taken beforehand to
// find the new ones. For example, with A (order 0) and C (order 2) present, a build of order 1
// appends B at the end; C at index 1 is the first child with a higher order, so B moves to index
// 1, giving A, B, C.
void UI::RunInOrder(int order, const std::function<void()>& build) {
    // Indexed like m_ordered; a parent that no longer exists keeps an empty list.
    std::vector<std::vector<Transform*>> before(m_ordered.size());
    for (size_t i = 0; i < m_ordered.size(); ++i)
        if (Transform* parent = m_ordered[i].parent.get())
            for (int c = 0; c < parent->childCount(); ++c) before[i].push_back(parent->GetChild(c));
    {
        BuildScope scope; // as in a scene load: components wake once the builder has set their fields
        build();
    }
    for (size_t i = 0; i < m_ordered.size(); ++i) {
        OrderedParent& ordered = m_ordered[i];
        Transform* parent = ordered.parent.get();
        if (!parent) continue;
        auto isOld = [&](Transform* t) {
            return std::find(before[i].begin(), before[i].end(), t) != before[i].end();
        };
        // What the builder appended goes where it would be had everything been built in order. What
        // it placed among the others itself (a backdrop set first) stays there, and counts as of the
        // place it took, so screens built after it do not go in front of it.
        std::vector<Transform*> appended;
        // Here -1 for insertAt means no later child has been found, and -1 for lastOldOrder makes
        // anything placed ahead of the first known child count as original content.
        int insertAt = -1, lastOldOrder = -1;
        for (int c = 0; c < parent->childCount(); ++c) {
            Transform* child = parent->GetChild(c);
            // A builder this one asked for on the way placed its own already.
            if (isOld(child) || OrderOf(ordered, child) != std::numeric_limits<int>::max()) {
                // New children followed by a known one were placed there on purpose, so they take
                // the order of the known child before them. With A (0), new X, B (3), X is
                // recorded as 0; a later build of order 2 then goes in at B's index, behind X.
                for (Transform* placed : appended) ordered.children.push_back({placed, lastOldOrder});
                appended.clear();
                lastOldOrder = OrderOf(ordered, child);
                // Only the first later child counts. One that a screen made at run time has the
                // maximum order, so numbered builds are placed ahead of it too.
                if (insertAt < 0 && lastOldOrder > order) insertAt = c;
            } else {
                appended.push_back(child);
            }
        }
        // Recorded even when no move follows, since a build with a lower number may run later and
        // must find these as its insertion point.
        for (Transform* made : appended) ordered.children.push_back({made, order});
        if (insertAt < 0) continue; // nothing built later is there yet: the end is its place
        // Going up by one index per child keeps the builder's own sequence: with A, C, D, M, N and
        // insertAt 1, M goes to 1 and N to 2, giving A, M, N, C, D.
        for (size_t m = 0; m < appended.size(); ++m) appended[m]->SetSiblingIndex(insertAt + int(m));
    }
}

// Lists finished builds as well, in the order they were registered.
std::vector<std::string> UI::LaterBuilds() const {
    std::vector<std::string> names;
    for (const auto& b : m_builds) names.push_back(b->name);
    return names;
}

std::vector<std::string> UI::WaitingBuilds() const {
    std::vector<std::string> names;
    // A build counts as done from the moment it starts, so one still running is not listed.
    for (const auto& b : m_builds)
        if (!b->done) names.push_back(b->name);
    return names;
}

// Builds already done are skipped by RunScreenBuild. Growth of m_builds during a run is harmless
// to the running build, because the reference is to the shared object and not to the vector's
// slot.
void UI::BuildAll() {
    // A builder may add builds of its own: walk by index.
    for (size_t i = 0; i < m_builds.size(); ++i) detail::RunScreenBuild(*m_builds[i]);
}

namespace detail {

void RunScreenBuild(ScreenBuild& build) {
    if (build.done) return;
    // Set before the call, so a builder that reads one of its own entries does not start itself
    // again.
    build.done = true;
    if (build.build) build.build();
}

} // namespace detail

void UI::OnDestroy() {
    // If another UI has already run Init, the statics belong to it, and destroying this one must
    // leave them alone.
    if (ME == this) ResetStatics();
}

void UI::ResetStatics() {
    ME = nullptr;
    Wiki = nullptr;
    LevelRefresh = nullptr;
    BattleContent = nullptr;
    PrepareToBattle = nullptr;
    MainMenu = nullptr;
    Main = nullptr;
    Store = nullptr;
    BundleContent = nullptr;
    WeaponBundle = nullptr;
    Armory = Map = AllEvents = Raven = Summon = nullptr;
    FindItem = nullptr;
    PurchaseEnergy = nullptr;
    Achievements = nullptr;
    Specials = nullptr;
    Character = nullptr;
    EquippedWeapons = nullptr;
    WeaponSelection = nullptr;
    PrepareToBattleAlt = nullptr;
    CombatPlanning = nullptr;
    CSRBattle = CombatSandbox = CombatArchero = nullptr;
    TheHive = nullptr;
    HelpPopup = nullptr;
    DialogBox = nullptr;
    PlayerLevelUp = nullptr;
    ItemsPopup = nullptr;
    ItemInfo = nullptr;
    ShortMessage = nullptr;
    BigMessage = nullptr;
    Tutorial = nullptr;
    StoryDialog = nullptr;
    StoryTitle = nullptr;
    StoryAction = nullptr;
    Vivadovi = nullptr;
    Tower = nullptr;
    Challenges = nullptr;
    Warehouse = nullptr;
    Cheats = nullptr;
    Console = nullptr;
    WeaponPolygon = nullptr;
    Event = nullptr;
    IntelOperations = nullptr;
    WeaponUpgrade = nullptr;
    WeaponInfo = nullptr;
    WeaponUnlocked = nullptr;
    Merge = nullptr;
    SkillTree = nullptr;
    WeaponSlot = nullptr;
    LootboxInfo = nullptr;
    OpenLootbox = nullptr;
}

// Sends each currency to the popup that can offer a refill. Experience has nothing to sell, so it
// returns silently; a currency without a case of its own gets a plain dialog with its display
// name.
void UI::IncufficientCurrency(ItemType currency) {
    switch (currency) {
    case ItemType::credits:
        BuyCreditsPopup();
        return;
    case ItemType::crystals:
        NotEnoughCrystals();
        return;
    case ItemType::redEnergy:
    case ItemType::yellowEnergy:
    case ItemType::tickets:
        ShowPurchaseEnergy(currency);
        return;
    case ItemType::weaponXP:
        BuyWeaponXPPopup();
        return;
    case ItemType::xp:
        return;
    default:
        if (DialogBox)
            DialogBox->Show("Insufficient Currency", "You lack the necessary currency (" +
                                                         LocalizationManager::GetItemDisplayName(currency) +
                                                         ") to purchase this item.\n");
        return;
    }
}

void UI::BuyCreditsPopup() {
    if (!DialogBox) return;
    DialogBox
        ->Show("INSUFFICIENT CREDITS", "Insufficient credits. Collect more credits by completing Battles or "
                                       "purchasing a Credit Pack from the Store.")
        ->SetRightButton(
            "BUY CREDITS",
            [] {
                // The store is looked up when the button is pressed, not when the dialog opens;
                // with none published then, the press opens nothing.
                if (Store) Store->Show(StorePage::Credits);
            },
            true);
}

void UI::BuyWeaponXPPopup() {
    if (!DialogBox) return;
    DialogBox->Show("INSUFFICIENT CURRENCY", kCurrencyMessage)
        ->SetRightButton(
            "BUY WEAPON XP",
            [] {
                if (Store) Store->Show(StorePage::WeaponXP);
            },
            true);
}

void UI::NotEnoughCrystals() {
    if (!DialogBox) return;
    // No handler is passed, so this dialog leads to no store page, unlike the credits and weapon
    // XP ones.
    DialogBox->Show("INSUFFICIENT CURRENCY", kCurrencyMessage)->SetRightButton("OK", nullptr, true);
}

void UI::ShowPurchaseEnergy(ItemType currency) {
    if (PurchaseEnergy) PurchaseEnergy->Show(currency);
}

void UI::ShowItem(const Item& item) {
    if (ItemsPopup) ItemsPopup->Show(item);
}

// Without a published toast the message is dropped, not queued.
void UI::ShowMessage(const std::string& message) {
    if (ShortMessage) ShortMessage->Show(message, ZVMessageType::Normal);
}

void UI::ShowLogo() {
    if (logo) StartCoroutine(LogoRoutine());
}

Routine UI::LogoRoutine() {
    logo->gameObject()->SetActive(true);
    logo->alpha = 0;
    co_await Wait::Realtime(1.0);
    while (logo->alpha < 1) {
        logo->alpha += Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
    co_await Wait::Realtime(5.0);
    while (logo->alpha > 0) {
        logo->alpha -= 2 * Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
    logo->gameObject()->SetActive(false);
}

} // namespace Grimward
