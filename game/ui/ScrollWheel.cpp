/*
 * Runs the wheel as a small state machine driven from Update. A drag sets Dragging; its end leads
 * to Running while the content still coasts, or straight to Lerping, which eases to the target
 * position and ends in Stationary. There Update does nothing until the state changes again.
 * Scrolling works in position indices and the item array in array indices, with FlipAxis
 * converting in both directions.
 */
#include "game/ui/ScrollWheel.h"
#include "game/ui/ScrollWheelItem.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Grimward {

namespace {
// Normalised distance at which the wheel counts as resting on a position.
constexpr float kArrived = 1e-4f;
} // namespace

void ScrollWheel::OnEnable() {
    m_scroll = GetComponent<ScrollRect>();
    // Init makes the next Update look for the nearest item again and glide to it if the wheel
    // rests between positions.
    state = ScrollWheelState::Init;
    BindItems();
    RebuildPositions();
}

void ScrollWheel::SetItems(const std::vector<Ref<ScrollWheelItem>>& items) {
    m_items = items;
    BindItems();
    m_itemsCount = int(m_items.size());
    RebuildPositions();
}

void ScrollWheel::SetItemsCount(int count) {
    m_itemsCount = std::max(0, count);
    RebuildPositions();
}

void ScrollWheel::BindItems() {
    for (auto& item : m_items)
        if (item) item->SetScrollWheel(this);
}

void ScrollWheel::RebuildPositions() {
    // Five items give 0, 0.25, 0.5, 0.75 and 1; a lone item gets 0, which also avoids a division
    // by zero.
    m_itemPositions.assign(size_t(m_itemsCount), 0.0f);
    for (int p = 0; p < m_itemsCount; ++p)
        m_itemPositions[size_t(p)] = m_itemsCount > 1 ? float(p) / float(m_itemsCount - 1) : 0.0f;
    // Indices beyond a shortened list are dropped; -1 means there is no earlier item to deselect.
    if (m_nearestItem >= m_itemsCount) m_nearestItem = -1;
    if (m_targetItem >= m_itemsCount) m_targetItem = 0;
}

ScrollWheelItem* ScrollWheel::ItemAtPosition(int positionIndex) const {
    const int i = FlipAxis(positionIndex);
    // The count may differ from the array size, so both ends are checked: position -1 would flip
    // to the count itself, which is a valid index when the array is longer.
    if (positionIndex < 0 || i < 0 || i >= int(m_items.size())) return nullptr;
    return m_items[size_t(i)].get();
}

int ScrollWheel::NearestPosition() {
    if (m_itemPositions.empty() || !m_scroll) return -1;
    const float at = m_scroll->verticalNormalizedPosition();
    int best = 0;
    for (int p = 1; p < int(m_itemPositions.size()); ++p)
        if (std::abs(m_itemPositions[size_t(p)] - at) < std::abs(m_itemPositions[size_t(best)] - at))
            best = p;
    return best;
}

bool ScrollWheel::IsOn(int positionIndex) {
    const float at = m_scroll->verticalNormalizedPosition();
    const float target = m_itemPositions[size_t(positionIndex)];
    return Mathf::Approximately(at, target) || std::abs(at - target) < kArrived;
}

// Update calls this in every state but Stationary, so listeners also hear of items passed during a
// drag or glide, not just of the final one.
void ScrollWheel::UpdateNearestItem() {
    const int nearest = NearestPosition();
    if (nearest < 0 || nearest == m_nearestItem) return;
    if (ScrollWheelItem* item = ItemAtPosition(nearest)) item->Select();
    if (m_nearestItem >= 0)
        if (ScrollWheelItem* old = ItemAtPosition(m_nearestItem)) old->Deselect();
    m_nearestItem = nearest;
    m_onSelectionChanged.Invoke(nearest);
}

void ScrollWheel::Update() {
    if (!m_scroll || m_itemPositions.empty() || state == ScrollWheelState::Stationary) return;
    UpdateNearestItem();
    switch (state) {
    case ScrollWheelState::Init:
        if (!IsOn(m_nearestItem)) {
            m_targetItem = m_nearestItem;
            state = ScrollWheelState::Lerping;
        }
        break;
    case ScrollWheelState::Running:
        if (std::abs(m_scroll->velocity().y) < velocityThreshold) {
            // The scroll view's own coasting has to end before the glide starts setting the
            // position.
            m_scroll->StopMovement();
            m_targetItem = m_nearestItem;
            state = ScrollWheelState::Lerping;
        }
        break;
    case ScrollWheelState::Lerping: {
        const float target = m_itemPositions[size_t(m_targetItem)];
        // Unscaled time keeps the glide going while game time is paused; the elasticity serves as
        // the smoothing time.
        const float at = Mathf::SmoothDamp(m_scroll->verticalNormalizedPosition(), target, m_currentVelocity,
                                           m_scroll->elasticity, Mathf::Infinity, Time::unscaledDeltaTime);
        m_scroll->SetVerticalNormalizedPosition(at);
        if (IsOn(m_targetItem)) state = ScrollWheelState::Stationary;
        break;
    }
    default:
        break;
    }
}

void ScrollWheel::ScrollToItem(int positionIndex, bool immediate) {
    if (positionIndex < 0 || positionIndex >= int(m_itemPositions.size())) return;
    if (immediate && m_scroll) {
        m_targetItem = positionIndex;
        m_scroll->StopMovement();
        m_scroll->SetVerticalNormalizedPosition(m_itemPositions[size_t(positionIndex)]);
    }
    m_targetItem = positionIndex;
    // This applies after an immediate jump too: the next Update then selects the item and raises
    // the event before settling, which Stationary would skip.
    state = ScrollWheelState::Lerping;
}

void ScrollWheel::ScrollToItem(ScrollWheelItem* item, bool immediate) {
    for (int i = 0; i < int(m_items.size()); ++i)
        if (m_items[size_t(i)].get() == item) {
            ScrollToItem(FlipAxis(i), immediate);
            return;
        }
}

int ScrollWheel::GetSelectedItemIndex() {
    const int nearest = NearestPosition();
    return nearest < 0 ? -1 : FlipAxis(nearest);
}

GameObject* ScrollWheel::GetSelectedItem() {
    const int i = GetSelectedItemIndex();
    if (i < 0 || i >= int(m_items.size()) || !m_items[size_t(i)]) return nullptr;
    return m_items[size_t(i)]->gameObject();
}

void ScrollWheel::OnDrag(PointerEventData&) {
    state = ScrollWheelState::Dragging;
}

void ScrollWheel::OnEndDrag(PointerEventData&) {
    if (!m_scroll) return;
    // Without any speed left there is no coasting to wait for, so Running is skipped.
    if (m_scroll->velocity().y == 0) {
        const int nearest = NearestPosition();
        if (nearest >= 0) m_targetItem = nearest;
        state = ScrollWheelState::Lerping;
    } else {
        state = ScrollWheelState::Running;
    }
}

} // namespace Grimward
