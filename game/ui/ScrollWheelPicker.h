#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Grimward {

// A paged picker over the active children of a scroll view's content: a release glides to the
// nearest page, a quick short swipe turns one page, and tapping an item jumps to its page.
// Page 0 is the leftmost (horizontal) or topmost (vertical) child.
class ScrollWheelPicker : public Behaviour,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    static constexpr float kGlideRate = 7.5f; // fraction of the distance per second of game time
    static constexpr float kGlideSnap = 0.5f; // units from the page at which the glide lands
    static constexpr int kStartingPage = 1;

    Event<int> onSelectionChanged;
    bool UseFastSwipe = true;
    float FastSwipeThreshold = 100; // content local units
    bool horizontal = false;

    // Rebuilds pages and positions and jumps to the starting page; runs whenever it is enabled.
    void Init();
    void SetPage(int id, bool immediate);
    int GetPage() const;
    GameObject* GetSelectedObject() const;
    int pageCount() const { return m_itemsCount; }
    int targetPage() const { return m_lerpTargetPage; }
    bool gliding() const { return m_lerp; }
    const std::vector<Vector3>& positions() const { return m_positions; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Bind();
    void OnScrollValueChanged(Vector2 position);
    void BeginDrag();
    void NextScreen();
    void PrevScreen();
    float AlongAxis(const Vector3& v) const { return horizontal ? v.x : v.y; }

    Ref<RectTransform> m_content;
    int m_itemsCount = 1;
    int m_startingPage = kStartingPage;
    std::vector<Vector3> m_positions;
    Ref<ScrollRect> m_scrollRect;
    int m_lerpTargetPage = 0;
    bool m_lerp = false;
    float m_fastSwipeStartTime = 0;
    float m_fastSwipeMaxDuration = 0.8f;
    bool _startDrag = true;
    Vector3 m_swipeStartPosition;
    int m_beginDragPage = 0;
    std::vector<Ref<GameObject>> m_items;
};

} // namespace Grimward
