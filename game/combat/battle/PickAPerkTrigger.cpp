#include "game/combat/battle/PickAPerkTrigger.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/ColliderInfo.h"

namespace Grimward {

void PickAPerkTrigger::Awake() {
    if (auto* info = gameObject()->GetComponent<ColliderInfo>())
        info->onCollision.Add(this, &PickAPerkTrigger::ShowScreen);
}

void PickAPerkTrigger::ShowScreen() {
    m_triggered = true;
    // The battle's perk screen is empty: no battle offers a perk mid-run.
    if (BattleScene::ME) BattleScene::ME->ShowPerkScreen();
    Object::Destroy(gameObject());
}

} // namespace Grimward
