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

namespace Grimward {

void UI::Init() {
    ME = this;
    if (activitySwitcher) activitySwitcher->Init();
    Main = mainScreen;
    Store = storeScreen;
    BundleContent = bundleContentScreen;
    WeaponBundle = weaponBundleScreen;
    Armory = armoryScreen;
    Map = mapScreen;
    AllEvents = allEventsScreen;
    Raven = ravenScreen;
    Summon = summonScreen;
    FindItem = findItemScreen;
    PurchaseEnergy = purchaseEnergyPopup;
    Achievements = achievementsScreen;
    Specials = specialsScreen;
    Character = characterScreen;
    EquippedWeapons = equippedWeaponsScreen;
    WeaponSelection = weaponSelectionScreen;
    PrepareToBattleAlt = prepareToBattleAltScreen;
    CombatPlanning = combatPlanningScreen;
    CSRBattle = battleScreen;
    CombatSandbox = CSRBattleSandboxScreen;
    CombatArchero = CSRBattleArcheroScreen;
    TheHive = theHiveScreen;
    HelpPopup = helpPopup;
    DialogBox = dialogBoxPopup;
    PlayerLevelUp = playerLevelUpPopup;
    ItemsPopup = itemsPopup;
    ItemInfo = itemInfoPopup;
    ShortMessage = shortMessagePopup;
    BigMessage = bigMessagePopup;
    Tutorial = tutorialOverlay;
    StoryDialog = storyDialogPopup;
    StoryTitle = storyTitlePopup;
    StoryAction = storyActionButton;
    WeaponUpgrade = weaponUpgradeScreen;
    WeaponInfo = weaponInfoPopup;
    WeaponUnlocked = weaponUnlockedScreen;
    Merge = mergeScreen;
    SkillTree = skillTreeScreen;
    WeaponSlot = weaponSlotScreen;
    LootboxInfo = lootboxInfoPopup;
    OpenLootbox = openLootboxScreen;
    Vivadovi = vivadoviScreen;
    Tower = towerScreen;
    Challenges = challengesScreen;
    Warehouse = warehouseScreen;
    Cheats = cheatsScreen;
    Console = logViewerConsole;
    WeaponPolygon = weaponPolygonScreen;
    Event = eventScreen;
    IntelOperations = intelScreen;
    Wiki = wikiScreen;
    LevelRefresh = levelRefreshPopup;
    BattleContent = battleContentScreen;
    PrepareToBattle = prepareToBattleScreen;
    ConnectScreenHooks();
    // Last: the bottom menu reads the screen statics above.
    MainMenu = MainMenuPanel;
    if (MainMenu) MainMenu->Init();
}

void UI::OnDestroy() {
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
    DialogBox->Show("INSUFFICIENT CURRENCY", kCurrencyMessage)->SetRightButton("OK", nullptr, true);
}

void UI::ShowPurchaseEnergy(ItemType currency) {
    if (PurchaseEnergy) PurchaseEnergy->Show(currency);
}

void UI::ShowItem(const Item& item) {
    if (ItemsPopup) ItemsPopup->Show(item);
}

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
