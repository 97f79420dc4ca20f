#include "game/ui/TutorialPopup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

TutorialPopup* TutorialPopup::Show(const std::string& message, std::function<void()> action) {
    Restore();
    if (rt) rt->raycastTarget = true;
    if (additionalText) additionalText->gameObject()->SetActive(true);
    if (label) label->text = message;
    if (button) {
        button->onClick.RemoveAll();
        // Every tap hides the bubble first, so a bubble without an action never locks the screen.
        button->onClick.Add([this, action = std::move(action)] {
            gameObject()->SetActive(false);
            if (action) action();
        });
    }
    gameObject()->SetActive(true);
    return this;
}

void TutorialPopup::Restore() {
    if (!m_moved) return;
    m_moved = false;
    if (plate) {
        plate->SetAnchors(m_plateAnchorMin, m_plateAnchorMax);
        plate->SetAnchoredPosition(m_platePosition);
        plate->SetSizeDelta(m_plateSize);
    }
    if (arrow) {
        arrow->SetAnchoredPosition(m_arrowPosition);
        arrow->transform()->SetLocalRotation(m_arrowRotation);
    }
}

void TutorialPopup::PointDownAt(const RectTransform& target) {
    auto* root = dynamic_cast<RectTransform*>(transform());
    if (!plate || !root) return;
    if (!m_moved) {
        m_moved = true;
        m_plateAnchorMin = plate->anchorMin();
        m_plateAnchorMax = plate->anchorMax();
        m_platePosition = plate->anchoredPosition();
        m_plateSize = plate->sizeDelta();
        if (arrow) {
            m_arrowPosition = arrow->anchoredPosition();
            m_arrowRotation = arrow->transform()->localRotation();
        }
    }
    // Narrow enough to stand between the last card and the screen's edge, two lines high.
    constexpr float kWidth = 170, kHeight = 120, kMargin = 15, kArrowRoom = 70;
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const Vector3& corner : target.GetWorldCorners()) {
        const Vector3 p = root->InverseTransformPoint(corner);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const Rect area = root->rect();
    float x = std::min(hi.x - kWidth / 2, area.xMax() - kMargin - kWidth / 2);
    x = std::max(x, lo.x + kWidth / 2);
    const float y = hi.y + kArrowRoom + kHeight / 2;
    // Held to the bottom right corner as START is, so a screen of another shape keeps it there.
    plate->SetAnchors(Vector2(1, 0), Vector2(1, 0));
    plate->SetSizeDelta(Vector2(kWidth, kHeight));
    plate->SetAnchoredPosition(Vector2(x - area.xMax(), y - area.y));
    if (arrow) {
        arrow->SetAnchoredPosition(Vector2(0, -(kHeight / 2 + 34)));
        arrow->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 0));
    }
}

void TutorialPopup::DoNotLockInput() {
    if (rt) rt->raycastTarget = false;
    if (additionalText) additionalText->gameObject()->SetActive(false);
}

} // namespace Grimward
