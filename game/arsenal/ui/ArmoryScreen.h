#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class ScrollRect;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class ArmoryScreenFilterToggle;
class ArmoryWikiScreen;
class RectTransformFitter;
class Weapon;
class WeaponCard;
class WeaponsList;

// Every owned weapon as a card, with class filters, the collection's rating and power, and the
// switch to the encyclopaedia.
class ArmoryScreen : public ScreenBase, public INotifier {
public:
    static constexpr int kToggles = 6;

    Ref<WeaponCard> weaponCard;
    Ref<WeaponsList> allList;
    Ref<ScrollRect> weaponsScrollRect;
    Ref<Text> collectionRating, totalPower;
    Ref<ArmoryWikiScreen> wiki;
    Ref<Toggle> weaponsToggle;
    Ref<RectTransformFitter> fitter;
    Ref<GameObject> SideMenu;
    std::array<Ref<ArmoryScreenFilterToggle>, kToggles> toggles;

    void Show();
    bool notify() const override { return false; }

    void SetFilter(int id);
    void SetFilter(const std::vector<WeaponTag>& tags);
    void ResetFilter();
    void SwitchWiki();
    void TurnOnArmory(bool state);
    void TurnOnWiki(bool state);
    void OnWeaponCardSelect(WeaponCard* card);

    bool wikiOpened() const { return m_wikiOpened; }
    // The tags of a filter id; none for 0 and for an unknown id.
    static std::vector<WeaponTag> FilterTags(int id);
    static std::vector<WeaponCard*> ArmoryOrder(std::vector<WeaponCard*> cards);
    static std::string CollectionRatingText(float rating);

protected:
    void Init() override;
    void SaveState() override;
    void Dispose() override;

private:
    void InitWeaponCards();
    void EnableToggle(const std::vector<WeaponTag>& tags);

    bool m_wikiOpened = false;
};

class UI;

// The armory under `screens`: collection figures, class filters, the card grid and the encyclopaedia.
ArmoryScreen* BuildArmoryScreen(Transform* screens, UI& ui);

// Builds the arsenal's screens into the main scene: armory with its encyclopaedia, loadout, slot
// selection, pre-battle selection and loadout planning, and registers them with the UI.
void BuildArsenalScreens(Transform* screens, UI& ui);

} // namespace Grimward
