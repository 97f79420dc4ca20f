#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Scene;
class Sprite;
class Text;
class Toggle;
} // namespace engine

namespace Grimward {

class Enemy;
class Hero;
class RangedWeapon;
class WeaponCardProto;
class WeaponUpgradeWindow;

// The first meta shell: level buttons, three counters held in memory, weapon cards and result
// panels. Nothing of it is saved; every start gives the same purse.
class GrimwardGame : public Behaviour {
public:
    static constexpr int kEnergyPrice = 50; // crystals for one refill
    static constexpr int kEnergyRefill = 10;

    static inline GrimwardGame* ME = nullptr;

    Ref<GameObject> menu;
    std::vector<Ref<Button>> buttons;
    Ref<GameObject> MissionCompletedScreen, MissionFailedScreen;
    Ref<Text> energyLabel, creditsLabel, crystalsLabel;
    std::vector<Ref<RangedWeapon>> weapons;
    std::vector<Ref<RangedWeapon>> equippedWeapons;
    Ref<GameObject> BuyEnergyScreen;
    std::vector<Ref<WeaponCardProto>> weaponCards;
    int currentLevelId = 0;
    int crystals = 200;
    int energy = 10;
    Ref<Text> creditsCollectedLabel;

    int credits() const { return m_credits; }

    void StartLevel(int id);
    void LevelCompleted(int creditsCollected);
    void LevelFailed();
    void GoToMenu(bool win);
    void BuyEnergy();
    void EquipWeapon(int slotId, int weaponId);
    void EquipWeapon(int slotId, RangedWeapon* weapon);
    // Nothing is upgraded and nothing charged: the counters are only refreshed.
    void UpgradeWeapon(int id);
    void UpgradeWeapon(RangedWeapon* weapon);
    void HideAllWeapons();
    void UpdateVisuals();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int m_credits = 1000;
};

// A weapon card on a toggle: the first tap equips its weapon, a tap on the selected card opens
// the upgrade window first.
class WeaponCardProto : public Behaviour {
public:
    int slotID = 0;
    int weaponId = 0;
    Ref<GameObject> upgradeAvailable;
    Ref<Image> image;
    Ref<Text> weaponLevel;
    Ref<WeaponUpgradeWindow> UpgradeWindow;

    void OnTap(bool state);
    void ShowUpgradeWindow();
    void UpdateVisuals() {}
    bool selected() const { return m_selected; }
    RangedWeapon* weapon() const { return m_weapon.get(); }

protected:
    void Start() override;

private:
    Ref<RangedWeapon> m_weapon;
    bool m_selected = false;
};

class WeaponUpgradeWindow : public Behaviour {
public:
    Ref<Image> image;
    Ref<Text> weaponName, weaponDesription, upgradeCost, weaponStats;
    Ref<Button> upgradeButton;

    void Init(RangedWeapon* weapon, const std::shared_ptr<Sprite>& sprite);
    void Upgrade();
    void UpdateVisuals() {}
    RangedWeapon* weapon() const { return m_weapon.get(); }

private:
    Ref<RangedWeapon> m_weapon;
};

// The tutorial stub: its fields are never used, and the scene it loads is not shipped.
class GrimwardTutorial : public Behaviour {
public:
    Ref<Hero> hero;
    Ref<Enemy> enemy, enemy2;
    std::vector<Ref<RangedWeapon>> weapons;

    void LoadGame();
};

// Counters, five levels, three weapon cards, the upgrade window, the purchase and result panels,
// and a stand-in for the level that reports a win or a loss.
void BuildEarlyShellScene(Scene& scene);

} // namespace Grimward
