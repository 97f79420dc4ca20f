#pragma once
#include "game/Prelude.h"

#include "engine/core/Transform.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Grimward {

// Placeholder enemy bodies built from named parts, so the enemy clips can move them. A humanoid is
// "Body" (hips) with "Torso", "Torso/Head", "Torso/ArmL", "Torso/ArmR", "LegL", "LegR"; a beast is
// "Body" with "Head", "LegFL", "LegFR", "LegBL", "LegBR" and "Tail". Each part pivots at its joint
// and carries its shapes as children.

enum class HumanoidKind { Zombie, Imp, Soldier, Legionnaire };
enum class BeastKind { Hound, Rhino };

struct EnemyModel {
    Transform* body = nullptr;
    Transform* head = nullptr;
    Transform* handR = nullptr; // where a held weapon sits
    Transform* handL = nullptr;
    Transform* barAnchor = nullptr; // above the head, for the floating health bar
    Transform* shield = nullptr;    // the Legionnaire's shield, when built
    Renderer* torso = nullptr;      // the clothes of a humanoid: what a zombie's skins repaint
};

// The rags a zombie's torso may wear; a zombie draws one when it starts.
std::vector<std::shared_ptr<Material>> ZombieRags();

// Builds the model under `root` (the enemy's object, feet at its origin, facing +z).
EnemyModel BuildHumanoidModel(Transform* root, HumanoidKind kind);
EnemyModel BuildBeastModel(Transform* root, BeastKind kind);

} // namespace Grimward
