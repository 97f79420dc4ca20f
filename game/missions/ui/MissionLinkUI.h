#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Grimward {

// The line joining two pins of the map, drawn beneath them and refitted after every frame.
class MissionLinkUI : public Behaviour {
public:
    static constexpr float kUnlockedAlpha = 0.8f, kLockedAlpha = 0.3f;

    Ref<RectTransform> rt;
    Ref<CanvasGroup> cg;
    Ref<RectTransform> point1, point2;
    int indent = 30;

    void Init(RectTransform* from, RectTransform* to, bool unlocked);

protected:
    void LateUpdate() override;
};

// The same line as a 3D bar between two world points.
class MissionLinkUI3D : public Behaviour {
public:
    Vector3 point1{0, 0, 0}, point2{0, 0, 0};
    float indent = 1.5f;

protected:
    void LateUpdate() override;
};

} // namespace Grimward
