/*
 * Turns a frame's touches into hero commands. Update feeds HandleTouches, which follows one press
 * through m_trackTouch and m_touchInitPosition and ends it as a slide or a tap. A tap casts a ray:
 * an enemy on it becomes the current enemy and is fired at, otherwise the ground point becomes the
 * goal of the Run coroutine. While Run moves the hero it holds the root motion's speed at 0, so
 * OnEnable saves that speed first and either OnDisable or the end of the walk gives it back.
 */
#include "game/devtools/VaingloryInput.h"

#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/input/InputHelper.h"
#include "game/devtools/ArcheroInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace Grimward {

void VaingloryInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void VaingloryInput::Start() {
    m_GroundPlane = Plane(Vector3::up, Vector3::zero);
    // Converts points to pixels once: the default 20 on a 320 dpi screen becomes a 40-pixel
    // threshold.
    m_pixelDragThreshold = pixelDragThreshold * Screen::dpi / 160.0f;
}

void VaingloryInput::OnEnable() {
    HeroRootMotion* motion = m_hero ? m_hero->rootMotion.get() : nullptr;
    // 0 means the other scheme's walk holds it: the root motion's resting speed is the hero's own.
    if (motion && m_savedBaseSpeed < 0)
        m_savedBaseSpeed = motion->baseSpeed > 0 ? motion->baseSpeed : ArcheroInput::kRestingBaseSpeed;
}

void VaingloryInput::OnDisable() {
    m_trackTouch = false;
    // A walk already under way finishes (and restores the speed at its end).
    if (!m_run) RestoreBaseSpeed();
}

void VaingloryInput::OnDestroy() {
    // Leaves the death event, so an enemy that outlives this component does not call into it.
    SetCurrentEnemy(nullptr);
}

void VaingloryInput::RestoreBaseSpeed() {
    HeroRootMotion* motion = m_hero ? m_hero->rootMotion.get() : nullptr;
    if (motion && m_savedBaseSpeed >= 0) motion->baseSpeed = m_savedBaseSpeed;
    // -1 makes a second call do nothing and lets the next OnEnable read the speed afresh. While a
    // value is still held, as when the scheme returns during a walk, OnEnable keeps it.
    m_savedBaseSpeed = -1;
}

void VaingloryInput::Update() {
    HandleTouches(InputHelper::GetTouches());
}

void VaingloryInput::HandleTouches(const std::vector<Touch>& touches) {
    Hero* hero = m_hero.get();
    if (!hero) return;
    // Runs before the touches are read, so a tap on an enemy later in the same frame can still
    // press the trigger.
    if (autofire) hero->ShootPressed(touches.empty() && hero->currentTarget.isEnemy());
    for (const Touch& touch : touches) {
        if (InputHelper::IsPointerOverUIObject(touch.position)) continue;
        switch (touch.phase) {
        case TouchPhase::Began:
            m_touchInitPosition = touch.position;
            m_trackTouch = true;
            break;
        case TouchPhase::Moved:
            // A swipe ends the tracking: the finger's release neither walks nor fires.
            if (m_trackTouch &&
                Vector2::Distance(touch.position, m_touchInitPosition) > m_pixelDragThreshold) {
                Stop();
                m_trackTouch = false;
                hero->Slide(touch.position - m_touchInitPosition);
            }
            break;
        case TouchPhase::Ended:
            if (m_trackTouch) {
                // The old walk must end before Tap stores a new one in m_walk; otherwise two
                // coroutines would move the hero.
                Stop();
                m_trackTouch = false;
                Tap(touch.position);
            }
            break;
        case TouchPhase::Canceled:
            // The system took the finger away: no tap.
            m_trackTouch = false;
            break;
        default:
            break;
        }
    }
}

void VaingloryInput::Tap(Vector2 position) {
    Hero* hero = m_hero.get();
    Camera* camera = Camera::main();
    if (!hero || !camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
    Enemy* hit = nullptr;
    for (const RaycastHit& h : Physics::RaycastAll(ray)) {
        // The assignment is intended: a collider without an Enemy sets hit back to null, so the
        // search goes on past scenery and ends with null if no enemy lies on the ray.
        if (h.collider && (hit = h.collider->gameObject()->GetComponent<Enemy>())) break;
    }
    SetCurrentEnemy(hit);
    if (hit) {
        // With autofire the fire follows the fingers; without it, it lasts until this enemy dies.
        if (!autofire && hit->damageable) hit->damageable->onDeath.Add(this, &VaingloryInput::StopFire);
        hero->ShootPressed(true);
        return;
    }
    hero->ShootPressed(false);
    float enter = 0;
    // With no ground point the tap has still ceased fire and dropped the enemy.
    if (!m_GroundPlane.Raycast(ray, enter)) return;
    const Vector3 target = ray.GetPoint(enter);
    m_walk = StartCoroutine(Run(target));
    if (ParticleSystem* mark = targetPositionMark.get()) {
        mark->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        mark->transform()->SetPosition(Vector3(target.x, kMarkHeight, target.z));
        mark->Play();
    }
}

void VaingloryInput::SetCurrentEnemy(Enemy* enemy) {
    // Tapping the same enemy twice also passes here, which keeps StopFire from being added to its
    // event twice.
    if (Enemy* previous = m_currentEnemy.get(); previous && previous->damageable)
        previous->damageable->onDeath.Remove(this, &VaingloryInput::StopFire);
    m_currentEnemy = enemy;
}

void VaingloryInput::Stop() {
    if (m_walk.isRunning()) StopCoroutine(m_walk);
    m_walk = {};
    if (m_hero) m_hero->RunPressed(false);
    m_run = false;
}

void VaingloryInput::StopFire() {
    SetCurrentEnemy(nullptr);
    if (m_hero) m_hero->ShootPressed(false);
}

Routine VaingloryInput::Run(Vector3 target) {
    m_run = true;
    if (m_hero) m_hero->RunPressed(true);
    // The length is measured once and the walk ends by distance covered, so the last step may
    // overshoot: for 0.25 with steps of 0.1, three steps cover 0.3.
    const float length = Vector3::Distance(transform()->position(), target);
    float covered = 0;
    while (covered < length && m_run) {
        // Written each frame so that root motion adds nothing to the Translate below.
        if (m_hero && m_hero->rootMotion) m_hero->rootMotion->baseSpeed = 0;
        const Vector3 toTarget = target - transform()->position();
        const float step = speed * Time::deltaTime;
        // Practically at the target there is no direction to normalize; covered still grows, so
        // the loop ends.
        if (toTarget.sqrMagnitude() > 1e-12f)
            transform()->Translate(toTarget.normalized() * step, Space::World);
        covered += step;
        co_await Wait::Frame();
    }
    if (m_hero) m_hero->RunPressed(false);
    m_run = false;
    // The scheme was switched off during the walk: the next one moves the hero by its animations.
    if (!enabled()) RestoreBaseSpeed();
}

} // namespace Grimward
