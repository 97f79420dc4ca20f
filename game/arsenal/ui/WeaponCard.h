#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Graphic;
class Image;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponRequirement;

// The one widget through which every screen shows a weapon. Every element is optional: a template
// carries only what it needs and drawing skips the rest.
class WeaponCard : public Behaviour {
public:
    using Callback = std::function<void(WeaponCard*)>;

    static constexpr const char* kLockedError = "weapon locked";
    static constexpr const char* kPowerPrefix = "POWER ";

    Ref<Text> weaponName;
    int maxNameLength = 999;
    Ref<Text> description;
    Ref<Text> tags;
    Ref<Text> weaponType;
    Ref<Text> slot;
    Ref<Text> rarity;
    Ref<Image> rarityGlow;
    Ref<Text> range;
    Ref<Image> rangeIcon;
    Ref<Image> damageType;
    Ref<Text> shardType;
    Ref<Image> image;
    Color normalColor{1, 1, 1, 1};
    Color lockedColor{1, 1, 1, 1};
    Ref<Image> lockedIcon;
    Ref<Image> starsRank;
    Ref<Text> power;
    bool addPowerText = false;
    Color starColor{1, 1, 1, 1};
    Color starColorDisabled{1, 1, 1, 1};
    std::vector<Ref<Image>> stars;
    std::string levelPrefix;
    Ref<Text> level;
    Ref<Text> shards;
    Ref<Slider> shardsSlider;
    Ref<Image> shardsSliderFill;
    Color sliderColor{1, 1, 1, 1};
    Color sliderFullColor{1, 1, 1, 1};
    Ref<GameObject> unlockAvailableLabel;
    Ref<GameObject> notification;
    bool forceHideShards = false;
    Ref<Image> rarityPlate;
    Color commonColor{1, 1, 1, 1}, rareColor{1, 1, 1, 1}, epicColor{1, 1, 1, 1}, legendaryColor{1, 1, 1, 1};
    Ref<Graphic> selection;
    Ref<Graphic> disabled;
    Ref<Text> disabledText;
    Ref<Text> notificationText;
    Color reqColorA{1, 1, 1, 1};
    Color reqColorB{1, 1, 1, 1};

    bool cardDisabled = false;
    Callback onTapCallback;
    Color defaultSelectionColor{1, 1, 1, 1};

    // A card of a long list may start as its bare plate: this adds the elements when the card is
    // first needed (near the view, or asked for). States set until then are applied at building.
    std::function<void(WeaponCard&)> elementsBuilder;
    bool elementsBuilt() const { return !elementsBuilder; }
    void BuildElements();

    const std::shared_ptr<Weapon>& weapon() const { return m_weapon; }
    bool unlocked() const;
    bool unlockAvailable() const;

    void Init(std::shared_ptr<Weapon> weapon, Callback onTapWeaponCardCallback);
    void Init(ItemType shardsType, Callback onTap);
    void Init(const WeaponRequirement& requirement, Callback onTapWeaponCardCallback);
    void InitAsPlaceholder(int starsCount, WeaponTag damage, Callback callback);
    void InitAsPlaceholder(int starsCount, WeaponTag damage, ItemType shard, Callback callback);

    void UpdateVisuals();
    void UpdateSlider(int shardsAmount);
    void EnableCard();
    void DisableCard(const std::string& text);
    void SelectSlot();
    void SelectSlot(const Color& color);
    void DeselectSlot();
    bool selected() const;
    void SetNotification(bool state);
    // Kept for completeness of the widget; no screen calls them.
    void SetActiveByTag(WeaponTag tag);
    void AddCharacterLevelToWeaponLevel(int characterLevel);

    // The name rule shared with the encyclopaedia card: cut past the limit, then upper case.
    static std::string CutName(const std::string& name, int maxLength);
    // The range wording; empty for a tag that is not a range tag.
    static std::string RangeText(WeaponTag rangeTag);

protected:
    void Start() override;

private:
    void OnTap();
    void MakeButtonInteractable(bool state);

    std::shared_ptr<Weapon> m_weapon;
    Ref<Button> m_button;
    // What the state calls asked for, kept so that elements built later show it.
    bool m_selected = false;
    std::optional<Color> m_selectionTint;
    bool m_disabledShown = false;
    bool m_reasonShown = false;
    std::string m_reason;
    bool m_notificationShown = false;
};

// The same card as its bare plate (tap, tint, grid cell); its elements are built when the list
// first needs them (WeaponCard::BuildElements), so a long list opens without building every card.
WeaponCard* BuildWeaponCardShell(Transform* parent);

// The weapon card of the grids: a copy of the template every weapon list builds.
WeaponCard* BuildWeaponCard(Transform* parent);

} // namespace Grimward
