/*
 * Places the active children in leaning rows and sets their rotation. Enabling the component and
 * both layout input passes lead to CalculateRadial, which redoes the full placement from the
 * current settings; setters and OnValueChanged do so only while customRebuild is on.
 */
#include "game/ui/TiltedLayout.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace Grimward {

namespace {
// Minus the tangent of 10 degrees: the lean of each row.
constexpr float kRowLean = -0.17632696f;

// An ignorer that is a disabled Behaviour has no say; one that is not a Behaviour is always asked.
// A single yes is enough.
bool IgnoresLayout(GameObject* go) {
    for (ILayoutIgnorer* ig : go->GetComponents<ILayoutIgnorer>()) {
        auto* b = dynamic_cast<Behaviour*>(ig);
        if ((!b || b->enabled()) && ig->ignoreLayout()) return true;
    }
    return false;
}
} // namespace

void TiltedLayout::SetCustomRebuild(bool v) {
    customRebuild = v;
    if (customRebuild) CalculateRadial();
}

void TiltedLayout::OnValueChanged() {
    if (customRebuild) CalculateRadial();
}

void TiltedLayout::OnEnable() {
    LayoutGroup::OnEnable();
    CalculateRadial();
}

void TiltedLayout::CalculateLayoutInputHorizontal() {
    CalculateRadial();
}

void TiltedLayout::CalculateLayoutInputVertical() {
    CalculateRadial();
}

// Holds the settings CalculateRadial reads. customRebuild is absent because it affects when the
// placement runs, not its result.
std::vector<float> TiltedLayout::settingsSignature() const {
    return {radius,
            float(clockwise),
            minAngle,
            maxAngle,
            startAngle,
            startElementAngle,
            float(rotateElements),
            float(expandChildHeight),
            maxChildHeight};
}

void TiltedLayout::CalculateRadial() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*> children;
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy() || IgnoresLayout(child->gameObject()))
            continue;
        children.push_back(child);
    }
    m_rectChildren = children;
    const int n = int(children.size());
    if (n == 0) return;

    // The largest spread leaves one share of the circle free so the last row does not repeat the
    // first angle: 4 children give 270.
    const float b = 360.0f / float(n) * float(n - 1);
    const float a = std::min(minAngle, b);
    // Four children with minAngle 30 and maxAngle 360 give (270 - 30 - 0) / 3 = 80 degrees per
    // row. A single child would divide by zero, hence the special case.
    const float step = n == 1 ? 0.0f : (b - a - std::min(360.0f - maxAngle, b)) / float(n - 1);
    float angle = startAngle + a;
    const Vector2 topCentre(0.5f, 1);

    int row = 0;
    for (RectTransform* child : children) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        child->SetPivot(topCentre);
        child->SetAnchors(topCentre, topCentre);
        float spacing = radius;
        if (expandChildHeight) {
            // Four children in a height of 600 get 150 each; two would get 300 and are held to a
            // maxChildHeight of 200.
            spacing = std::min(maxChildHeight, self->rect().height / float(n));
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, spacing);
        }
        // With a spacing of 100 the third row sits at about x -35, y -200.
        child->SetLocalPosition(Vector3(spacing * kRowLean * float(row), -spacing * float(row), 0));
        const float z = rotateElements ? angle + startElementAngle : startElementAngle;
        child->SetLocalEulerAngles(Vector3(0, 0, z));
        angle += clockwise ? -step : step;
        ++row;
    }
}

} // namespace Grimward
