#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Text;
} // namespace engine

namespace Grimward {

// Bench: searches the enemy health scale at which a small fixed room deals the required damage to
// the player, and logs what it finds when it first runs.
class DamageModel : public Behaviour {
public:
    static constexpr float kRequiredDamage = 50;
    static constexpr float kPlayerDPS = 20;
    static constexpr float kScaleStep = 0.05f;
    static constexpr int kScaleSteps = 59;
    static constexpr float kRangedReachTime = 1;

    // One enemy of the room as the model reads it.
    struct EnemyModel {
        std::string name;
        float baseHealth = 0, dps = 0;
        bool melee = false;
        float distanceToPlayer = 0;
        float speed = 0;

        // Melee rows stand 2..10 units away, ranged rows 10..15, drawn when the row is made.
        EnemyModel(std::string name, float baseHealth, float dps, float speed, bool melee);
        float ReachTime() const { return melee ? distanceToPlayer / speed : kRangedReachTime; }
        // Logs the row's share of the damage at the health scale.
        std::string Init(float healthScale, float damage) const;
    };

    std::vector<EnemyModel> rows;
    // Every line logged, in order (the bench scene shows them).
    std::vector<std::string> lines;

    // The room: three dogs and two minigunners, nearest first.
    static std::vector<EnemyModel> MakeRoom();
    // Runs the search over the rows and logs its findings.
    void Solve();

protected:
    void Start() override;

private:
    void Log(const std::string& line);
};

// Bench: checks the items collection and logs the expected value beside the actual one.
class ItemsTest : public Behaviour {
public:
    std::vector<std::string> lines;

protected:
    void Start() override;
};

// Ends nothing: the level's end is the battle's business.
class InstantWin : public Behaviour {
public:
    void EndLevel() {}
};

class LevelController : public Behaviour {};

// Both benches, their log lines shown on two panels.
void BuildDamageModelScene(Scene& scene);

} // namespace Grimward
