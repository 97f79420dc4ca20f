#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

class Damageable;

// A floating health bar over a body: shown from the first damage, a band of recent loss that shrinks
// after a delay, faded with distance, hidden at death.
class HealthBar : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 1100; // after the camera has moved

    Ref<Damageable> damageable;
    Ref<Text> healthValue;
    Ref<Slider> slider;
    Ref<RectTransform> damageDealtRect;
    float damageUpdateDelay = 2;
    float damageUpdateDuration = 0.5f;
    Ref<CanvasGroup> cg;
    Ref<Transform> anchor;
    bool alwaysOnScreen = false;
    bool applyFog = true;

    void UpdateVisuals(float value);
    void OnDeath();

    // Opacity at a distance from the camera: 1 at the camera, 0.5 from 20 units on.
    static float FogAlpha(float distance);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Routine TweenDamage();
    void Unsubscribe();
    void SetShown(bool shown);

    Coroutine m_tween;
    bool m_subscribed = false;
    bool m_shown = true;
};

// Keeps its object turned toward the main camera.
class LookAtCamera : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 1100;
    bool rightAsUpVector = false;
    void Delete();

protected:
    void LateUpdate() override;

private:
    Ref<Transform> m_target;
};

// Builds a screen-space bar for a body on the battle's health-bar layer (under the HUD), following
// `anchor` (a point above the body). The bar destroys itself once the body is gone.
HealthBar* AttachHealthBar(Damageable* body, Transform* anchor);
// Where AttachHealthBar puts its bars: set by the HUD builder; bars get a canvas of their own without it.
void SetHealthBarLayer(Transform* layer);

} // namespace Grimward
