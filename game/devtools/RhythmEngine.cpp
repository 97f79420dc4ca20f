/*
 * Watches for the nearest visible enemy, makes one beat button of the chosen kind for it and
 * passes loose touches to that button. Update handles touches first, then looks for a new enemy
 * only when the current one's object is gone. MakeButton picks the factory from aimType, and the
 * marked list keeps an enemy from getting a second button.
 */
#include "game/devtools/RhythmEngine.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/input/InputHelper.h"
#include "game/devtools/Enemies.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmTapButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Grimward {

void RhythmEngine::Start() {
    for (Behaviour* proto :
         std::initializer_list<Behaviour*>{rhythmButtonProto.get(), rhythmHoldButtonProto.get(),
                                           rhythmAimButtonProto.get(), rhythmAimSinButtonProto.get()})
        if (proto) proto->gameObject()->SetActive(false);
    m_markedEnemies.clear();
}

void RhythmEngine::Update() {
    ForwardTouch();
    // Never cleared: it counts as gone once the enemy's object is destroyed.
    if (currentEnemy) return;
    currentEnemy = enemies ? enemies->GetNearestVisibleEnemy(kSearchDistance) : nullptr;
    if (!currentEnemy || Marked(currentEnemy.get())) return;
    RhythmButton* button = MakeButton();
    if (!button) return;
    m_currentButton = button;
    m_markedEnemies.emplace_back(currentEnemy);
}

void RhythmEngine::ForwardTouch() {
    const auto touches = InputHelper::GetTouches();
    if (touches.empty() || !m_currentButton) return;
    const Touch& touch = touches.front();
    // Touches on the interface are left to it, so a press on the button itself, which arrives
    // through OnPointerDown, does not count twice.
    if (InputHelper::IsPointerOverUIObject(touch.position)) return;
    if (touch.phase == TouchPhase::Began)
        m_currentButton->OnTap();
    else if (IsTouchLifted(touch.phase))
        m_currentButton->OnRelease();
}

bool RhythmEngine::Marked(const Enemy* enemy) const {
    return std::any_of(m_markedEnemies.begin(), m_markedEnemies.end(),
                       [enemy](const Ref<Enemy>& e) { return e.get() == enemy; });
}

RhythmButton* RhythmEngine::MakeButton() {
    const bool hold = aimType == 1;
    const RhythmButtonFactory& factory = hold           ? rhythmHoldButtonFactory
                                         : aimType == 2 ? rhythmAimButtonFactory
                                         : aimType == 0 ? rhythmButtonFactory
                                                        : rhythmAimSinButtonFactory;
    // The tap template supplies the parent for each kind, so without it no button is made, even
    // with a valid factory.
    Transform* parent = rhythmButtonProto ? rhythmButtonProto->transform()->parent() : nullptr;
    if (!factory || !parent) return nullptr;
    RhythmButton* button = factory(parent);
    if (!button) return nullptr;
    // Hidden until Init has bound the enemy and set the counts, so the button does not show with
    // unset values.
    button->gameObject()->SetActive(false);
    // For a hold button the number is steps of 0.1 s: 5 means 0.5 s of holding. For the other
    // kinds it is the number of counted presses.
    const int tapCount = hold ? Random::Range(5, 7) : Random::Range(1, 4);
    button->Init(currentEnemy.get(), tapCount, hold ? kHoldStep : kBeat);
    // First among its siblings: drawn beneath the buttons already there.
    button->transform()->SetAsFirstSibling();
    button->gameObject()->SetActive(true);
    return button;
}

} // namespace Grimward
