/*
 * Refits a link between two points each LateUpdate: length from their distance, position from
 * their midpoint, rotation from their direction.
 */
#include "game/missions/ui/MissionLinkUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

void MissionLinkUI::Init(RectTransform* from, RectTransform* to, bool unlocked) {
    point1 = from;
    point2 = to;
    if (cg) cg->alpha = unlocked ? kUnlockedAlpha : kLockedAlpha;
}

void MissionLinkUI::LateUpdate() {
    if (!rt || !point1 || !point2) return;
    const Vector2 a = point1->anchoredPosition(), b = point2->anchoredPosition();
    rt->SetSizeDelta(Vector2((b - a).magnitude() - 2.0f * float(indent), 2));
    rt->SetAnchoredPosition((a + b) * 0.5f);
    const float angle = Vector2::SignedAngle(Vector2(1, 0), b - a);
    rt->SetLocalRotation(Quaternion::Euler(0, 0, angle));
}

void MissionLinkUI3D::LateUpdate() {
    Transform* t = transform();
    Vector3 scale = t->localScale();
    scale.y = (point2 - point1).magnitude() * 0.5f - 2.0f * indent;
    t->SetLocalScale(scale);
    t->SetPosition((point1 + point2) * 0.5f);
    // LookAt aims the z axis at point2; the quarter turn about x then lays the stretched y axis
    // along the link.
    t->LookAt(point2);
    t->Rotate(Vector3(90, 0, 0));
}

} // namespace Grimward
