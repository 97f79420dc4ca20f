#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ScreenRef.h"

#include <string>
#include <functional>
#include <memory>
#include <vector>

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
    ScreenRef<MainScreen> mainScreen;
    ScreenRef<StoreBase> storeScreen;
    // Main screens of the bottom menu that later parts of the game provide; empty until they exist.
    ScreenRef<ScreenBase> armoryScreen, mapScreen, allEventsScreen, ravenScreen, summonScreen;
    ScreenRef<FindItemScreen> findItemScreen;
    ScreenRef<Grimward::PurchaseEnergyPopup> purchaseEnergyPopup;
    ScreenRef<AchievementsScreen> achievementsScreen;
    ScreenRef<SpecialsScreen> specialsScreen;
    ScreenRef<CharacterScreen> characterScreen;
    ScreenRef<EquippedWeaponsScreen> equippedWeaponsScreen;
    ScreenRef<WeaponSelectionScreen> weaponSelectionScreen;
    ScreenRef<WeaponSelectionScrn> prepareToBattleAltScreen;
    ScreenRef<CombatPlanningScreen> combatPlanningScreen;
    // The battle screen of every mode, and the ones the developer's sandbox battles open on.
    ScreenRef<CSRBattleScreen> battleScreen, CSRBattleSandboxScreen, CSRBattleArcheroScreen;
    ScreenRef<TheHiveCombatScreen> theHiveScreen;
    ScreenRef<Grimward::HelpPopup> helpPopup;
    ScreenRef<DialogBoxPopup> dialogBoxPopup;
    ScreenRef<PlayerLevelUpPopup> playerLevelUpPopup;
    ScreenRef<Grimward::ItemsPopup> itemsPopup;
    ScreenRef<ItemInfoPopup> itemInfoPopup;
    ScreenRef<ShortMessagePopup> shortMessagePopup;
    ScreenRef<BigMessagePopup> bigMessagePopup;
    ScreenRef<Grimward::Tutorial> tutorialOverlay;
    ScreenRef<MessagePopup> messagePopup;
    Ref<CanvasGroup> logo;
    // The story's dialog box, title card and action button.
    ScreenRef<StoryDialogPopup> storyDialogPopup;
    ScreenRef<StoryTitlePopup> storyTitlePopup;
    ScreenRef<StoryActionButton> storyActionButton;
    // The weapon page and its neighbours.
    ScreenRef<WeaponUpgradeScreen> weaponUpgradeScreen;
    ScreenRef<WeaponInfoPopup> weaponInfoPopup;
    ScreenRef<WeaponUnlockedScreen> weaponUnlockedScreen;
    ScreenRef<MergeScreen> mergeScreen;
    ScreenRef<SkillTreeScreen> skillTreeScreen;
    ScreenRef<WeaponSlotScreen> weaponSlotScreen;
    // The crate popup and the crate-opening screen.
    ScreenRef<LootboxInfoUI> lootboxInfoPopup;
    ScreenRef<OpenLootboxScreen> openLootboxScreen;
    // The timed activities and their neighbours; Base Virav's screen is held here, not published.
    ScreenRef<NoRestScreen> vivadoviScreen;
    ScreenRef<ArgentTowerScreen> towerScreen;
    ScreenRef<ChallengesScreen> challengesScreen;
    ScreenRef<BaseViravScreen> baseViravScreen;
    ScreenRef<WarehouseScreen> warehouseScreen;
    ScreenRef<CheatsScreen> cheatsScreen;               // developer devices only
    ScreenRef<LogViewerConsole> logViewerConsole;       // developer devices only
    ScreenRef<WeaponPolygonScreen> weaponPolygonScreen; // the weapon range prototype's screen
    ScreenRef<EventScreen> eventScreen;
    ScreenRef<IntellOperationsScreen> intelScreen;
    // The world map's neighbours: the codex and the older collection layer.
    ScreenRef<WikiScreen> wikiScreen;
    ScreenRef<LevelRefreshPopup> levelRefreshPopup;
    ScreenRef<BattleContentScreen> battleContentScreen;
    ScreenRef<PrepareToBattleScreen> prepareToBattleScreen;
    // The store's detail screens: a configured bundle, a weapon bundle.
    ScreenRef<BundleContentScreen> bundleContentScreen;
    ScreenRef<WeaponBundleScreen> weaponBundleScreen;
    float fadeInTime = 0.1f;
    float fadeOutTime = 0.1f;

    // Published references.
    static inline UI* ME = nullptr;
    static inline Ref<Grimward::MainMenu> MainMenu;
    static inline ScreenRef<MainScreen> Main;
    static inline ScreenRef<StoreBase> Store;
    static inline ScreenRef<ScreenBase> Armory, Map, AllEvents, Raven, Summon;
    static inline ScreenRef<FindItemScreen> FindItem;
    static inline ScreenRef<Grimward::PurchaseEnergyPopup> PurchaseEnergy;
    static inline ScreenRef<AchievementsScreen> Achievements;
    static inline ScreenRef<SpecialsScreen> Specials;
    static inline ScreenRef<CharacterScreen> Character;
    static inline ScreenRef<EquippedWeaponsScreen> EquippedWeapons;
    static inline ScreenRef<WeaponSelectionScreen> WeaponSelection;
    static inline ScreenRef<WeaponSelectionScrn> PrepareToBattleAlt;
    static inline ScreenRef<CombatPlanningScreen> CombatPlanning;
    static inline ScreenRef<CSRBattleScreen> CSRBattle, CombatSandbox, CombatArchero;
    static inline ScreenRef<TheHiveCombatScreen> TheHive;
    static inline ScreenRef<Grimward::HelpPopup> HelpPopup;
    static inline ScreenRef<DialogBoxPopup> DialogBox;
    static inline ScreenRef<PlayerLevelUpPopup> PlayerLevelUp;
    static inline ScreenRef<Grimward::ItemsPopup> ItemsPopup;
    static inline ScreenRef<ItemInfoPopup> ItemInfo;
    static inline ScreenRef<ShortMessagePopup> ShortMessage;
    static inline ScreenRef<BigMessagePopup> BigMessage;
    static inline ScreenRef<Grimward::Tutorial> Tutorial;
    static inline ScreenRef<StoryDialogPopup> StoryDialog;
    static inline ScreenRef<StoryTitlePopup> StoryTitle;
    static inline ScreenRef<StoryActionButton> StoryAction;
    static inline ScreenRef<WeaponUpgradeScreen> WeaponUpgrade;
    static inline ScreenRef<WeaponInfoPopup> WeaponInfo;
    static inline ScreenRef<WeaponUnlockedScreen> WeaponUnlocked;
    static inline ScreenRef<MergeScreen> Merge;
    static inline ScreenRef<SkillTreeScreen> SkillTree;
    static inline ScreenRef<WeaponSlotScreen> WeaponSlot;
    static inline ScreenRef<LootboxInfoUI> LootboxInfo;
    static inline ScreenRef<OpenLootboxScreen> OpenLootbox;
    static inline ScreenRef<NoRestScreen> Vivadovi;
    static inline ScreenRef<ArgentTowerScreen> Tower;
    static inline ScreenRef<ChallengesScreen> Challenges;
    static inline ScreenRef<WarehouseScreen> Warehouse;
    static inline ScreenRef<CheatsScreen> Cheats;
    static inline ScreenRef<LogViewerConsole> Console;
    static inline ScreenRef<WeaponPolygonScreen> WeaponPolygon;
    static inline ScreenRef<EventScreen> Event;
    static inline ScreenRef<IntellOperationsScreen> IntelOperations;

    static inline ScreenRef<WikiScreen> Wiki;
    static inline ScreenRef<LevelRefreshPopup> LevelRefresh;
    static inline ScreenRef<BattleContentScreen> BattleContent;
    static inline ScreenRef<PrepareToBattleScreen> PrepareToBattle;
    static inline ScreenRef<BundleContentScreen> BundleContent;
    static inline ScreenRef<WeaponBundleScreen> WeaponBundle;

    void Init();

    // Start-up builds only what the first frame shows; the rest waits behind its registry entries.
    // Children of these parents keep the order they would have had were everything built at once.
    void KeepOrder(Transform* parent);
    // Runs a builder now.
    void BuildNow(const std::function<void()>& build);
    // Runs `build` the first time one of `entries` is read; each entry must be filled by it.
    template <class... E>
    void BuildLater(const std::string& name, std::function<void()> build, E&... entries) {
        const std::shared_ptr<ScreenBuild> later =
            Later(name, std::move(build), [&entries...] { return std::vector<bool>{entries.pending()...}; });
        (entries.Defer(later), ...);
    }
    // Every builder start-up left for later, and those that have not run yet, by name.
    std::vector<std::string> LaterBuilds() const;
    std::vector<std::string> WaitingBuilds() const;
    // Runs every waiting builder (tests, tools that walk every screen).
    void BuildAll();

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
    struct ChildOrder {
        Ref<Transform> child;
        int order = 0;
    };
    struct OrderedParent {
        Ref<Transform> parent;
        std::vector<ChildOrder> children;
    };

    std::shared_ptr<ScreenBuild> Later(const std::string& name, std::function<void()> build,
                                       std::function<std::vector<bool>()> stillPending);
    void RunInOrder(int order, const std::function<void()>& build);
    int OrderOf(const OrderedParent& parent, const Transform* child) const;
    Routine LogoRoutine();

    std::vector<OrderedParent> m_ordered;
    std::vector<std::shared_ptr<ScreenBuild>> m_builds;
    int m_nextOrder = 0;
};

} // namespace Grimward
