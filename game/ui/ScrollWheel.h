#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Grimward {

class ScrollWheelItem;

enum class ScrollWheelState : int { Init = 0, Stationary = 1, Dragging = 2, Running = 3, Lerping = 4 };

// A vertical wheel of items on a scroll view: a fling coasts until slow, then the wheel glides to
// the nearest item, which becomes the selection. Position indices count from the bottom item
// (position 0); the first item of the array sits at the top.
class ScrollWheel : public Behaviour, public IDragHandler, public IEndDragHandler {
public:
    float velocityThreshold = 200; // content units per second
    ScrollWheelState state = ScrollWheelState::Init;

    void SetItems(const std::vector<Ref<ScrollWheelItem>>& items);
    const std::vector<Ref<ScrollWheelItem>>& items() const { return m_items; }
    void SetItemsCount(int count);
    int itemsCount() const { return m_itemsCount; }

    void ScrollToItem(int positionIndex, bool immediate);
    // An item that is not in the array is ignored.
    void ScrollToItem(ScrollWheelItem* item, bool immediate);
    // Array index of the item nearest to the scroll position (-1 with no positions).
    int GetSelectedItemIndex();
    GameObject* GetSelectedItem();
    // Carries the position index (0 = bottom item).
    Event<int>& onSelectionChanged() { return m_onSelectionChanged; }
    int FlipAxis(int id) const { return m_itemsCount - 1 - id; }
    const std::vector<float>& itemPositions() const { return m_itemPositions; }
    int targetItem() const { return m_targetItem; }

    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void BindItems();
    void RebuildPositions();
    int NearestPosition();
    void UpdateNearestItem();
    ScrollWheelItem* ItemAtPosition(int positionIndex) const;
    bool IsOn(int positionIndex);

    int m_itemsCount = 1;
    std::vector<Ref<ScrollWheelItem>> m_items;
    Event<int> m_onSelectionChanged;
    Ref<ScrollRect> m_scroll;
    std::vector<float> m_itemPositions;
    int m_targetItem = 0;
    float m_currentVelocity = 0;
    int m_nearestItem = -1;
};

} // namespace Grimward
