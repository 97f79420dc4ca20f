/*
 * Turns the hero's entry into a trigger collider into an event and, for two kinds of tag, into a
 * call on the running battle. The physics callback passes on only what happens to a trigger;
 * HandleEnter then drops anything not tagged Hero, raises onCollision and, for a one-shot trigger,
 * sets m_triggered to block later entries.
 */
#include "game/combat/battle/ColliderInfo.h"

#include "game/combat/battle/BattleScene.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"

#include <string>

namespace Grimward {

std::string_view ToString(ColliderType type) {
    // Indexed by the enum's number, so the order must follow ColliderType; a value outside 0..11
    // reads as Hero.
    static constexpr std::string_view kNames[] = {
        "Hero",
        "Enemy",
        "Wall",
        "Cover",
        "Door",
        "LevelEnd",
        "PowerUp",
        "Projectile",
        "Waypoint",
        "RoomEntrance",
        "SpecialBehaviourTrigger",
        "BossFight",
    };
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string_view("Hero");
}

void ColliderInfo::OnTriggerEnter(Collider* other) {
    // Only the trigger side reacts; a tag on a solid body (the hero, a wall) just describes it.
    auto* own = GetComponent<Collider>();
    if (!own || !own->isTrigger) return;
    HandleEnter(other);
}

void ColliderInfo::HandleEnter(Collider* other) {
    if (m_triggered || !other) return;
    auto* info = other->GetComponent<ColliderInfo>();
    if (!info) {
        Debug::Log("No ColliderInfo on collider " + other->gameObject()->name);
        return;
    }
    if (info->colliderType != ColliderType::Hero) return;
    onCollision();
    // Without the flag, each later entry by the hero raises the event again.
    if (destroyOnCollide) m_triggered = true;
    if (!BattleScene::ME) return;
    if (colliderType == ColliderType::LevelEnd)
        BattleScene::ME->MissionCompleted();
    else if (colliderType == ColliderType::BossFight)
        BattleScene::ME->BossFight();
}

} // namespace Grimward
