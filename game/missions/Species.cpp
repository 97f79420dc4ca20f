/*
 * Builds one enemy kind's record and derives its display data: the icon path at construction, the
 * codex text and the sprite on request.
 */
#include "game/missions/Species.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

#include <array>

namespace Grimward {

// The icon path comes from the type's enum name, not the display name: Fire_Imp gives
// UI/Enemies/EnemyIconFire_Imp. Counter weapons stay empty here.
Species::Species(SpeciesType type, std::string prefabName, std::string name, SpeciesAttackRange range,
                 std::string origin, std::string speed, std::string damage, WeaponTag vulnerability,
                 int levelUnlocked, SpeciesSpawnRules rules)
    : type(type), prefabName(std::move(prefabName)), iconPath("UI/Enemies/EnemyIcon" + ToString(type)),
      name(std::move(name)), spawnRules(rules), range(range), origin(std::move(origin)),
      speed(std::move(speed)), damage(std::move(damage)), vulnerability(vulnerability),
      levelUnlocked(levelUnlocked) {}

std::string Species::codexDescription() const {
    return "-Range <color=white>" + ToString(range) + "</color>\n-Speed <color=white>" + speed +
           "</color>\n-Damage <color=white>" + damage + "</color>";
}

std::shared_ptr<Sprite> Species::GetIcon() const {
    return Resources::Load<Sprite>(iconPath);
}

} // namespace Grimward
