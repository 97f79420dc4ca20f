#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class ScrollRect;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Mod;
class Weapon;
class WeaponPartUpgradeable;
struct WeaponStats;

// The figures panel every tab of the weapon page shares: current values and, in colour, how the
// next level, part level, star or a mod about to be fitted would change them.
class WeaponStatsPanelUI : public Behaviour {
public:
    static constexpr const char* kTitleNextLevel = "STATS CURRENT <color=lime>> NEXT LEVEL</color>";
    static constexpr const char* kTitleAfterMod = "STATS <color=lime>> AFTER MOD EQUIP</color>";
    static constexpr const char* kTitle = "STATS";

    Ref<Text> Title, PowerValue, PowerDelta, Stats1values, Stats1newValues, Stats2values, Stats2newValues,
        Stats3values, Stats3newValues, Stats4newValues, deltaDescription;

    Ref<GameObject> detailedStatsPopup;
    Ref<ScrollRect> statsScrollRect;
    Ref<Text> weaponName, tags, description, impact, puncture, slash, melee, armorPierce, range, preceision,
        stability, fireRate, critChance, critDamage, stoppingPower, ammo;

    bool showRarityDelta = false;
    bool showLevelDelta = false;

    void Init(std::shared_ptr<Weapon> weapon);
    void ShowNextLevelDelta(bool state);
    void ShowNextRarityDelta(bool state);
    void PartSelected(std::shared_ptr<WeaponPartUpgradeable> part);
    void UpdateStats();
    void EnterModScreen();
    void ExitModScreen();
    void InventoryModSelected(std::shared_ptr<Mod> mod);
    void InventoryModDeselected();
    void UpdateWithModStatsDelta();
    void ShowDetailsPopup();

    const std::shared_ptr<WeaponPartUpgradeable>& selectedPart() const { return m_selectedPart; }

    // One comparison line: "<color=lime>+d</color>\n", "<color=red>d</color>\n", or "\n" when the change
    // is below 0.01 or the figure reads the same; d is the move of the figure as written.
    static std::string DeltaEntry(float oldValue, float newValue, int decimals, const char* suffix = "");
    // The value columns of a set of figures, as the panel writes them.
    static std::string Stats1(const WeaponStats& s);
    static std::string Stats2(const WeaponStats& s);
    static std::string Stats3(const WeaponStats& s);

private:
    void CompareWith(const WeaponStats& next);
    void ClearComparison();

    std::shared_ptr<Weapon> m_weapon;
    std::shared_ptr<WeaponPartUpgradeable> m_selectedPart;
    std::shared_ptr<Mod> m_inventoryMod;
    bool m_modScreen = false;
};

namespace UIKit {
struct Place;
} // namespace UIKit

// The weapon page's stats panel: power and the figures with their deltas.
WeaponStatsPanelUI* BuildWeaponStatsPanelUI(Transform* parent, const UIKit::Place& p);

// The detailed stats popup the panel's DETAILS opens, under `parent`.
void BuildDetailedStatsPopup(Transform* parent, WeaponStatsPanelUI* stats);

} // namespace Grimward
