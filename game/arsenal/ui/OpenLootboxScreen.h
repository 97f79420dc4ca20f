#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemsCollection.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>

namespace engine {
class Animator;
class Transform;
}

namespace Grimward {

class CameraController;
class ItemUI;
class ItemsListUI;
class Lootbox;
class LootboxItemUI;

// One opening: the crate, or the three weapons to pick from. The roll is kept here, so a Back to
// the screen reveals the same items without a second grant.
class OpenLootboxScreenSettings : public ScreenSettings {
public:
    std::shared_ptr<const Lootbox> crate;
    bool rolled = false;
    ItemsCollection roll;
};

// The crate-opening screen (UI.OpenLootbox): the crate model opens, then the roll is revealed one
// entry per tap, then as a list. The pick-one mode offers three weapons instead.
class OpenLootboxScreen : public ScreenBase {
public:
    static constexpr float kRevealDelay = 1.0f; // real seconds from Open to the first entry

    Ref<GameObject> scene;
    Ref<Transform> lootboxParent;
    Ref<Animator> animator;
    Ref<GameObject> openButton;
    Ref<GameObject> rewardSelection;
    std::array<Ref<ItemUI>, 3> rewardButtons;
    Ref<GameObject> selection;
    Ref<Text> weaponName, weaponTags, weaponSlotType, weaponDescription;
    Ref<GameObject> pickButton;
    Ref<CameraController> camController;
    Ref<GameObject> lootboxContent;
    Ref<LootboxItemUI> lootboxItem;
    Ref<ItemsListUI> itemsList;

    void Show(std::shared_ptr<const Lootbox> crate);
    void Show(const ItemsCollection& items);
    void Open();
    void Next();
    void Pick();
    void OnRewardSelected(int index);

    Animator* lootBoxAnimator() const { return m_lootBoxAnimator.get(); }
    GameObject* lootboxModel() const { return m_lootboxModel.get(); }
    const ItemsCollection& items() const { return m_items; }
    int count() const { return m_count; }
    bool completed() const { return m_completed; }
    bool pickMode() const { return !m_crate; }

protected:
    void Init() override;
    void Dispose() override;

private:
    Routine RevealRoutine();
    Routine ChoiceRoutine();
    void LoadModel();
    OpenLootboxScreenSettings* openSettings() const;

    std::shared_ptr<const Lootbox> m_crate;
    Ref<GameObject> m_lootboxModel;
    Ref<Animator> m_lootBoxAnimator;
    ItemsCollection m_items;
    int m_itemSelected = 0;
    int m_count = 0;
    bool m_completed = false;
};

class MainScreen;
class UI;

// The crate-opening screen under `screens` with its 3D set, the revealed entries and the reward choice.
OpenLootboxScreen* BuildOpenLootboxScreen(Transform* screens, UI& ui);

// The crate popup, the crate-opening screen with its 3D set, and the hub's four crate slots.
void BuildCrateScreens(Transform* screens, Transform* popups, UI& ui, MainScreen* hub);
// The hub's crate slots and the merge badge, which need neither screen built.
void BuildHubCrateSlots(MainScreen& hub);
// Crate slots open their crates through UI::OpenLootbox.
void ConnectCrateOpening();

} // namespace Grimward
