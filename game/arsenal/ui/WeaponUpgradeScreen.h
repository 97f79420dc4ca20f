#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class ItemsListUI;
class ModEquipmentUI;
class Weapon;
class WeaponCard;
class WeaponInArmory;
class WeaponLevelManagerUI;
class WeaponPartManagerUI;
class WeaponPartUpgradeable;
class WeaponRankManagerUI;
class WeaponStatsPanelUI;
class WeaponUpgradeCompletePopup;

// The page of one owned weapon: its 3D model over a backdrop, its card, the shared stats panel and
// the level, parts, rank and mods tabs. Rebuilt from its settings every time it becomes current.
class WeaponUpgradeScreen : public ScreenBase {
public:
    static constexpr const char* kDeprecated = "This method is deprecated and will be removed";
    static constexpr float kUnlockFadeSeconds = 4.0f;
    static constexpr float kPresentLockedSeconds = 2.5f, kPresentUnlockedSeconds = 2.0f;
    static constexpr int kDeveloperShards = 50;
    static inline const Vector3 kCameraPullBack{0.08f, 0.12f, -1.1f};

    Ref<Transform> Scene;
    Ref<GameObject> LockedScene, UnlockedScene;
    Ref<Button> unlockButton;
    Ref<Text> lockedText;
    Ref<WeaponCard> weaponInfo;
    Ref<WeaponStatsPanelUI> statsInfoPanel;
    Ref<ModEquipmentUI> modManager;
    Ref<ToggleGroup> pagesToggleGroup;
    Ref<Toggle> levelToggle, partPageToggle;
    // Every tab toggle of the group, switched off when the page is left.
    std::vector<Ref<Toggle>> tabToggles;
    Ref<WeaponLevelManagerUI> weaponLevelManager;
    Ref<WeaponPartManagerUI> weaponPartsManager;
    Ref<WeaponRankManagerUI> weaponRankManager;
    Ref<GameObject> upgradePartsAvailable;
    Ref<GameObject> AddShardsButton;
    Ref<WeaponUpgradeCompletePopup> upgradeComplete;
    Ref<ItemsListUI> upgradeCost;
    Ref<Button> unlockNext;
    // The screen's middle, between the columns: the model is framed inside it.
    Ref<RectTransform> modelArea;

    void Show(std::shared_ptr<Weapon> weapon);
    void Show(std::shared_ptr<Weapon> weapon, std::shared_ptr<WeaponPartUpgradeable> part);
    void ShowTutorial(std::shared_ptr<Weapon> weapon, int tutorialID);
    void Show(std::vector<std::shared_ptr<Weapon>> weapons);

    const std::shared_ptr<Weapon>& currentWeapon() const { return m_weapon; }
    WeaponInArmory* weaponScene() const { return m_weaponScene.get(); }

    void UpdateVisuals();
    void ShowPart(const std::shared_ptr<WeaponPartUpgradeable>& part);
    void ShowUpgradeComplete();

    // Scene handlers.
    void Unlock();
    void FindShards();
    void HelpDamageType();
    void HelpLevel();
    void HelpPower();
    void hack_keep_playing_to_unclock();
    void AddShards();
    void UnlockNext();
    void UpgradeStars();
    void UpgradeTier();
    void SetUpgradeButtonVisibility(bool) {}
    void SetUpgradeTierButtonState() {}
    void SetEquipButtonState() {}
    void Equip() {}

    static std::string DamageTypeHelp(WeaponTag damageType);

protected:
    void Init() override;
    void Dispose() override;
    void LateUpdate() override;

private:
    void SetUpWeapon();
    void LoadModel(const Weapon& weapon, bool unlockedLook);
    void DestroyModel();
    // Moves the camera (back and aside, never nearer than the page's own framing) until the model at
    // rest stands inside `modelArea`; again when the screen changes size.
    void FrameModel();
    void SetBackdrop(bool unlocked);
    Routine Present();

    std::shared_ptr<Weapon> m_weapon;
    Ref<WeaponInArmory> m_weaponScene;
    Vector2 m_framedFor;
    std::vector<std::shared_ptr<Weapon>> m_weapons;
    int m_unlockCounter = -1;
    Coroutine m_presentation;
};

class UI;

// The weapon page under `screens`: card, stats, the model's stage and the four tabs with their popups.
WeaponUpgradeScreen* BuildWeaponUpgradeScreen(Transform* screens, UI& ui);

// Builds the weapon page with its tabs and popups, the weapon info popup, the unlocked-weapon
// screen, the workshop with its dismantle screen and the skill tree into the main scene, and
// registers them with the UI.
void BuildWeaponPageScreens(Transform* screens, UI& ui);

} // namespace Grimward
