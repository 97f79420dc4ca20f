/*
 * Declares the pre-battle weapon choice in three levels that work together. A screen holds three
 * collections, a collection holds the tiles it lists, and a tile shares ownership of one weapon
 * and keeps a link back to its collection. A choice goes upward, from a tile to OnSlotSelected on
 * its collection, and is read there through selectedWeapon. Filters and the lists of used weapons
 * go the other way, from screen to collection to tile.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Level;
class Weapon;
class WeaponSelectionSlotCollection;

// One weapon tile of the pre-battle selection.
class WeaponSelectionSlot : public Behaviour {
public:
    static constexpr float kFlashStep = 0.09f;

    Ref<Image> image;
    Ref<Text> powerLabel;
    Ref<GameObject> selection;
    Ref<CanvasGroup> selectionFlash;
    // The four tints all start as white, so locked and normal tiles look alike until the colours
    // are set.
    Color normalColor{1, 1, 1, 1}, lockedColor{1, 1, 1, 1};
    Color normalTextColor{1, 1, 1, 1}, lockedTextColor{1, 1, 1, 1};
    bool requirementsMet = true;

    // Hands out a reference to the member. Copy the shared_ptr if the weapon has to outlive the
    // tile or a later reassignment.
    const std::shared_ptr<Weapon>& weapon() const { return m_weapon; }
    void FirstInit(std::shared_ptr<Weapon> weapon, WeaponSelectionSlotCollection* owner);
    // The tags come as a plain pointer and ownership stays with the caller, so the vector must
    // live at least as long as the call.
    void Init(const std::vector<WeaponTag>* requiredTags);
    void HideIfAlreadyUsed(const std::vector<std::shared_ptr<Weapon>>& usedWeapons);
    void SetFilter(WeaponTag filter);
    void ResetFilter();
    void Select();
    void Deselect();
    void OnTap();

private:
    void Tint(bool normal);
    Routine Flash();

    std::shared_ptr<Weapon> m_weapon;
    Ref<WeaponSelectionSlotCollection> m_owner;
};

// The tiles of one slot type; the first selectable one is chosen for the player.
class WeaponSelectionSlotCollection : public Behaviour {
public:
    using SlotFactory = std::function<WeaponSelectionSlot*(Transform* parent)>;

    // Each new collection starts with the same tag, so whoever creates several has to give each
    // its own.
    WeaponTag tag = WeaponTag::Sidearm;
    Ref<WeaponSelectionSlot> slotTemplate;
    SlotFactory slotFactory;
    std::vector<Ref<WeaponSelectionSlot>> slots;

    // An empty pointer until a tile has been chosen, so test it before use.
    const std::shared_ptr<Weapon>& selectedWeapon() const { return m_selectedWeapon; }
    void Init(const std::vector<WeaponTag>* requiredTags);
    void DisableUsedWeapons(const std::vector<std::shared_ptr<Weapon>>& weapons);
    void SetFilter(WeaponTag filter);
    void ResetFilter();
    void OnSlotSelected(WeaponSelectionSlot* slot);

private:
    void RebuildTiles();
    void Sort();
    void SelectNone();
    void SelectFirst();

    std::shared_ptr<Weapon> m_selectedWeapon;
};

// The pre-battle weapon selection of a mission: three tile collections, class filters, start.
class WeaponSelectionScrn : public ScreenBase {
public:
    using WeaponsCallback = std::function<void(std::vector<std::shared_ptr<Weapon>>)>;
    using ButtonFactory = std::function<Button*(Transform* parent)>;

    static constexpr int kFirstFilterTag = 3;
    static constexpr const char* kNoWeaponMessage = "Error, no weapon selected";

    Ref<WeaponSelectionSlotCollection> firstCollection, secondCollection, thirdCollection;
    Ref<Button> tagButton;
    ButtonFactory tagButtonFactory; // a copy of the tag button under a parent
    Ref<Text> filterButtonLabel;
    bool initialized = false;

    // Passing nullptr as the second argument picks the callback overload, while bare braces are
    // ambiguous between the list and the callback.
    void Show(std::shared_ptr<Level> level);
    void Show(std::shared_ptr<Level> level, std::vector<std::shared_ptr<Weapon>> disabledWeapons);
    void Show(std::shared_ptr<Level> level, std::vector<std::shared_ptr<Weapon>> disabledWeapons,
              WeaponsCallback selectedWeaponsCallback);
    void Show(std::shared_ptr<Level> level, WeaponsCallback selectedWeaponsCallback);

    void SetFilter(WeaponTag tag);
    void ResetFilter();
    void StartBattle();
    const std::vector<Ref<Button>>& tagButtons() const { return m_tagButtons; }

protected:
    // This hook takes no arguments, so what it needs from Show has to be in members such as
    // m_level beforehand.
    void Init() override;

private:
    std::vector<WeaponSelectionSlotCollection*> Collections() const;

    std::shared_ptr<Level> m_level;
    std::vector<Ref<Button>> m_tagButtons;
};

class UI;

// The pre-battle selection under `screens`: the filter bar and a lane of tiles per weapon kind.
WeaponSelectionScrn* BuildWeaponSelectionScrn(Transform* screens, UI& ui);

} // namespace Grimward
