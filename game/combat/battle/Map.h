#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Target.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace Grimward {

class ColliderInfo;
class DamageDirector;
class DropSpawner;
class Enemy;
class GrimwardRoom;
class ZVPath;

// The battle map: the chain of rooms a generator built, the path through them and the target
// queries of the hero, its autopilot and the HUD.
class Map : public Behaviour {
public:
    std::vector<Ref<GrimwardRoom>> rooms; // path order
    std::shared_ptr<ZVPath> path;
    std::shared_ptr<DropSpawner> dropSpawnner;
    Event<> onRoomComplete;

    void Init(std::shared_ptr<DamageDirector> director, std::shared_ptr<DropSpawner> dropSpawner);
    void RebuildPath();
    Vector3 GetHeroStartPosition() const;
    void OnRoomComplete(GrimwardRoom* room);
    GrimwardRoom* GetNextRoom(GrimwardRoom* room) const;
    float DistanceToLevelEnd(const Vector3& position) const;

    // Computed once per frame for each value of includeCovers; the first caller's origin decides.
    Target GetTarget(Transform* origin, bool includeCovers, float slideDistance);
    void GetNearestEnemy(Transform* character, Enemy*& standing, Enemy*& knockedDown) const;
    ColliderInfo* GetNearestCover(Transform* character, float maxdistance) const;
    static bool PointVisible(Transform* character, const Vector3& point);
    int StandingEnemiesNearbyCount() const;
    int KnockedEnemiesNearbyCount() const;
    // Where a body of `radius` moving from `from` to `to` ends, held off every standing enemy's body.
    Vector3 HoldOffEnemies(const Vector3& from, const Vector3& to, float radius) const;

    // Every room's object, then the map's object.
    void Dispose();

protected:
    void LateUpdate() override;

private:
    Target GetTargetInternal(Transform* origin) const;
    template <class F> void ForEachLiveEnemy(F&& visit) const;

    std::optional<Target> m_cashedTarget;
    std::optional<Target> m_cashedTargetWithCovers;
};

} // namespace Grimward
