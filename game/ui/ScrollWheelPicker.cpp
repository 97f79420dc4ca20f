/*
 * Turns the active children of a scroll view's content into pages. Init collects them and measures
 * where the content sits for each page; SetPage then jumps there or sets a target that Update
 * glides to. Free scrolling reports the closest page through OnScrollValueChanged, and the end of
 * a drag picks the page to settle on. While m_lerp is set, scroll changes are not reported, since
 * SetPage has already announced the target.
 */
#include "game/ui/ScrollWheelPicker.h"
#include "game/ui/ScrollWheelPickerItem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

void ScrollWheelPicker::Awake() {
    Bind();
}

void ScrollWheelPicker::Bind() {
    // Both Awake and Init come through here; this test keeps the handler from being added twice.
    if (!m_scrollRect) {
        m_scrollRect = GetComponent<ScrollRect>();
        if (m_scrollRect) m_scrollRect->onValueChanged.Add(this, &ScrollWheelPicker::OnScrollValueChanged);
    }
    if (!m_content && m_scrollRect) m_content = m_scrollRect->content.get();
}

void ScrollWheelPicker::OnDestroy() {
    if (m_scrollRect) m_scrollRect->onValueChanged.Remove(this, &ScrollWheelPicker::OnScrollValueChanged);
}

void ScrollWheelPicker::OnEnable() {
    Init();
}

void ScrollWheelPicker::Init() {
    m_items.clear();
    m_itemsCount = 0;
    m_positions.clear();
    m_lerp = false;
    Bind();
    if (!m_content || !m_scrollRect) return;
    for (int i = 0; i < m_content->childCount(); ++i) {
        GameObject* child = m_content->GetChild(i)->gameObject();
        // Inactive children get no page, so ids run without gaps and match the index in m_items.
        if (!child->activeSelf()) continue;
        if (auto* item = child->GetComponent<ScrollWheelPickerItem>()) item->id = int(m_items.size());
        m_items.push_back(child);
    }
    m_itemsCount = int(m_items.size());
    m_positions.assign(size_t(m_itemsCount), Vector3());
    // Positions are measured by scrolling to each page in turn and reading the content back. A
    // vertical view starts from the bottom, so with three children the first reading goes to page
    // 2 and the last to page 0.
    for (int i = 0; i < m_itemsCount; ++i) {
        const float at = m_itemsCount > 1 ? float(i) / float(m_itemsCount - 1) : 0.0f;
        if (horizontal)
            m_scrollRect->SetHorizontalNormalizedPosition(at);
        else
            m_scrollRect->SetVerticalNormalizedPosition(at);
        m_positions[size_t(horizontal ? i : m_itemsCount - 1 - i)] = m_content->localPosition();
    }
    SetPage(m_startingPage, true);
}

void ScrollWheelPicker::SetPage(int id, bool immediate) {
    if (id < 0 || id >= m_itemsCount) return;
    // Raised before the content moves, and also when id is already the target; a handler that
    // calls GetPage still sees the old place.
    onSelectionChanged.Invoke(id);
    m_lerpTargetPage = id;
    if (immediate) {
        m_lerp = false;
        if (m_content) m_content->SetLocalPosition(m_positions[size_t(id)]);
    } else {
        m_lerp = true;
    }
}

int ScrollWheelPicker::GetPage() const {
    if (!m_content || m_positions.empty()) return 0;
    const Vector3 at = m_content->localPosition();
    int best = 0;
    float bestDistance = Vector3::Distance(at, m_positions[0]);
    for (int i = 1; i < int(m_positions.size()); ++i) {
        const float d = Vector3::Distance(at, m_positions[size_t(i)]);
        if (d <= bestDistance) { // the later page wins a tie
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

GameObject* ScrollWheelPicker::GetSelectedObject() const {
    const int page = GetPage();
    return page < int(m_items.size()) ? m_items[size_t(page)].get() : nullptr;
}

void ScrollWheelPicker::Update() {
    if (!m_lerp || !m_content || m_lerpTargetPage >= int(m_positions.size())) return;
    const Vector3 target = m_positions[size_t(m_lerpTargetPage)];
    const float t = std::min(kGlideRate * Time::deltaTime, 1.0f);
    m_content->SetLocalPosition(Vector3::Lerp(m_content->localPosition(), target, t));
    // Each step covers a fraction of the remaining distance and would only creep closer, so the
    // last bit is closed at once.
    if (Vector3::Distance(m_content->localPosition(), target) < kGlideSnap) {
        m_lerp = false;
        m_content->SetLocalPosition(target);
    }
}

void ScrollWheelPicker::OnScrollValueChanged(Vector2) {
    if (m_lerp || m_positions.empty()) return;
    const int closest = GetPage();
    // The target page doubles as the last page reported, so staying near the same page raises
    // nothing.
    if (closest != m_lerpTargetPage) {
        onSelectionChanged.Invoke(closest);
        m_lerpTargetPage = closest;
    }
}

void ScrollWheelPicker::BeginDrag() {
    _startDrag = false;
    if (m_content) m_swipeStartPosition = m_content->localPosition();
    m_fastSwipeStartTime = Time::time;
    m_beginDragPage = GetPage();
}

void ScrollWheelPicker::OnBeginDrag(PointerEventData&) {
    BeginDrag();
}

void ScrollWheelPicker::OnDrag(PointerEventData&) {
    // Records the start for a drag that arrives without a begin event after an earlier one ended.
    if (_startDrag) BeginDrag();
    m_lerp = false;
}

void ScrollWheelPicker::OnEndDrag(PointerEventData&) {
    _startDrag = true;
    if (!m_content) return;
    const float offset = AlongAxis(m_swipeStartPosition) - AlongAxis(m_content->localPosition());
    const bool fast = Time::time - m_fastSwipeStartTime < m_fastSwipeMaxDuration;
    if (UseFastSwipe && fast && std::abs(offset) > FastSwipeThreshold) {
        // Content dragged left from x 0 to -120 gives offset 120 and step 1; in a vertical view,
        // content dragged up from y 0 to 120 gives -120 and also step 1.
        const int step = (offset > 0) == horizontal ? 1 : -1;
        SetPage(m_beginDragPage + step, false);
    } else {
        SetPage(GetPage(), false);
    }
}

// SetPage ignores a step past either end, so the pages do not wrap around.
void ScrollWheelPicker::NextScreen() {
    SetPage(m_beginDragPage + (horizontal ? 1 : -1), false);
}

void ScrollWheelPicker::PrevScreen() {
    SetPage(m_beginDragPage + (horizontal ? -1 : 1), false);
}

} // namespace Grimward
