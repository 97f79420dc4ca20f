#pragma once
#include "game/Prelude.h"
#include "game/arsenal/LootboxSlot.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace engine {
class Transform;
} // namespace engine

namespace Grimward {

class ButtonReaction;
class ItemUI;

// One of the four crate slots on the hub; refreshes every real second while shown.
class LootboxSlotUI : public Behaviour {
public:
    int slotID = 0;
    Ref<Image> shadow, bg, lootbox, durationBG, timeLeftBG, readyToOpenGlow;
    Ref<Text> slotEmpty, tapToUnlock, unlockingDuration, timeLeft, readyToOpen;
    Ref<GameObject> openButton;
    Ref<ItemUI> forceUnlockCost;
    Color emptyColor, defaultColor, unlockingColor, unlockedColor;
    Ref<ButtonReaction> flash;

    void OnTap();
    void Refresh();

    LootboxSlot* slot() const { return m_slot; }
    LootboxSlotStatus status() const { return m_status; }
    // "3h": the whole hours of a waiting crate's unlock time.
    static std::string HoursText(TimeSpan span);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RefreshRoutine();
    void BindSlot();

    LootboxSlot* m_slot = nullptr;
    std::shared_ptr<const Lootbox> m_lootbox;
    LootboxSlotStatus m_status = LootboxSlotStatus::Empty;
    Coroutine m_routine;
};

class MainScreen;

// Crate slot `id` of the hub's row, at `x`.
LootboxSlotUI* BuildLootboxSlotUI(Transform* row, int id, float x);

// The hub's row of crate slots, shown while a slot holds a crate.
void BuildHubLootboxSlots(MainScreen& hub);

} // namespace Grimward
