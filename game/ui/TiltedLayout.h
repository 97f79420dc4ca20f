/*
 * Declares the layout's settings and the two ways to change them. A setter stores a changed value
 * and, while customRebuild is on, places the children again at once. Code that writes the public
 * fields directly can call OnValueChanged for the same effect. The layout passes recompute whether
 * customRebuild is on or not.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Stacks its children downwards in rows that lean by 10 degrees (each row shifted left by
// tan 10° times the row spacing); rows may share the height equally and turn by an angle schedule.
class TiltedLayout : public LayoutGroup {
public:
    // Distance between row tops while expandChildHeight is off; 0 puts all rows at the same place.
    float radius = 0;
    // Makes the angle fall from row to row instead of rise.
    bool clockwise = false;
    // Degrees added to startAngle for the first row and taken off the total spread; capped at 360
    // * (n - 1) / n for n children.
    float minAngle = 0;
    // What is missing to 360 narrows the spread: 270 takes 90 degrees off it, shared among the
    // steps between rows.
    float maxAngle = 360;
    float startAngle = 0;
    // While off, the setters only store their value and the next layout pass picks it up.
    bool customRebuild = false;
    // Added to each row's angle, or the whole rotation when rotateElements is off.
    float startElementAngle = 0;
    bool rotateElements = false;
    bool expandChildWidth = false;
    float childWidthFactor = 1;
    float maxWidthFactor = 360;
    bool childWidthFromRadius = false;
    float childWidthRadiusFactor = 0.01f;
    // Gives each child an equal share of the height, which then replaces radius as the row
    // spacing.
    bool expandChildHeight = false;
    float maxChildHeight = 200;
    bool childHeightFromRadius = false;
    float childHeightRadiusFactor = 0.0025f;

    float Radius() const { return radius; }
    void SetRadius(float v) { Assign(radius, v); }
    bool Clockwise() const { return clockwise; }
    void SetClockwise(bool v) { Assign(clockwise, v); }
    float MinAngle() const { return minAngle; }
    void SetMinAngle(float v) { Assign(minAngle, v); }
    float MaxAngle() const { return maxAngle; }
    void SetMaxAngle(float v) { Assign(maxAngle, v); }
    float StartAngle() const { return startAngle; }
    void SetStartAngle(float v) { Assign(startAngle, v); }
    bool CustomRebuild() const { return customRebuild; }
    // Not built on Assign: switching on recomputes even if it was on already, switching off only
    // stores.
    void SetCustomRebuild(bool v);
    bool ExpandChildWidth() const { return expandChildWidth; }
    void SetExpandChildWidth(bool v) { Assign(expandChildWidth, v); }
    float ChildWidthFactor() const { return childWidthFactor; }
    void SetChildWidthFactor(float v) { Assign(childWidthFactor, v); }
    bool ChildWidthFromRadius() const { return childWidthFromRadius; }
    void SetChildWidthFromRadius(bool v) { Assign(childWidthFromRadius, v); }
    float ChildWidthRadiusFactor() const { return childWidthRadiusFactor; }
    void SetChildWidthRadiusFactor(float v) { Assign(childWidthRadiusFactor, v); }
    bool ExpandChildHeight() const { return expandChildHeight; }
    void SetExpandChildHeight(bool v) { Assign(expandChildHeight, v); }
    float MaxChildHeight() const { return maxChildHeight; }
    void SetMaxChildHeight(float v) { Assign(maxChildHeight, v); }
    bool ChildHeightFromRadius() const { return childHeightFromRadius; }
    void SetChildHeightFromRadius(bool v) { Assign(childHeightFromRadius, v); }
    float ChildHeightRadiusFactor() const { return childHeightRadiusFactor; }
    void SetChildHeightRadiusFactor(float v) { Assign(childHeightRadiusFactor, v); }
    RectTransform* SelfTransform() const { return rectTransform(); }

    void OnValueChanged();

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Empty because the input pass has already placed the children.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override;
    std::vector<float> settingsSignature() const override;

private:
    // Setting an equal value costs nothing, as it returns before the recompute.
    template <class T> void Assign(T& field, T value) {
        if (field == value) return;
        field = value;
        if (customRebuild) CalculateRadial();
    }
    void CalculateRadial();
};

} // namespace Grimward
