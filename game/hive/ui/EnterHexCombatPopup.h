#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Grimward {

class Level;
class Species;
class Weapon;
class WeaponCard;

// The briefing of a battle room: the carried weapons with their rounds, the room's enemies, the
// recommended power and the counter-weapon badges; one weapon is taken into the battle.
class EnterHexCombatPopup : public PopupBase {
public:
    using WeaponSelected = std::function<void(std::shared_ptr<Weapon>, int)>;
    using SpeciesFactory = std::function<GameObject*(Transform*, const std::shared_ptr<Species>&)>;
    static constexpr const char* kNoWeapon = "No weapon selected.";
    static constexpr const char* kNoAmmo = "No ammo.";
    static constexpr const char* kDeployHint = "Tap DEPLOY to start the battle.";

    std::vector<Ref<WeaponCard>> weaponSlot;
    std::vector<Ref<Text>> ammoLabel;
    std::vector<Ref<Slider>> ammoSlider;
    std::vector<Ref<GameObject>> bestWeaponLabel;
    // Hidden template of an enemy panel; the factory builds a filled copy under its parent.
    Ref<GameObject> speciesTemplate;
    SpeciesFactory speciesFactory;
    Ref<Text> recommendedPower;
    Ref<Text> weaponPower;
    Ref<GameObject> noSelection;
    Ref<GameObject> selectionPanel;
    Ref<Button> deployButton;
    Ref<GameObject> warningGlow;
    Ref<WeaponCard> selectedWeaponInfo;
    Ref<Text> selectedWeaponAmmo;

    void Init(std::shared_ptr<Level> level, std::vector<std::shared_ptr<Weapon>> weapons,
              std::vector<int> ammo, WeaponSelected onWeaponSelected, std::function<void()> onCancel);
    void ConfirmSelection();
    void Cancel();
    void ShowTutorial1();
    void ShowTutorial2();
    void Dispose() override;

    // "<color=red>n</color>" below 60 % of a clip, yellow up to a clip, plain above.
    static std::string ColoredAmmo(int rounds, float clip);
    WeaponCard* selectedCard() const { return m_selectedCard.get(); }
    int recommendedDPS() const { return m_recommendedDPS; }
    const std::vector<Ref<GameObject>>& enemyPanels() const { return m_content; }

private:
    void CardSelected(WeaponCard* card);
    int SlotOf(const WeaponCard* card) const;
    void RemoveEnemyPanels();
    void MarkBestWeapons(const Level& level);
    void ShowGearBubble(const std::string& main, const std::string& action);
    void PointGearAt(WeaponTag weaponType);
    Routine WaitForSelection();

    std::vector<Ref<GameObject>> m_content;
    Ref<WeaponCard> m_selectedCard;
    WeaponSelected m_onWeaponSelected;
    std::function<void()> m_onCancel;
    int m_recommendedDPS = 0;
    std::vector<std::shared_ptr<Weapon>> m_weapons;
    std::vector<int> m_ammo;
};

} // namespace Grimward
