/*
 * Shows a tutorial bubble and can stand its plate beside a control. Show puts back the built
 * layout, sets the text and tap action and switches the object on; PointAt then saves that layout
 * and lets Place choose a spot. Since Show restores both layout and input lock, PointAt and
 * DoNotLockInput belong after it. While the bubble is moved, LateUpdate runs Place again when the
 * screen size differs from the one last placed for.
 */
#include "game/ui/TutorialPopup.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Grimward {

TutorialPopup* TutorialPopup::Show(const std::string& message, std::function<void()> action) {
    Restore();
    if (rt) rt->raycastTarget = true;
    if (additionalText) additionalText->gameObject()->SetActive(true);
    if (label) label->text = message;
    if (button) {
        // Drops the listener of the previous Show, or one tap would run the old action as well as
        // the new.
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

// Without a saved layout there is nothing to write back. Clearing the flag also stops LateUpdate
// from following the old target.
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
        arrow->SetSizeDelta(m_arrowSize);
        arrow->transform()->SetLocalRotation(m_arrowRotation);
    }
}

void TutorialPopup::PointAt(const RectTransform& target, std::vector<Ref<RectTransform>> keepClear) {
    if (!plate || !dynamic_cast<RectTransform*>(transform())) return;
    // Saved on the first move only: a second PointAt with no Show between would take the moved
    // layout for the built one.
    if (!m_moved) {
        m_moved = true;
        m_plateAnchorMin = plate->anchorMin();
        m_plateAnchorMax = plate->anchorMax();
        m_platePosition = plate->anchoredPosition();
        m_plateSize = plate->sizeDelta();
        if (arrow) {
            m_arrowPosition = arrow->anchoredPosition();
            m_arrowSize = arrow->sizeDelta();
            m_arrowRotation = arrow->transform()->localRotation();
        }
    }
    m_target = const_cast<RectTransform*>(&target);
    m_keepClear = std::move(keepClear);
    Place();
}

void TutorialPopup::LateUpdate() {
    // A window of another size lays the screen out again: the bubble follows its target.
    if (m_moved && m_placedFor != Vector2(float(Screen::width), float(Screen::height))) Place();
}

void TutorialPopup::Place() {
    auto* root = dynamic_cast<RectTransform*>(transform());
    if (!m_target || !plate || !root) return;
    m_placedFor = Vector2(float(Screen::width), float(Screen::height));
    // Applies pending layout first, so the corners read below are current.
    Canvas::ForceUpdateCanvases();
    auto local = [root](const RectTransform& rt) {
        // The bounds start inside out, so the first corner replaces them all.
        Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
        for (const Vector3& corner : rt.GetWorldCorners()) {
            const Vector3 p = root->InverseTransformPoint(corner);
            lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    };
    const Rect area = root->rect();
    const Rect target = local(*m_target);
    std::vector<Rect> clear;
    for (const auto& rt : m_keepClear)
        if (rt && rt->gameObject()->activeInHierarchy()) clear.push_back(local(*rt));
    constexpr float kGap = 6;
    auto fits = [&](const Rect& r) {
        // Edges may touch the gap but not enter it: with a kept rectangle ending at x 200, a plate
        // level with it is refused at 205 and accepted at 206.
        if (r.x < area.x + kGap || r.y < area.y + kGap || r.xMax() > area.xMax() - kGap ||
            r.yMax() > area.yMax() - kGap)
            return false;
        for (const Rect& c : clear)
            if (r.x < c.xMax() + kGap && c.x < r.xMax() + kGap && r.y < c.yMax() + kGap &&
                c.y < r.yMax() + kGap)
                return false;
        return true;
    };
    // Left of the target at its height (two short lines), else above it (one line, a small arrow):
    // the first place that meets nothing kept clear. The arrow art points down.
    struct Way {
        Vector2 plate;
        float arrowSize, angle;
        bool left;
    };
    const Way ways[] = {{{130, 96}, 64, 90, true}, {{210, 56}, 28, 0, false}};
    const Way* chosen = &ways[0];
    Vector2 centre;
    for (const Way& way : ways) {
        const float reach = way.arrowSize + 6; // from the plate's edge to the arrow's point
        // A target at x 500, y -300, sized 100 by 80, gives a reach of 70 and a left centre of
        // (365, -260). The place above is pulled left when the plate would pass the right edge.
        centre = way.left
                     ? Vector2(target.x - reach - way.plate.x / 2, target.y + target.height / 2)
                     : Vector2(std::min(target.x + target.width / 2, area.xMax() - kGap - way.plate.x / 2),
                               target.yMax() + reach + way.plate.y / 2);
        const Rect body(centre.x - way.plate.x / 2, centre.y - way.plate.y / 2, way.plate.x, way.plate.y);
        // Set before the test, so when neither place fits, the last one is used together with its
        // centre.
        chosen = &way;
        if (fits(body)) break;
    }
    // Held to the bottom right corner as the target is, so it stays beside it.
    plate->SetAnchors(Vector2(1, 0), Vector2(1, 0));
    plate->SetSizeDelta(chosen->plate);
    // Turns the centre into an offset from the corner: in an area from (-640, -360) to (640, 360),
    // (365, -260) becomes (-275, 100). This counts on the plate having a centred pivot and the
    // root as its parent.
    plate->SetAnchoredPosition(Vector2(centre.x - area.xMax(), centre.y - area.y));
    if (arrow) {
        // Leaves 2 units between plate and arrow; with the 6 added to the reach, the arrow's box
        // ends 4 units short of the target.
        const float offset = chosen->arrowSize / 2 + 2;
        arrow->SetSizeDelta(Vector2(chosen->arrowSize, chosen->arrowSize));
        arrow->SetAnchoredPosition(chosen->left ? Vector2(chosen->plate.x / 2 + offset, 0)
                                                : Vector2(0, -(chosen->plate.y / 2 + offset)));
        arrow->transform()->SetLocalRotation(Quaternion::Euler(0, 0, chosen->angle));
    }
}

void TutorialPopup::DoNotLockInput() {
    if (rt) rt->raycastTarget = false;
    if (additionalText) additionalText->gameObject()->SetActive(false);
}

} // namespace Grimward
