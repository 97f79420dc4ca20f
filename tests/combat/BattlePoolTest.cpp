// The template catalogue: copies, the named-lookup rule and drop placement.
#include "tests/combat/BattleMapFixture.h"

#include "game/combat/battle/Drop.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/enemies/Enemy.h"

namespace Grimward {
namespace {

TEST_F(BattleMapTest, NamedLookupTakesTheFirstMatchElseLogsAndTakesAnyCopy) {
    Enemy* a = pool->GetEnemy("EnemyZombie");
    Enemy* b = pool->GetEnemy("EnemyZombie");
    ASSERT_TRUE(a && b);
    // Two calls with one name must give two objects, so changing one enemy leaves the other alone.
    EXPECT_NE(a, b) << "every getter returns a fresh copy";
    EXPECT_EQ(a->gameObject()->name, "EnemyZombie");
    EXPECT_FALSE(log().Contains("cant find object"));
    EXPECT_NE(pool->GetEnemy(""), nullptr);
    EXPECT_FALSE(log().Contains("cant find object"));
    // An unknown name still yields an enemy plus a log line, while GetEnemyPrefab below returns
    // null for the same name: only the copying getter falls back.
    EXPECT_NE(pool->GetEnemy("Nobody"), nullptr);
    EXPECT_TRUE(log().Contains("cant find object: Nobody returning random object from array."));
    EXPECT_EQ(pool->GetEnemyPrefab("Nobody"), nullptr);
    // Two templates of one name: the first in array order wins.
    auto first = std::make_shared<Prefab>("X/Twin", [] { return GameObject::Create("First"); });
    // The two paths differ in their folder and share the last part, so Pick has to match on that
    // part and not on the full path.
    auto second = std::make_shared<Prefab>("Y/Twin", [] { return GameObject::Create("Second"); });
    EXPECT_EQ(CombatObjectsPool::Pick({first, second}, "Twin"), first);
}

TEST_F(BattleMapTest, EveryRoomTypeOfTheSpeciesTableHasARoom) {
    for (RoomType type : {RoomType::Generic, RoomType::Small, RoomType::Long, RoomType::Arena}) {
        GrimwardRoom* room = pool->GetRoom(type);
        ASSERT_NE(room, nullptr);
        // Checked for each type because a non-null room alone could be a substitute of another
        // type.
        EXPECT_EQ(room->roomType, type);
        EXPECT_FALSE(room->waypoints.empty());
        EXPECT_TRUE(room->nextRoomAnchor);
        for (const auto& w : room->waypoints) EXPECT_NEAR(w->position().y, 0, 1e-5f);
    }
    // One check after the loop covers all four lookups, as the log keeps their messages.
    EXPECT_FALSE(log().Contains("cant find room of type"));
}

TEST_F(BattleMapTest, OnlyHealthAmmoAndCreditsDropsArePlaced) {
    RegisterWeaponContent();
    // The fixture filled the pool before the weapon content was registered, so it is filled again.
    pool->Fill();
    // Counted after the second Fill, so any Drop objects that filling leaves behind are part of
    // the baseline.
    const auto before = GameObject::FindObjectsOfType<Drop>(true).size();
    pool->SpawnDrop(DropInfo(DropType::Energy, 1), Vector3::zero);
    pool->SpawnDrop(DropInfo(DropType::Omen, 1), Vector3::zero);
    EXPECT_EQ(GameObject::FindObjectsOfType<Drop>(true).size(), before);
    pool->SpawnDrop(DropInfo(DropType::Health, 0.05f), Vector3(0, 1, 0));
    const auto drops = GameObject::FindObjectsOfType<Drop>(true);
    ASSERT_EQ(drops.size(), before + 1);
    // The last entry is taken as the new drop. Its height may differ from the requested 1 by 0.2,
    // with 0.0001 left for rounding.
    EXPECT_NEAR(drops.back()->transform()->position().y, 1, 0.2001f);
}

} // namespace
} // namespace Grimward
