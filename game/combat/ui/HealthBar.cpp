/*
 * Builds floating health bars, feeds them from a body's health events and places them on screen
 * every frame. AttachHealthBar assembles the widgets, fills in the references and then re-enables
 * the object so that OnEnable can subscribe. From there UpdateVisuals moves the fill and starts
 * the coroutine that shrinks the band of lost health, while LateUpdate follows the anchor, fades
 * by distance and destroys the bar along with its body. Bars share one parent, held in s_layer.
 */
#include "game/combat/ui/HealthBar.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/combat/battle/Damageable.h"
#include "game/ui/UIKit.h"

namespace Grimward {

namespace {

constexpr float kFogDistance = 20;
Ref<Transform> s_layer;

std::string Percent(float value) {
    return std::to_string(int(std::lround(value * 100)));
}

} // namespace

// The fade uses only the upper half of the range: at 10 units the ratio is 0.5, giving 0.5 * 0.5 +
// 0.5 = 0.75. The clamp holds the result at 0.5 beyond kFogDistance.
float HealthBar::FogAlpha(float distance) {
    return (1 - Mathf::Clamp01(distance / kFogDistance)) * 0.5f + 0.5f;
}

// Switches the slider's object, not this one. In a bar from AttachHealthBar that is the child
// frame, so LateUpdate keeps running while the bar is hidden and can still remove it.
void HealthBar::SetShown(bool shown) {
    m_shown = shown;
    if (slider) slider->gameObject()->SetActive(shown);
}

void HealthBar::OnEnable() {
    Damageable* body = damageable.get();
    if (body && !m_subscribed) {
        body->onHealthChanged.Add(this, &HealthBar::UpdateVisuals);
        body->onDeath.Add(this, &HealthBar::OnDeath);
        m_subscribed = true;
    }
    const float value = body ? body->normalizedHealth() : 1.0f;
    if (slider) slider->SetValueWithoutNotify(value);
    if (healthValue) healthValue->text = Percent(value);
    if (damageDealtRect) damageDealtRect->SetAnchorMax(Vector2(slider ? slider->value() : value, 1));
    if (!alwaysOnScreen) SetShown(false);
}

void HealthBar::OnDisable() {
    Unsubscribe();
}

void HealthBar::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    if (Damageable* body = damageable.get()) {
        body->onHealthChanged.Remove(this, &HealthBar::UpdateVisuals);
        body->onDeath.Remove(this, &HealthBar::OnDeath);
    }
}

// Takes health as a fraction. A drop from 1 to 0.7 puts the end of the fill and the band's left
// edge at 0.7 at once, while the band's right edge waits at 1 for TweenDamage.
void HealthBar::UpdateVisuals(float value) {
    if (healthValue) healthValue->text = Percent(value);
    if (value < 1 && !m_shown) SetShown(true);
    if (!slider) return;
    // Read before the slider is overwritten, as the comparison below needs both values. A rise
    // returns early and leaves a running tween alone.
    const float old = slider->value();
    slider->SetValueWithoutNotify(value);
    if (old < value) return;
    if (damageDealtRect) damageDealtRect->SetAnchorMin(Vector2(value, 0));
    // A new hit restarts the delay, so hits in quick succession gather into one band before it
    // shrinks.
    StopCoroutine(m_tween);
    m_tween = gameObject()->activeInHierarchy() ? StartCoroutine(TweenDamage()) : Coroutine{};
}

Routine HealthBar::TweenDamage() {
    co_await Wait::Seconds(damageUpdateDelay);
    if (!damageDealtRect || !slider) co_return;
    // The start is fixed after the delay, while the target is read anew each frame, so healing
    // during the shrink ends the loop once the fill reaches the band's edge. With the default
    // duration of 0.5, a frame of 0.05 seconds adds 0.1 to mix.
    const float start = damageDealtRect->anchorMax().x;
    float mix = 0;
    while (damageDealtRect && slider && damageDealtRect->anchorMax().x > slider->value()) {
        mix += Time::deltaTime / damageUpdateDuration;
        damageDealtRect->SetAnchorMax(Vector2(Mathf::SmoothStep(start, slider->value(), mix), 1));
        co_await Wait::Frame();
    }
    if (damageDealtRect && slider) damageDealtRect->SetAnchorMax(Vector2(slider->value(), 1));
}

void HealthBar::OnDeath() {
    if (!alwaysOnScreen) SetShown(false);
    Unsubscribe();
}

void HealthBar::LateUpdate() {
    if (!damageable) {
        // The body is gone (a destroyed enemy): the bar goes with it.
        Object::Destroy(gameObject());
        return;
    }
    if (!anchor) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 world = anchor->position();
    const Vector3 screen = cam->WorldToScreenPoint(world);
    auto* rt = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = rt ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    if (rt && canvas) {
        // Turns screen pixels into canvas units: at scale 2, pixel (1920, 1080) lands at (960,
        // 540). A scale that is not positive is replaced by 1, which avoids a division by zero.
        const float scale = canvas->rootCanvas()->scaleFactor();
        rt->SetAnchoredPosition(Vector2(screen.x, screen.y) / (scale > 0 ? scale : 1));
    }
    if (cg) {
        // Behind the camera the projection folds over; show nothing there.
        if (screen.z <= 0)
            cg->alpha = 0;
        else if (applyFog)
            cg->alpha = FogAlpha(Vector3::Distance(cam->transform()->position(), world));
        else
            cg->alpha = 1;
    }
}

void LookAtCamera::Delete() {
    Object::Destroy(gameObject());
}

void LookAtCamera::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    m_target = cam->transform();
    transform()->LookAt(m_target.get(), rightAsUpVector ? m_target->right() : m_target->up());
}

void SetHealthBarLayer(Transform* layer) {
    s_layer = layer;
}

HealthBar* AttachHealthBar(Damageable* body, Transform* anchor) {
    using namespace UIKit;
    Transform* layer = s_layer.get();
    if (!layer) {
        GameObject* canvasGo = GameObject::Create("HealthBars");
        auto* rt = canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        auto* scaler = canvasGo->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1920, 1080);
        scaler->SetMatchWidthOrHeight(0.5f);
        s_layer = layer = rt;
    }
    // A thin bar in a dark frame, lifted off the anchor point so it sits clear over the head and
    // reads as an interface mark, not as part of the body under it.
    constexpr float kWidth = 104, kHeight = 11, kFrame = 2, kLift = 14;
    RectTransform* root =
        Rect("HealthBar", layer, {{0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {kWidth, kHeight + kLift}});
    auto* bar = root->gameObject()->AddComponent<HealthBar>();
    RectTransform* frame =
        Rect("Bar", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kLift}, {kWidth, kHeight}});
    auto plain = [](RectTransform* rt, const Color& color) {
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    plain(frame, Color(0.01f, 0.01f, 0.015f, 0.9f));
    plain(Rect("Back", frame, Fill(kFrame)), Color(0.2f, 0.03f, 0.03f, 1));
    // The 2-unit frame leaves 100 by 7 units inside, so one unit of width stands for one percent
    // of health.
    RectTransform* area = Rect("FillArea", frame, Fill(kFrame));
    // The band of recent loss first, so the fill draws over its left part.
    RectTransform* band = Rect("DamageDealt", area, {{1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    plain(band, Color(1, 0.8f, 0.2f, 0.95f));
    RectTransform* fill = Rect("Fill", area, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    plain(fill, Color(0.9f, 0.14f, 0.1f, 1));
    auto* slider = frame->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);
    bar->slider = slider;
    bar->damageDealtRect = band;
    bar->cg = frame->gameObject()->AddComponent<CanvasGroup>();
    bar->cg->blocksRaycasts = false;
    bar->anchor = anchor;
    bar->damageable = body;
    // Built active: enabling subscribes and hides the bar until the first hit.
    root->gameObject()->SetActive(false);
    // OnEnable needs the references assigned above, so this off-and-on cycle must come after them;
    // any earlier it would find no body to subscribe to.
    root->gameObject()->SetActive(true);
    return bar;
}

} // namespace Grimward
