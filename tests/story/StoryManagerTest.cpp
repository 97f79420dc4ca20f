// The story manager around a bare engine: the table, the queue, the "story" section, the scenes.
#include "game/story/StoryManager.h"
#include "game/content/CinematicSets.h"
#include "game/story/CinematicCameraPath.h"
#include "game/story/CinematicScene.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryScenesManager.h"
#include "game/story/ui/Story.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

#include <set>
#include <string>

namespace Grimward {
namespace {

// Builds the manager, the engine and the scenes on one object, without the hub's screens, and
// checks how they share the story's state. The manager finds a quest by name in its table and
// gives it to the engine, whose steps may change the scene on show. The saved section is put
// together from both sides: quest and step from the engine, scene name from the scenes. Tests
// therefore set the engine or the scenes directly and read the result through the manager, or load
// a section and look at the other two.
class StoryManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Scenes are loaded by name from these sets, so they have to be registered before a test
        // sets or restores one.
        CinematicSets::Register();
        GameObject* go = GameObject::Create("Story");
        scenes = go->AddComponent<StoryScenesManager>();
        engine = go->AddComponent<StoryEngine>();
        engine->storyScenes = scenes;
        manager = go->AddComponent<StoryManager>();
        manager->storyEngine = engine;
        Story::Attach(*manager, *engine);
        // Init comes last, once the engine has its scenes, the manager its engine, and the quests
        // are attached to both.
        manager->Init();
    }

    StoryScenesManager* scenes = nullptr;
    StoryEngine* engine = nullptr;
    StoryManager* manager = nullptr;
};

TEST_F(StoryManagerTest, TheTableHoldsSeventeenUniqueQuests) {
    const auto& story = manager->story();
    // Stops the test on a wrong size, because the loop below indexes the table row by row.
    ASSERT_EQ(story.size(), size_t(Story::kQuestCount));
    // A set drops duplicates, so equal sizes prove the names unique. Lookup, queue and save all
    // find a quest by name alone; a second one with the same name could not be told apart.
    std::set<std::string> names;
    for (const auto& q : story) names.insert(q->name);
    EXPECT_EQ(names.size(), story.size());
    struct Row {
        const char* name;
        QuestID id;
        size_t steps;
        bool restore;
    };
    // Compared by position, so the order counts too. Names and step numbers go into saves:
    // renaming a quest makes an old save refer to an unknown one, and inserting a step shifts what
    // a saved number points at. Several quests share the Opening id, so it can't serve as a key.
    // The rows that are not restored are the loadout tutorials.
    const Row rows[] = {
        {"Intro", QuestID::Intro, 21, true},
        {"CA1L3", QuestID::CampaignBattle, 14, true},
        {"CA1L1_loadout", QuestID::Opening, 3, false},
        {"CA1L2_loadout", QuestID::Opening, 4, false},
        {"CA1L3_loadout", QuestID::Opening, 3, false},
        {"CA1L4_loadout", QuestID::Opening, 5, false},
        {"CA1L4", QuestID::FirstCampaignMission, 13, true},
        {"Act2intro", QuestID::Act2Intro, 13, true},
        {"CA2L1_loadout_secondTime", QuestID::Opening, 2, false},
        {"CA2L1", QuestID::Opening, 6, true},
        {"CA2L2", QuestID::Opening, 9, true},
        {"Tower", QuestID::Opening, 6, true},
        {"CA2L4", QuestID::Opening, 6, true},
        {"Тутор на ладдер", QuestID::LadderBattle, 3, true},
        {"Выход в свободное плавание, квест на Med Bay", QuestID::NewTaskAvailable, 3, true},
        {"Reach the Med Bay", QuestID::MedBay, 2, true},
        {"Act3intro", QuestID::Act3Intro, 3, true},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(story[i]->name, rows[i].name);
        EXPECT_EQ(story[i]->id, rows[i].id);
        EXPECT_EQ(story[i]->cinematic.size(), rows[i].steps);
        EXPECT_EQ(story[i]->restoreOnGameRestart, rows[i].restore);
    }
}

TEST_F(StoryManagerTest, QueueRules) {
    manager->QueueCinematic("NoSuchQuest");
    EXPECT_EQ(manager->queuedQuest(), nullptr);
    manager->QueueCinematic("Act3intro");
    // Queueing the same quest twice must not play it twice: one PlayQueue empties the queue and
    // the next returns false.
    manager->QueueCinematic("Act3intro");
    EXPECT_EQ(manager->queuedQuest()->name, "Act3intro");
    EXPECT_TRUE(manager->ReadyToPlayCinematic());
    manager->QueueCinematic("NoSuchQuest");
    EXPECT_EQ(manager->queuedQuest()->name, "Act3intro") << "an unknown name leaves the queue";
    EXPECT_TRUE(manager->PlayQueue());
    EXPECT_EQ(manager->queuedQuest(), nullptr);
    EXPECT_EQ(*scenes->currentSceneName, "Act3/Act3Intro") << "the queued quest played";
    EXPECT_FALSE(manager->PlayQueue());

    int called = 0;
    // An unknown name returns false but still calls the end callback once, so a caller that goes
    // on from its callback is not left waiting.
    EXPECT_FALSE(manager->PlayCinematic("NoSuchQuest", [&] { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(StoryManagerTest, SectionRoundTrips) {
    // "Intro" waiting on its first battle (step 5) writes shot 4 and the scene on show.
    engine->RestoreState(manager->GetCinematicByName("Intro"), 5);
    scenes->SetScene("Intro/EmptyScene");
    JSONNode saved = manager->GetStoryProgressJSON();
    EXPECT_EQ(saved["currentSceneName"].Value(), "Intro/EmptyScene");
    EXPECT_EQ(saved["cinematic"].Value(), "Intro");
    // One less than the waiting step, since continuing adds one: 4 + 1 runs step 5 again and the
    // battle is offered anew.
    EXPECT_EQ(saved["shot"].AsInt(), 4);

    // Read back: the quest sits before its waiting step, nothing runs until continued.
    engine->RestoreState(nullptr, -1);
    manager->LoadStoryProgressFromJSON(saved);
    ASSERT_TRUE(manager->currentQuest());
    EXPECT_EQ(engine->currentShotIndex(), 4);
    EXPECT_EQ(*scenes->currentSceneName, "Intro/EmptyScene");

    // A loadout tutorial is not restorable: only the scene is written.
    manager->PlayCinematic("CA1L1_loadout", nullptr);
    saved = manager->GetStoryProgressJSON();
    // Asks for the keys themselves: a quest that can't be restored must leave them out, not write
    // them empty.
    EXPECT_TRUE(saved.HasKey("currentSceneName"));
    EXPECT_FALSE(saved.HasKey("cinematic"));
    EXPECT_FALSE(saved.HasKey("shot"));

    // An unknown quest restores an idle engine; no scene key loads the hangar.
    manager->LoadStoryProgressFromJSON(JSONNode::Parse(R"({"cinematic": "Gone", "shot": 3})"));
    EXPECT_FALSE(engine->IsCinematicPlaying());
    // The empty name stands for the default set and stays empty; it is not replaced by the name of
    // the set it shows.
    EXPECT_EQ(*scenes->currentSceneName, "");
}

// What the section read is what it writes until the story moves on: a restored step still waits to
// be replayed, and a quest the table lacks is kept for when the table has it again.
TEST_F(StoryManagerTest, ARestoredPlaceIsWrittenBackAsReadUntilTheStoryMoves) {
    // Here 4 is already the place before the waiting step. Taking one off again at each save would
    // drift to 3, then 2, over repeated loads, and replay steps the player had finished; hence the
    // second round trip below.
    const JSONNode waiting =
        JSONNode::Parse(R"({"currentSceneName": "Intro/EmptyScene", "cinematic": "Intro", "shot": 4})");
    manager->LoadStoryProgressFromJSON(waiting);
    EXPECT_EQ(manager->GetStoryProgressJSON().ToString(0), waiting.ToString(0));
    manager->LoadStoryProgressFromJSON(manager->GetStoryProgressJSON());
    EXPECT_EQ(manager->GetStoryProgressJSON().ToString(0), waiting.ToString(0));
    // Once the engine stands on the waiting step, that is the step a restart replays.
    engine->RestoreState(manager->GetCinematicByName("Intro"), 5);
    EXPECT_EQ(manager->GetStoryProgressJSON()["shot"].AsInt(), 4);

    const JSONNode unknown =
        JSONNode::Parse(R"({"currentSceneName": "Intro/EmptyScene", "cinematic": "Gone", "shot": 3})");
    log().Clear();
    manager->LoadStoryProgressFromJSON(unknown);
    EXPECT_TRUE(
        log().Contains("Story: quest \"Gone\" is not in the quest table; it is kept in the save as it was"));
    EXPECT_FALSE(engine->IsCinematicPlaying());
    // The kept section comes back whole, scene and step included. Its 3 is not lowered, although
    // the engine is idle and holds no such quest.
    EXPECT_EQ(manager->GetStoryProgressJSON().ToString(0), unknown.ToString(0));
    // A quest played since replaces it.
    manager->PlayCinematic("Act3intro", nullptr);
    EXPECT_NE(manager->GetStoryProgressJSON()["cinematic"].Value(), "Gone");
}

TEST_F(StoryManagerTest, SavedSceneNamesAreUsedOnlyWhenPlain) {
    struct Case {
        const char* name;
        bool safe;
    };
    // The name becomes part of a resource path under Cinematics, so each part between slashes has
    // to be an ordinary name. Refused are dot parts, empty parts (a leading, doubled or trailing
    // slash), backslashes and control characters; spaces, digits, underscores and hyphens pass.
    // The empty name passes because it means the default set.
    const Case cases[] = {
        {"Act2/Briefing0", true},    {"Intro/Empty Scene_2-b", true}, {"", true},
        {"../Configs/level", false}, {"Act2/./Hangar", false},        {"Act2//Hangar", false},
        {"/etc/passwd", false},      {"Act2\\Hangar", false},         {"Act2/Hangar/", false},
        {"Act2/Han\ngar", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StoryManager::IsSafeSceneName(c.name), c.safe) << c.name;
    JSONNode node = JSONNode::Object();
    node["currentSceneName"] = "../../secret";
    // A refused name does not stop the load: it is logged and the default set is shown instead.
    manager->LoadStoryProgressFromJSON(node);
    EXPECT_EQ(*scenes->currentSceneName, "") << "read as the empty name";
    EXPECT_TRUE(log().Contains("is not a plain name"));
}

// Adds nothing to the set-up; it groups the tests that work on the scenes directly.
class StoryScenesTest : public StoryManagerTest {};

TEST_F(StoryScenesTest, SameNameReactivationEmptyAndMissing) {
    scenes->SetScene("Act2/Briefing0");
    CinematicScene* first = scenes->currentScene();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // Lets the camera path run on, so that a restart at 0 can be told from a path left alone.
    StepSeconds(2);
    ASSERT_TRUE(first->cameraPath);
    const float elapsed = first->cameraPath->elapsed();
    EXPECT_GT(elapsed, 1.5f);

    scenes->SetScene("Act2/Briefing0"); // active: nothing happens
    EXPECT_EQ(scenes->currentScene(), first);
    EXPECT_FLOAT_EQ(first->cameraPath->elapsed(), elapsed);

    // Dispose hides the set but does not destroy it: the same object must come back, active again
    // and with its camera rewound. Setting the name of a set that is still active leaves the
    // camera where it was.
    scenes->Dispose(); // the hub closed
    EXPECT_FALSE(first->gameObject()->activeSelf());
    scenes->SetScene("Act2/Briefing0"); // back: the same set, its camera from the start
    EXPECT_EQ(scenes->currentScene(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(first->cameraPath->elapsed(), 0);

    scenes->SetScene("");
    EXPECT_EQ(*scenes->currentSceneName, "");
    ASSERT_TRUE(scenes->currentScene());
    EXPECT_EQ(scenes->currentScene()->gameObject()->name, "Hangar");

    log().Clear();
    scenes->SetScene("Act9/Nothing");
    EXPECT_TRUE(log().Contains(LogLevel::Error,
                               "Could not load scene Cinematics/Act9/Nothing Rollback to default scene."));
    // The requested name is kept although another set is shown, so the name and the set on show
    // can differ after a failed load.
    EXPECT_EQ(*scenes->currentSceneName, "Act9/Nothing");
    EXPECT_EQ(scenes->currentScene()->gameObject()->name, "Hangar");
}

TEST_F(StoryScenesTest, WithoutTheFallbackTheOldSetStays) {
    scenes->SetScene("Act3/Act3Intro");
    CinematicScene* shown = scenes->currentScene();
    // Done after the first set is on show: that instance stays usable, while the requested set and
    // the fallback can no longer be loaded. With nothing to show instead, both the set and its
    // name must stay, unlike after a failed load that reached the fallback.
    Resources::ResetForTests(); // no templates at all
    scenes->SetScene("Act2/Briefing0");
    EXPECT_EQ(scenes->currentScene(), shown);
    EXPECT_EQ(*scenes->currentSceneName, "Act3/Act3Intro");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Could not load the fallback scene Cinematics/Act2/Hangar"));
}

TEST_F(StoryScenesTest, TimedShotsCameraPathsLastTheirScenes) {
    struct Case {
        const char* name;
        float seconds;
    };
    // A timed shot advances by its own duration, not when the camera arrives, so the two lengths
    // are set separately. Changing one without the other would stop the path and its shot from
    // ending together.
    const Case cases[] = {{"Intro/BarretDeath1", 5}, {"Act1/ElevatorIntro", 4}, {"Act1/RunToShip", 4},
                          {"Act1/TakeOff", 4.3f},    {"Act1/Landing1", 7.5f},   {"Act2/Landing2", 5},
                          {"Act2/Landing3", 5},      {"Act2/Deploying", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes->SetScene(c.name);
        // Checks both pointers before the path is read; a set without a camera path fails here and
        // does not crash.
        ASSERT_TRUE(scenes->currentScene() && scenes->currentScene()->cameraPath);
        EXPECT_FLOAT_EQ(scenes->currentScene()->cameraPath->duration(), c.seconds);
    }
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

// Without the screens a quest reaches, every step that would wait on one goes on at once with a
// line naming quest, step and target; the quest plays to its end and nothing stays locked.
TEST_F(StoryManagerTest, MissingTargetsNeverHoldTheStory) {
    struct Case {
        const char* quest;
        std::vector<const char*> lines;
    };
    // Each text is the middle of a log line, from the quest's name to the missing target. The step
    // number is part of it, so moving a step in the table means changing it here. Only presence is
    // checked; further lines do not fail the test.
    const Case cases[] = {
        {"Tower",
         {"\"Tower\" step 0: UI.StoryDialog", "\"Tower\" step 1: UI.MainMenu button",
          "\"Tower\" step 2: UI.Map", "\"Tower\" step 3: UI.Tower"}},
        {"Intro",
         {"\"Intro\" step 5: UI.CSRBattle", "\"Intro\" step 13: Tutorial.FirstRewardScreen",
          "\"Intro\" step 16: UI.Summon"}},
        {"CA1L4", {"\"CA1L4\" step 10: UI.WeaponInfo"}},
        {"CA1L2_loadout", {"\"CA1L2_loadout\" step 1: Tutorial.CombatPlanningEnemy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        log().Clear();
        int ended = 0;
        ASSERT_TRUE(manager->PlayCinematic(c.quest, [&] { ++ended; }));
        // Has to outlast the sum of a quest's timed scenes; if they grow beyond 30 seconds, the
        // end count below stays 0.
        StepSeconds(30); // the timed scenes on the way
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(engine->IsCinematicPlaying());
        for (const char* line : c.lines) EXPECT_TRUE(log().Contains(line)) << line;
        // Asked after the end, so both locks must be free whichever step took them and whichever
        // targets were missing.
        EXPECT_FALSE(engine->HoldsLock("loadout"));
        EXPECT_FALSE(engine->HoldsLock("bottomBar"));
    }
}

TEST_F(StoryManagerTest, PlayQueueClearsTheQueueBeforeItStarts) {
    // "CA2L2" queues "Tower" from one of its steps; with no screens it runs straight through.
    manager->QueueCinematic("CA2L2");
    // The whole quest plays inside this call, so "Tower" is queued before it returns. If the queue
    // were cleared after the quest started, that new entry would be wiped and the check below
    // would find none.
    EXPECT_TRUE(manager->PlayQueue());
    ASSERT_TRUE(manager->queuedQuest());
    EXPECT_EQ(manager->queuedQuest()->name, "Tower");
}

} // namespace
} // namespace Grimward
