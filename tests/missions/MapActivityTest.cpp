/*
 * Drives a bare activity with progress events and stored JSON, and checks when it unlocks, loads
 * and saves. RecordingActivity counts the calls its base makes to OnUnlock and LoadFromJSON, so a
 * repeated set-up shows as a count of 2 even where the locked flag looks right. Where events are
 * used, the activity is constructed first and EventManager triggered afterwards, since an activity
 * created later would miss the event. The last test replaces the hand-made events with campaign
 * progress.
 */
#include "game/missions/activities/MapActivity.h"

#include "game/foundation/EventManager.h"
#include "game/missions/activities/LevelManager.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

// Records what the frame asks of its subclass.
class RecordingActivity : public MapActivity {
public:
    using MapActivity::MapActivity;

    int unlocks = 0;
    int loads = 0;
    int value = 0;

    std::string mapDescription() const override { return "test"; }

protected:
    void OnUnlock() override { ++unlocks; }
    void LoadFromJSON(const JSONNode& node) override {
        ++loads;
        value = node["value"].AsInt();
    }
    void SaveToJSON(JSONNode& node) const override { node["value"] = value; }
};

class MapActivityTest : public MissionsFixture {};

TEST_F(MapActivityTest, UnlocksExactlyOnceAtItsThreshold) {
    RecordingActivity baseVirav(4), tower(6), vivadovi(8), challenges(200);
    RecordingActivity* all[] = {&baseVirav, &tower, &vivadovi, &challenges};
    // Progress climbs one at a time because only an event equal to the threshold unlocks. At
    // progress 5 the activity with level 4 must be open (5 < 4 is false) and the one with level 6
    // still locked.
    for (int progress = 1; progress <= 210; ++progress) {
        EventManager::TriggerEventGameProgressUpdated(progress);
        for (auto* activity : all)
            EXPECT_EQ(activity->locked, progress < activity->unlockedLevel) << progress;
    }
    for (int progress = 1; progress <= 210; ++progress)
        EventManager::TriggerEventGameProgressUpdated(progress);
    for (auto* activity : all) EXPECT_EQ(activity->unlocks, 1) << activity->unlockedLevel;
}

TEST_F(MapActivityTest, OnlyEqualityUnlocks) {
    RecordingActivity tower(6);
    EventManager::TriggerEventGameProgressUpdated(7);
    EXPECT_TRUE(tower.locked);
    EventManager::TriggerEventGameProgressUpdated(6);
    EXPECT_FALSE(tower.locked);
    EXPECT_TRUE(SaveRequested());
}

TEST_F(MapActivityTest, FrameRoundTrip) {
    RecordingActivity tower(6);
    // A locked activity stores just its flag: the subclass's "value" key must not appear.
    EXPECT_EQ(tower.GetObjectJSON().ToString(0), R"({"locked":true})");
    tower.Unlock();
    tower.value = 12;
    const std::string text = tower.GetObjectJSON().ToString(0);
    EXPECT_EQ(text, R"({"locked":false,"value":12})");

    RecordingActivity restored(6);
    restored.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_FALSE(restored.locked);
    EXPECT_EQ(restored.unlocks, 1);
    EXPECT_EQ(restored.value, 12);
    // Unlocked activities stop listening.
    EventManager::TriggerEventGameProgressUpdated(6);
    EXPECT_EQ(restored.unlocks, 1);
}

TEST_F(MapActivityTest, LoadsAroundTheThreshold) {
    struct Case {
        int loadedProgress;
        const char* frame;
        bool locked;
        int unlocks, loads;
    };
    // At 7 with threshold 6 the event misses, so the frame alone decides: a stored true stays
    // locked with 0 unlocks and 0 loads, while a missing "locked" key counts as unlocked.
    const Case cases[] = {
        // Progress read exactly at the threshold unlocks through the event; the stored frame then
        // must not set the activity up a second time.
        {6, R"({"locked":false,"value":3})", false, 1, 1},
        {6, R"({"locked":true})", false, 1, 0},
        {7, R"({"locked":true})", true, 0, 0},
        {7, R"({"locked":false,"value":3})", false, 1, 1},
        {7, R"({"value":3})", false, 1, 1},
        {7, R"({})", false, 1, 1},
    };
    for (const auto& c : cases) {
        RecordingActivity tower(6);
        EventManager::TriggerEventGameProgressUpdated(c.loadedProgress);
        tower.LoadObjectFromJSON(JSONNode::Parse(c.frame));
        EXPECT_EQ(tower.locked, c.locked) << c.loadedProgress << " " << c.frame;
        EXPECT_EQ(tower.unlocks, c.unlocks) << c.loadedProgress << " " << c.frame;
        EXPECT_EQ(tower.loads, c.loads) << c.loadedProgress << " " << c.frame;
    }
}

TEST_F(MapActivityTest, CampaignProgressUnlocksThroughTheProfile) {
    LevelManager hub(NewProfile());
    RecordingActivity baseVirav(4);
    for (int i = 0; i < 4; ++i) hub.campaign->ForceIncrementProgress();
    EXPECT_FALSE(baseVirav.locked);
    EXPECT_EQ(baseVirav.unlocks, 1);
    // Reaching progress 4 opens the activity but does not complete act 1; that takes
    // StartNextAct().
    EXPECT_FALSE(hub.act1completed());
    hub.campaign->StartNextAct();
    EXPECT_TRUE(hub.act1completed());
}

} // namespace
} // namespace Grimward
