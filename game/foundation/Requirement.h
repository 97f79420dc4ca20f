#pragma once
#include "game/Prelude.h"
#include "game/foundation/IUpgradeable.h"

#include <memory>
#include <vector>

namespace Grimward {

class Requirement {
public:
    virtual ~Requirement() = default;
    virtual bool IsRequirementMet() const = 0;
};

// Met when every member is met; an empty list is met.
class RequirementList : public Requirement, public std::vector<std::shared_ptr<Requirement>> {
public:
    bool IsRequirementMet() const override;
};

// Met while the subject's level is below the context's.
class LevelLesserRequirement : public Requirement {
public:
    LevelLesserRequirement(std::shared_ptr<const IUpgradeable> context,
                           std::shared_ptr<const IUpgradeable> subject)
        : context(std::move(context)), subject(std::move(subject)) {}
    bool IsRequirementMet() const override { return subject->level() < context->level(); }

    std::shared_ptr<const IUpgradeable> context;
    std::shared_ptr<const IUpgradeable> subject;
};

// Met while the context's level is at most minLevel.
class PlayerLevelRequirement : public Requirement {
public:
    PlayerLevelRequirement(std::shared_ptr<const IUpgradeable> context, int minLevel)
        : context(std::move(context)), minLevel(minLevel) {}
    bool IsRequirementMet() const override { return minLevel >= context->level(); }

    std::shared_ptr<const IUpgradeable> context;
    int minLevel;
};

class RequirementFactory {
public:
    // Met while the given counter's level is below the player's level.
    static std::shared_ptr<LevelLesserRequirement> WeaponLevelCap(std::shared_ptr<const IUpgradeable> level);
};

} // namespace Grimward
