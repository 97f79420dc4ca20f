#pragma once
#include "game/Prelude.h"
#include "game/foundation/Price.h"
#include "game/foundation/ResolvedReward.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenSettings.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class CameraMapScreenSpace;
class CompletePopup;
class EnterHexCombatPopup;
class HexCombatSelectWeapon;
class HiveArmoryPopup;
class HiveHex;
class HiveLootSpinPopup;
class HiveMapUI;
class PerkSelectionPopup;
class TheHiveGrid;
class Tutorial;
class UI;
class Weapon;

class TheHiveCombatScreenSettings : public ScreenSettings {
public:
    std::shared_ptr<TheHiveGrid> grid;
};

// The screen on which a hive run is played: weapon pick, hex map, room entry, the battle seam,
// perks, completion and failure.
class TheHiveCombatScreen : public ScreenBase, public CombatActivity {
public:
    static constexpr float kCompletionDelay = 0.5f;
    // The map camera sits this far behind (z) and beside (x) the point it frames.
    static constexpr float kFocusOffsetX = -0.5f;
    static constexpr float kFocusOffsetZ = -26.0f;
    static constexpr float kBoundsGrow = 5.0f;

    Ref<Text> gridName;
    Ref<Text> rank;
    Ref<Slider> health;
    Ref<HiveMapUI> hiveGrid;
    Ref<CameraMapScreenSpace> camera;
    Ref<GameObject> mainScreen;
    Ref<GameObject> gridScene;
    Ref<GameObject> exitButton;
    Ref<GameObject> energy;
    Ref<GameObject> legend;
    Ref<HexCombatSelectWeapon> weaponSelectionPopup;
    Ref<EnterHexCombatPopup> enterCombatPopup;
    Ref<PerkSelectionPopup> perkSelectionPopup;
    Ref<HiveArmoryPopup> armoryPopup;
    Ref<HiveLootSpinPopup> lootPopup;
    Ref<CompletePopup> completedPopup;
    Ref<GameObject> failedPopup;
    Ref<GameObject> exitPopup;
    // The deploy button of the briefing: disabled while no battle screen exists or once pressed.
    Ref<Button> deployButton;
    // The complete popup's way to the armory: usable once the armory screen exists.
    Ref<Button> armoryButton;

    Price roomEnterCost{ItemType::yellowEnergy, 1};
    bool m_basicTutorial1 = false, m_basicTutorial2 = false, m_perksTutorial1 = false,
         m_perksTutorial2 = false, m_upgradeTutorial = false, m_endGridTutorial = false;

    void Show(std::shared_ptr<TheHiveGrid> grid);

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weapons) override;

    void OnRoomEnter(std::shared_ptr<HiveHex> hex);
    void EnterCombatRoom();
    void EnterAmmoRoom();
    void EnterLootRoom();
    void RoomCompletedSuccessful();
    void UpdateCharacterInfo();

    void ExitHivePopup();
    void CancelExit();
    void ExitHive(bool openWeapons);
    void CompleteHiveAndClose(bool openWeapons);
    void debug_show_complete_screen();
    void ShowBasicsTutorial();
    void ShowPerksTutorial();
    void RecreateGrid();
    void debug_check_saves() {}

    const std::shared_ptr<TheHiveGrid>& grid() const { return m_grid; }
    const std::shared_ptr<HiveHex>& currentHex() const { return m_currentHex; }
    int perksAvailable() const { return m_perksAvailable; }
    bool rewardPending() const { return m_paidReward.has_value(); }

protected:
    void Init() override;
    void Dispose() override;

private:
    // The weapons of `picked` the run carries, with their carried rounds (the first carried weapon
    // when none is).
    WeaponSet CarriedSet(const WeaponSet& picked) const;
    void OnWeaponEquipped(std::vector<std::shared_ptr<Weapon>> weapons);
    void OnCancel();
    void ShowGrid();
    void SetupCamera();
    void SelectPerk(int count);
    void GridFailed();
    void DoTutorialStuff();
    void LockCamera(bool locked);
    void ShowMain(bool shown);
    void CloseTo(bool openWeapons);
    void ShowTutorialBubble(const std::string& text);
    Routine GridCompleted();

    std::shared_ptr<TheHiveGrid> m_grid;
    std::shared_ptr<HiveHex> m_currentHex;
    int m_perksAvailable = 0;
    // The run the pending perks belong to.
    std::weak_ptr<TheHiveGrid> m_perksGrid;
    bool m_deployed = false;
    // What completing the run granted, waiting for the completion popup; for that run only.
    std::optional<ResolvedReward> m_paidReward;
    std::weak_ptr<TheHiveGrid> m_paidGrid;
};

// Builds the run screen with its popups into the main scene, the map scene (floor, fog, map
// camera, world-space canvas with the tile template) beside it, and registers the screen.
TheHiveCombatScreen* BuildTheHiveScreen(Transform* screens, UI& ui);

// The tutorial bubbles of the run screen's first runs, on the tutorial overlay: `EnterTheGrid`
// (weapon pick), `CombatPlanningEnemy`, `CombatPlanningGear` and `StartMainCampaign` (briefing),
// `HiveCompleted` (complete popup). Each points at the control it talks about.
void BuildHiveTutorials(Transform* overlay, Tutorial& tutorial);

} // namespace Grimward
