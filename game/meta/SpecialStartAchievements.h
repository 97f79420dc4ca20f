#pragma once
#include "game/Prelude.h"
#include "game/meta/Special.h"

#include <memory>
#include <vector>

namespace Grimward {

class Achievement;

// Eight starter tasks for a new player's first two days, each paying one army token.
class SpecialStartAchievements : public Special {
public:
    std::vector<std::shared_ptr<Achievement>> achievements;

    SpecialStartAchievements();

    bool CanBeStarted() const override;
    void Update(bool forceNotify) override;
    JSONNode GetSpecialJSON() const override; // the tasks' JSON, in list order
    void LoadSpecialFromJSON(const JSONNode& node) override;

private:
    void CreateContent();

    bool m_hadClaimable = false;
};

} // namespace Grimward
