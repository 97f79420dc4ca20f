#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace Grimward {

class AchievementsScreen;
class SpecialsScreen;
class ActivitySwitcher;
class PurchaseEnergyPopup;
class BigMessagePopup;
class CharacterScreen;
class CombatPlanningScreen;
class CSRBattleScreen;
class EquippedWeaponsScreen;
class DialogBoxPopup;
class FindItemScreen;
class HelpPopup;
class ItemInfoPopup;
class ItemsPopup;
class MainMenu;
class MainScreen;
class MessagePopup;
class PlayerLevelUpPopup;
class ScreenBase;
class ShortMessagePopup;
class StoreBase;
class TheHiveCombatScreen;
class Tutorial;
class LevelRefreshPopup;
class BattleContentScreen;
class PrepareToBattleScreen;
class WikiScreen;
class StoryDialogPopup;
class StoryTitlePopup;
class StoryActionButton;
class WeaponSelectionScreen;
class WeaponSelectionScrn;
class WeaponUpgradeScreen;
class WeaponInfoPopup;
class WeaponUnlockedScreen;
class MergeScreen;
class SkillTreeScreen;
class WeaponSlotScreen;
class NoRestScreen;
class ArgentTowerScreen;
class ChallengesScreen;
class BaseViravScreen;
class WarehouseScreen;
class CheatsScreen;
class LogViewerConsole;
class WeaponPolygonScreen;
class EventScreen;
class IntellOperationsScreen;
class BundleContentScreen;
class WeaponBundleScreen;
class LootboxInfoUI;
class OpenLootboxScreen;
struct Item;

// The registry through which every screen and popup is reached by its static name. The scene fills
// the instance fields; Init copies them into the statics once.
class UI : public Behaviour {
public:
    static constexpr const char* kCurrencyMessage =
        "You lack the necessary funds to perform this action, would you like to acquire more?";

    // Scene fields.
    Ref<ActivitySwitcher> activitySwitcher;
    Ref<Grimward::MainMenu> MainMenuPanel;
    Ref<MainScreen> mainScreen;
    Ref<StoreBase> storeScreen;
    // Main screens of the bottom menu that later parts of the game provide; empty until they exist.
    Ref<ScreenBase> armoryScreen, mapScreen, allEventsScreen, ravenScreen, summonScreen;
    Ref<FindItemScreen> findItemScreen;
    Ref<Grimward::PurchaseEnergyPopup> purchaseEnergyPopup;
    Ref<AchievementsScreen> achievementsScreen;
    Ref<SpecialsScreen> specialsScreen;
    Ref<CharacterScreen> characterScreen;
    Ref<EquippedWeaponsScreen> equippedWeaponsScreen;
    Ref<WeaponSelectionScreen> weaponSelectionScreen;
    Ref<WeaponSelectionScrn> prepareToBattleAltScreen;
    Ref<CombatPlanningScreen> combatPlanningScreen;
    // The battle screen of every mode, and the ones the developer's sandbox battles open on.
    Ref<CSRBattleScreen> battleScreen, CSRBattleSandboxScreen, CSRBattleArcheroScreen;
    Ref<TheHiveCombatScreen> theHiveScreen;
    Ref<Grimward::HelpPopup> helpPopup;
    Ref<DialogBoxPopup> dialogBoxPopup;
    Ref<PlayerLevelUpPopup> playerLevelUpPopup;
    Ref<Grimward::ItemsPopup> itemsPopup;
    Ref<ItemInfoPopup> itemInfoPopup;
    Ref<ShortMessagePopup> shortMessagePopup;
    Ref<BigMessagePopup> bigMessagePopup;
    Ref<Grimward::Tutorial> tutorialOverlay;
    Ref<MessagePopup> messagePopup;
    Ref<CanvasGroup> logo;
    // The story's dialog box, title card and action button.
    Ref<StoryDialogPopup> storyDialogPopup;
    Ref<StoryTitlePopup> storyTitlePopup;
    Ref<StoryActionButton> storyActionButton;
    // The weapon page and its neighbours.
    Ref<WeaponUpgradeScreen> weaponUpgradeScreen;
    Ref<WeaponInfoPopup> weaponInfoPopup;
    Ref<WeaponUnlockedScreen> weaponUnlockedScreen;
    Ref<MergeScreen> mergeScreen;
    Ref<SkillTreeScreen> skillTreeScreen;
    Ref<WeaponSlotScreen> weaponSlotScreen;
    // The crate popup and the crate-opening screen.
    Ref<LootboxInfoUI> lootboxInfoPopup;
    Ref<OpenLootboxScreen> openLootboxScreen;
    // The timed activities and their neighbours; Base Virav's screen is held here, not published.
    Ref<NoRestScreen> vivadoviScreen;
    Ref<ArgentTowerScreen> towerScreen;
    Ref<ChallengesScreen> challengesScreen;
    Ref<BaseViravScreen> baseViravScreen;
    Ref<WarehouseScreen> warehouseScreen;
    Ref<CheatsScreen> cheatsScreen; // developer devices only
    Ref<LogViewerConsole> logViewerConsole; // developer devices only
    Ref<WeaponPolygonScreen> weaponPolygonScreen; // the weapon range prototype's screen
    Ref<EventScreen> eventScreen;
    Ref<IntellOperationsScreen> intelScreen;
    // The world map's neighbours: the codex and the older collection layer.
    Ref<WikiScreen> wikiScreen;
    Ref<LevelRefreshPopup> levelRefreshPopup;
    Ref<BattleContentScreen> battleContentScreen;
    Ref<PrepareToBattleScreen> prepareToBattleScreen;
    // The store's detail screens: a configured bundle, a weapon bundle.
    Ref<BundleContentScreen> bundleContentScreen;
    Ref<WeaponBundleScreen> weaponBundleScreen;
    float fadeInTime = 0.1f;
    float fadeOutTime = 0.1f;

    // Published references.
    static inline UI* ME = nullptr;
    static inline Ref<Grimward::MainMenu> MainMenu;
    static inline Ref<MainScreen> Main;
    static inline Ref<StoreBase> Store;
    static inline Ref<ScreenBase> Armory, Map, AllEvents, Raven, Summon;
    static inline Ref<FindItemScreen> FindItem;
    static inline Ref<Grimward::PurchaseEnergyPopup> PurchaseEnergy;
    static inline Ref<AchievementsScreen> Achievements;
    static inline Ref<SpecialsScreen> Specials;
    static inline Ref<CharacterScreen> Character;
    static inline Ref<EquippedWeaponsScreen> EquippedWeapons;
    static inline Ref<WeaponSelectionScreen> WeaponSelection;
    static inline Ref<WeaponSelectionScrn> PrepareToBattleAlt;
    static inline Ref<CombatPlanningScreen> CombatPlanning;
    static inline Ref<CSRBattleScreen> CSRBattle, CombatSandbox, CombatArchero;
    static inline Ref<TheHiveCombatScreen> TheHive;
    static inline Ref<Grimward::HelpPopup> HelpPopup;
    static inline Ref<DialogBoxPopup> DialogBox;
    static inline Ref<PlayerLevelUpPopup> PlayerLevelUp;
    static inline Ref<Grimward::ItemsPopup> ItemsPopup;
    static inline Ref<ItemInfoPopup> ItemInfo;
    static inline Ref<ShortMessagePopup> ShortMessage;
    static inline Ref<BigMessagePopup> BigMessage;
    static inline Ref<Grimward::Tutorial> Tutorial;
    static inline Ref<StoryDialogPopup> StoryDialog;
    static inline Ref<StoryTitlePopup> StoryTitle;
    static inline Ref<StoryActionButton> StoryAction;
    static inline Ref<WeaponUpgradeScreen> WeaponUpgrade;
    static inline Ref<WeaponInfoPopup> WeaponInfo;
    static inline Ref<WeaponUnlockedScreen> WeaponUnlocked;
    static inline Ref<MergeScreen> Merge;
    static inline Ref<SkillTreeScreen> SkillTree;
    static inline Ref<WeaponSlotScreen> WeaponSlot;
    static inline Ref<LootboxInfoUI> LootboxInfo;
    static inline Ref<OpenLootboxScreen> OpenLootbox;
    static inline Ref<NoRestScreen> Vivadovi;
    static inline Ref<ArgentTowerScreen> Tower;
    static inline Ref<ChallengesScreen> Challenges;
    static inline Ref<WarehouseScreen> Warehouse;
    static inline Ref<CheatsScreen> Cheats;
    static inline Ref<LogViewerConsole> Console;
    static inline Ref<WeaponPolygonScreen> WeaponPolygon;
    static inline Ref<EventScreen> Event;
    static inline Ref<IntellOperationsScreen> IntelOperations;

    static inline Ref<WikiScreen> Wiki;
    static inline Ref<LevelRefreshPopup> LevelRefresh;
    static inline Ref<BattleContentScreen> BattleContent;
    static inline Ref<PrepareToBattleScreen> PrepareToBattle;
    static inline Ref<BundleContentScreen> BundleContent;
    static inline Ref<WeaponBundleScreen> WeaponBundle;

    void Init();
    static void IncufficientCurrency(ItemType currency);
    static void BuyCreditsPopup();
    static void BuyWeaponXPPopup();
    static void NotEnoughCrystals();
    // Opens the energy refill popup for that energy kind once the store provides it.
    static void ShowPurchaseEnergy(ItemType currency);
    // The shared reward popup and the short toast, for the flows that cannot include the popups.
    static void ShowItem(const Item& item);
    static void ShowMessage(const std::string& message);
    void ShowLogo();
    // Forgets every published reference (a new scene, tests).
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    Routine LogoRoutine();
};

} // namespace Grimward
