#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Camera;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemsListUI;
class Level;
class UI;
class WeaponCard;
class WeaponsList;
class ZVTimerUI;

// The Vivadovi screen (UI.Vivadovi): time to the reset, the tier, the gate with its reward and start,
// a completed state after nine gates, and a popup in which a used weapon is restored for crystals.
class NoRestScreen : public ScreenBase {
public:
    static constexpr const char* kPerksMessage = "Perks is not available now.";
    static constexpr const char* kNothingToRestore = "No weapon to restore";
    static constexpr const char* kSelectToRestore = "Select weapon to restore";

    Ref<ZVTimerUI> timer;
    Ref<Text> tier;
    Ref<Text> title;
    Ref<Text> description;
    Ref<ItemsListUI> rewardsList;
    Ref<Button> startButton;
    Ref<Camera> defaultCamera;
    Ref<Camera> completedCamera;
    Ref<GameObject> mainContent;
    Ref<WeaponsList> weaponList;
    // The restore popup around weaponList (shown and hidden with it).
    Ref<GameObject> weaponsPopup;
    // The gate set, shown while the screen is; the caption above the reward list.
    Ref<GameObject> gateScene;
    Ref<GameObject> rewardCaption;

    void Show();
    void StartMission();
    void ShowPerks();
    void ShowWeaponsPopup();
    void OnWeaponSlotSelected(WeaponCard* card);
    void RestoreWeapon();
    void CloseWeaponsPopup();

    const std::shared_ptr<Level>& level() const { return m_level; }
    WeaponCard* selectedSlot() const { return m_selectedSlot.get(); }

protected:
    void Init() override;
    void Dispose() override;

private:
    std::shared_ptr<Level> m_level;
    Ref<WeaponCard> m_selectedSlot;
};

// Builds the screen, its gate scene with the two cameras, and registers it as UI.Vivadovi.
NoRestScreen* BuildNoRestScreen(Transform* screens, UI& ui);

} // namespace Grimward
