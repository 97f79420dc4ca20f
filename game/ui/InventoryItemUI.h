#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// The live counter of one inventory item: follows every inventory change with a short count, green
// while the amount rises. Energy shows against its cap and fills a bar.
class InventoryItemUI : public Behaviour {
public:
    static constexpr float kCountSeconds = 0.75f;
    static inline const Color kRisingColor{0.075f, 1, 0.188f, 1};

    ItemType type = ItemType::none;
    Ref<Button> button;
    Ref<Image> image;
    Ref<Text> title;
    Ref<Text> amount;
    Ref<Text> description;
    Ref<Slider> slider;
    Color InsufficientColor{1, 0, 0, 1};

    void Init(ItemType itemType);
    void UpdateVisuals();
    void ShowAmount(int value);
    void OnInventoryAmountChanged();
    void OnTap();

    int storedAmount() const { return m_itemAmount; }
    // The amount line for a value; cap is the energy cap, required -1 for none.
    static std::string AmountLine(ItemType type, int value, int cap, int required, const Color& insufficient);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CountRoutine(int from, int to);

    std::string m_amountSuffix;
    int m_requiredAmount = -1;
    int m_itemAmount = 0;
    Coroutine m_count;
};

} // namespace Grimward
