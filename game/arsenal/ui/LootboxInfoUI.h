#pragma once
#include "game/Prelude.h"
#include "game/arsenal/LootboxSlot.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace engine {
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class LootboxPackage;

// The crate popup (UI.LootboxInfo): contents, unlock timer and one action, for a profile slot or a
// crate sold in the store.
class LootboxInfoUI : public PopupBase {
public:
    static constexpr const char* kStartUnlock = "START UNLOCK";
    static constexpr const char* kOpenNow = "OPEN NOW";

    Ref<Text> lootboxTitle, lootboxSubtitle, timer, buttonText, content1, values1, content2, values2;
    Ref<Image> lootboxImage;
    Ref<GameObject> timerPanel, anotherUnlockPanel, loadingAnimation;
    Ref<ItemUI> forceOpenCost;
    Ref<ItemUI> creditsValue;

    void Init(LootboxSlot* slot);
    void Init(std::shared_ptr<LootboxPackage> package);
    void OnTap();
    void Dispose() override;

    const std::shared_ptr<const Lootbox>& lootbox() const { return m_lootbox; }
    LootboxSlotStatus status() const { return m_status; }

    // The credits range text of an act: one short number, or "min-max".
    static std::string CreditsText(const Lootbox& crate, int act);

protected:
    void OnDisable() override;

private:
    void UpdateLootboxInfo();
    void UpdateSlotInfo();
    void SlotAction();
    void Hide();
    Routine RefreshRoutine();

    LootboxSlot* m_slot = nullptr;
    std::shared_ptr<const Lootbox> m_lootbox;
    LootboxSlotStatus m_status = LootboxSlotStatus::Empty;
    std::function<void()> m_onTapAction;
    Coroutine m_refresh;
};

class UI;

// The crate popup under `popups`: contents, unlock time and the action with its price.
LootboxInfoUI* BuildLootboxInfoUI(Transform* popups, UI& ui);

} // namespace Grimward
