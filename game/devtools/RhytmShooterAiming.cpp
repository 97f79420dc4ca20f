/*
 * Compares the hero's target with the enemy last served and swaps the button when they differ. The
 * template stays hidden and lends its parent, while the factory makes the copies. Losing the
 * target removes the button but keeps currentEnemy, which is why the same enemy gets no second
 * one.
 */
#include "game/devtools/RhytmShooterAiming.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Grimward {

void RhytmShooterAiming::Start() {
    hero = GetComponent<Hero>();
    if (rhythmButton) rhythmButton->gameObject()->SetActive(false);
}

float RhytmShooterAiming::GetAimingAccuracy() {
    return m_currentButton ? m_currentButton->GetAimingAccuracy() : 0;
}

void RhytmShooterAiming::Update() {
    if (!hero) return;
    const Target& target = hero->currentTarget;
    Enemy* enemy = target.isEnemy() ? target.enemy.get() : nullptr;
    if (enemy && enemy != currentEnemy.get()) {
        if (m_currentButton) Object::Destroy(m_currentButton->gameObject());
        m_currentButton = nullptr;
        // Remembered even when no button gets made, so a missing factory is not retried every
        // frame.
        currentEnemy = enemy;
        Transform* parent = rhythmButton ? rhythmButton->transform()->parent() : nullptr;
        if (RhythmButton* button = rhythmButtonFactory && parent ? rhythmButtonFactory(parent) : nullptr) {
            // Inactive during Init, so the button appears only once its enemy, taps and beat are
            // set.
            button->gameObject()->SetActive(false);
            button->Init(enemy, Random::Range(1, 4), kBeat);
            button->gameObject()->SetActive(true);
            m_currentButton = button;
        }
    }
    if (m_currentButton && !enemy) {
        Object::Destroy(m_currentButton->gameObject());
        m_currentButton = nullptr;
    }
}

} // namespace Grimward
