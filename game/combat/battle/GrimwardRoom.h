#pragma once
#include "game/Prelude.h"

#include "game/missions/Species.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Grimward {

class ColliderInfo;
class DamageDirector;
class Enemy;
class Map;
class SpawnPointsGenerator;

// One room of a battle map: hidden until the hero reaches it, then shown with its enemies fitted by
// the director and brought to fight.
class GrimwardRoom : public Behaviour {
public:
    RoomType roomType = RoomType::Generic;
    Ref<SpawnPointsGenerator> spawnPoints; // looked up on the room when not set
    std::vector<Ref<Transform>> waypoints; // the room's part of the battle path, in order
    std::vector<Ref<ColliderInfo>> covers;
    Ref<Transform> nextRoomAnchor;
    std::vector<Ref<Enemy>> enemies;

    void Init(Map* map, std::shared_ptr<DamageDirector> director);
    virtual void OnRoomEnter();
    // Bound to the room's completion trigger: the next room is entered.
    void OnRoomComplete();
    void AlignRoom(Transform* anchor);
    std::vector<Vector3> GetSpawnPoints(int count);

    // Living enemies (what the director fits and the room starts).
    std::vector<Enemy*> LiveEnemies() const;

    Map* map() const { return m_map.get(); }
    const std::shared_ptr<DamageDirector>& damageDirector() const { return m_damageDirector; }

protected:
    void ShowRoom();
    static void StartEnemy(Enemy* enemy);

    Ref<Map> m_map;
    std::shared_ptr<DamageDirector> m_damageDirector;
};

} // namespace Grimward
