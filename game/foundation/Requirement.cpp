/*
 * Combines requirements, stopping at the first unmet one, and builds the weapon level cap.
 */
#include "game/foundation/Requirement.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"

namespace Grimward {

bool RequirementList::IsRequirementMet() const {
    for (const auto& requirement : *this)
        if (!requirement->IsRequirementMet()) return false;
    return true;
}

std::shared_ptr<LevelLesserRequirement>
RequirementFactory::WeaponLevelCap(std::shared_ptr<const IUpgradeable> level) {
    // The requirement shares ownership of the current profile, so it keeps comparing with that one
    // if GameState::profile is later replaced.
    return std::make_shared<LevelLesserRequirement>(GameState::profile, std::move(level));
}

} // namespace Grimward
