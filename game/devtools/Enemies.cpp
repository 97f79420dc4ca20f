/*
 * Answers which enemies are near or in view by filtering one list. Live drops the empty references
 * first, and the distance and visibility queries build on what is left. The visible queries
 * measure from the main camera and give an empty result when there is none.
 */
#include "game/devtools/Enemies.h"

#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Grimward {

std::vector<Enemy*> Enemies::Live() const {
    std::vector<Enemy*> out;
    for (const auto& e : enemies)
        if (e) out.push_back(e.get());
    return out;
}

std::vector<Enemy*> Enemies::GetNearestEnemies(const Vector3& origin, float maxDistance) const {
    std::vector<Enemy*> out;
    for (Enemy* e : Live())
        if (Vector3::Distance(origin, e->transform()->position()) < maxDistance) out.push_back(e);
    return out;
}

Enemy* Enemies::GetNearestEnemy(const Vector3& origin) const {
    return GetNearest(origin, Live(), kNearestEnemyRange);
}

Enemy* Enemies::GetNearest(const Vector3& origin, const std::vector<Enemy*>& list, float maxDistance) {
    Enemy* best = nullptr;
    float bestDistance = maxDistance;
    for (Enemy* e : list) {
        if (!e) continue;
        const float d = Vector3::Distance(origin, e->transform()->position());
        // The strict comparison keeps the limit itself out. With distances 5, 3, 3 and a limit of
        // 4, the first is rejected, the second is taken and the third cannot replace it.
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Enemy*> Enemies::GetVisibleEnemies() const {
    std::vector<Enemy*> out;
    Camera* camera = Camera::main();
    if (!camera) return out;
    const Vector3 eye = camera->transform()->position();
    for (Enemy* e : Live()) {
        const Vector3 aim = e->transform()->position() + Vector3(0, kAimHeight, 0);
        const Vector3 to = aim - eye;
        const float length = to.magnitude();
        // A zero length would divide by zero, so an enemy at the eye counts as visible. The ray
        // ends at the aim point, so a wall behind the enemy does not hide it.
        if (length <= 0 || !Physics::Raycast(eye, to / length, length, layerMask)) out.push_back(e);
    }
    return out;
}

Enemy* Enemies::GetNearestVisibleEnemy(float maxDistance) const {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    return GetNearest(camera->transform()->position(), GetVisibleEnemies(), maxDistance);
}

} // namespace Grimward
