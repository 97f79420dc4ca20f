#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponWorkshop.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class DismantleScreen;
class MergeConfirmPopup;
class Weapon;
class WeaponCard;
class WeaponInArmory;
class WeaponsList;

// The workshop: choose a weapon above one star, then its materials as the rank rules demand, confirm
// and merge for one star more.
class MergeScreen : public ScreenBase, public INotifier {
public:
    static constexpr const char* kMax = "MAX";
    static constexpr const char* kNoModel = "cant find weapon";
    static constexpr float kViewportY = 0.3f, kViewportHeight = 0.7f;
    static constexpr const char* kDeployed = "Weapon is currently deployed in combat. Can not dismantle.";

    // A merge consumes its materials, so a weapon an unfinished run carries can never be one;
    // the weapon page's rank tab asks the same question.
    static bool CarriedByRun(const Weapon& weapon);

    Ref<WeaponsList> weaponList;
    Ref<WeaponCard> mainSelectedWeapon, secondWeaponCard, thirdWeaponCard, headerWeaponCard;
    Ref<GameObject> screenHeader;
    Ref<Transform> scene;
    Ref<GameObject> noSelectionScene;
    Ref<Text> noCraftable;
    Ref<ToggleGroup> toggleGroup;
    std::vector<Ref<Toggle>> filterToggles;
    Ref<MergeConfirmPopup> mergeConfirmPopup;
    Ref<DismantleScreen> dismantleScreen;
    Ref<GameObject> dismantleNotification;
    std::vector<std::shared_ptr<Weapon>> craftable;

    void Show();
    bool notify() const override;
    // What the badge shows, read from the arsenal alone.
    static bool HasCraftable();

    void OnWeaponSlotSelected(WeaponCard* selection);
    void ShowCraftConfirmationPopup();
    void SetFilterImpact(bool state);
    void SetFilterPuncture(bool state);
    void SetFilterSlash(bool state);
    void Dismantle();
    void Help();
    void Merge();

    WeaponCard* mainCard() const { return m_mainWeaponCardSelected.get(); }
    WeaponCard* firstMaterialCard() const { return m_secondCardSelected.get(); }
    WeaponCard* secondMaterialCard() const { return m_thirdCardSelected.get(); }
    WeaponInArmory* weaponScene() const { return m_weaponScene.get(); }
    const CraftRequirements& requirements() const { return m_requirements; }

    // The workshop order: below the star limit first, craftable first, more stars first, then type.
    static std::vector<WeaponCard*> WorkshopOrder(std::vector<WeaponCard*> cards,
                                                  const std::vector<std::shared_ptr<Weapon>>& craftable);

protected:
    void Init() override;
    void Dispose() override;
    void LateUpdate() override;

private:
    void SelectMain(WeaponCard* card);
    void SelectSecond(WeaponCard* card);
    void SelectThird(WeaponCard* card);
    void DeselectSecond();
    void DeselectThird();
    void DeselectEverything();
    void ShowRequirements();
    void UpdateCraftable();
    void Sort();
    void DisableMaxed();
    void ShowMainWeaponVisual(const std::shared_ptr<Weapon>& weapon);
    void DisposeMainWeaponVisual();
    // Keeps the model between the chosen weapon's card and the materials.
    void FrameModel();
    void SetFilter(WeaponTag tag, bool state);
    bool IsCraftable(const Weapon& weapon) const;

    Ref<WeaponCard> m_mainWeaponCardSelected, m_secondCardSelected, m_thirdCardSelected;
    Ref<WeaponInArmory> m_weaponScene;
    Vector2 m_framedFor; // the screen size the model was framed for
    CraftRequirements m_requirements;
};

class UI;

// The workshop under `screens`: the weapon and its materials over the stage, the filters and the
// grid; with its rank up confirmation and its dismantle screen.
MergeScreen* BuildMergeScreen(Transform* screens, UI& ui);

} // namespace Grimward
