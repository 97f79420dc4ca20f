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

// What a weapon card draws with: its texts, icons, stars, bar and state overlays.
struct WeaponCardElements {
    Ref<Text> weaponName;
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
    Ref<Image> lockedIcon;
    Ref<Image> starsRank;
    Ref<Text> power;
    std::vector<Ref<Image>> stars;
    Ref<Text> level;
    Ref<Text> shards;
    Ref<Slider> shardsSlider;
    Ref<Image> shardsSliderFill;
    Ref<GameObject> unlockAvailableLabel;
    Ref<GameObject> notification;
    Ref<Image> rarityPlate;
    Ref<Graphic> selection;
    Ref<Graphic> disabled;
    Ref<Text> disabledText;
    Ref<Text> notificationText;
};

// How a card's template draws a weapon: name length, prefixes and colours.
struct WeaponCardLook {
    int maxNameLength = 999;
    Color normalColor{1, 1, 1, 1};
    Color lockedColor{1, 1, 1, 1};
    bool addPowerText = false;
    Color starColor{1, 1, 1, 1};
    Color starColorDisabled{1, 1, 1, 1};
    std::string levelPrefix;
    Color sliderColor{1, 1, 1, 1};
    Color sliderFullColor{1, 1, 1, 1};
    bool forceHideShards = false;
    Color commonColor{1, 1, 1, 1}, rareColor{1, 1, 1, 1}, epicColor{1, 1, 1, 1}, legendaryColor{1, 1, 1, 1};
    Color reqColorA{1, 1, 1, 1};
    Color reqColorB{1, 1, 1, 1};
};

// The one widget through which every screen shows a weapon. Every element is optional: a template
// carries only what it needs and drawing skips the rest. A card of a long list has no elements of
// its own: while in view it draws on one of the list's views (full cards the list re-binds as the
// scroll moves), whose elements and button it then uses as its own.
class WeaponCard : public Behaviour, public WeaponCardElements, public WeaponCardLook {
public:
    using Callback = std::function<void(WeaponCard*)>;

    static constexpr const char* kLockedError = "weapon locked";
    static constexpr const char* kPowerPrefix = "POWER ";

    bool cardDisabled = false;
    Callback onTapCallback;
    Color defaultSelectionColor{1, 1, 1, 1};

    // A bare card (of a long list) gets its elements through this when first needed (in view, or
    // asked for); states set until then are applied then.
    std::function<void(WeaponCard&)> elementsBuilder;
    bool elementsBuilt() const { return !elementsBuilder; }
    void BuildElements();
    // Draws this card, its weapon and states, on a view: a full card whose elements and button
    // this one uses from now on. LeaveView lets it go; the states stay with this card.
    void DrawOn(WeaponCard& view);
    void LeaveView();
    WeaponCard* view() const { return m_view.get(); }
    Button* button() const { return m_button.get(); }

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
    void HookButton();
    void MakeButtonInteractable(bool state);
    // Shows the kept states on the elements and draws the weapon.
    void ApplyStates();

    std::shared_ptr<Weapon> m_weapon;
    Ref<Button> m_button;
    Ref<WeaponCard> m_view;
    bool m_interactable = true;
    // What the state calls asked for, kept so that elements built later show it.
    bool m_selected = false;
    std::optional<Color> m_selectionTint;
    bool m_disabledShown = false;
    bool m_reasonShown = false;
    std::string m_reason;
    bool m_notificationShown = false;
};

// The weapon card of the grids: a copy of the template every weapon list builds.
WeaponCard* BuildWeaponCard(Transform* parent);

} // namespace Grimward
