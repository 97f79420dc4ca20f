/*
 * Each frame measures how far the buttons are from the centre marker, records the nearest, steps
 * the button scales and eases the panel towards that button's offset. Onvaluechange holds the
 * easing off while the scroll view moves fast. Update does nothing unless the distance list sized
 * in Start still matches the button list.
 */
#include "game/ui/ScrollSnap.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kGrownScale = 1;
constexpr float kShrunkScale = 0.85f;
} // namespace

void ScrollSnap::Start() {
    isEnable = false;
    _distance.assign(_Bttn.size(), 0.0f);
    // The spacing comes from the first two buttons, cut to whole units, so the row is assumed to
    // be even.
    if (_Bttn.size() >= 2 && _Bttn[0] && _Bttn[1])
        bttnDistance = int(std::abs(_Bttn[1]->anchoredPosition().x - _Bttn[0]->anchoredPosition().x));
}

void ScrollSnap::Onvaluechange(Vector2) {
    isEnable = true;
    if (_RectPanel) isRunning = std::abs(_RectPanel->velocity().x) > kCoastingSpeed;
}

void ScrollSnap::Update() {
    if (!_center || _Bttn.empty() || _distance.size() != _Bttn.size()) return;
    // Both in world space: the marker and the buttons may sit under different parents.
    const float centreX = _center->position().x;
    for (size_t i = 0; i < _Bttn.size(); ++i)
        _distance[i] = _Bttn[i] ? std::abs(centreX - _Bttn[i]->position().x) : Mathf::Infinity;
    const float minDistance = *std::min_element(_distance.begin(), _distance.end());
    for (size_t i = 0; i < _Bttn.size(); ++i)
        if (_distance[i] == minDistance) {
            minButtonNum = int(i);
            ScaleStep(int(i));
        }
    if (!isRunning && ScrollPanel) {
        const Vector2 at = ScrollPanel->anchoredPosition();
        // With a spacing of 300, button 2 pulls the panel towards x = -600; the cap keeps a long
        // frame from overshooting.
        const float x =
            Mathf::Lerp(at.x, -float(bttnDistance * minButtonNum), std::min(Time::deltaTime * 5, 1.0f));
        ScrollPanel->SetAnchoredPosition(Vector2(x, at.y));
    }
}

void ScrollSnap::ScaleStep(int centred) {
    const float t = std::min(Time::deltaTime * 0.5f, 1.0f);
    for (size_t j = 0; j < _Bttn.size(); ++j) {
        RectTransform* b = _Bttn[j].get();
        if (!b) continue;
        const Vector3 own = b->localScale();
        const Vector3 step = scale + (own - scale) * t;
        // Growing stops once x exceeds 1 and shrinking once it drops below 0.85, so a scale can
        // pass its limit by one step.
        if (int(j) == centred) {
            if (own.x <= kGrownScale) b->SetLocalScale(own + step);
        } else if (own.x >= kShrunkScale) {
            b->SetLocalScale(own - step);
        }
    }
}

} // namespace Grimward
