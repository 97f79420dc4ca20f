// The story engine on its own: steps, advance arithmetic, waits on real time, ends and failures.
#include "game/story/StoryEngine.h"
#include "game/missions/Level.h"
#include "game/story/StoryScenesManager.h"
#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <climits>
#include <string>
#include <vector>

namespace Grimward {
namespace {

// Drives the story engine with small hand-made quests and watches what runs. StartQuest runs the
// first step at once; after that a test moves the engine itself with Next, RestoreState or
// ContinueQuest, or lets frames pass for timed steps. Steps leave their index in the shared list
// of runs and the end callback raises a counter, so a test compares those two with the engine's
// own index. The list also holds what StartQuest ran, so it must be cleared before the move under
// test where only that move counts.
class StoryEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Story");
        engine = go->AddComponent<StoryEngine>();
    }
    // The time scale and the level list are static and outlive the fixture; without this reset a
    // paused clock or a registered level would leak into the next test.
    void TearDown() override {
        Time::timeScale = 1;
        Level::ALL.clear();
        EngineTest::TearDown();
    }

    // A quest of n steps that record their index; steps listed in `advancing` advance by themselves.
    std::shared_ptr<Quest> Recorder(int n, std::vector<int> advancing = {}) {
        std::vector<Quest::Step> steps;
        for (int i = 0; i < n; ++i)
            steps.push_back([this, i, advancing] {
                // Recorded before Next, so the list keeps playing order even if Next runs the
                // following step before it returns.
                ran.push_back(i);
                for (int a : advancing)
                    if (a == i) engine->Next();
            });
        return std::make_shared<Quest>("Test", std::move(steps), true);
    }

    StoryEngine* engine = nullptr;
    std::vector<int> ran;
    // A count and not a flag, so that an end callback called twice also fails the test.
    int ended = 0;
};

// A saved step outside the quest (a damaged save) is held at its ends: past the last ends the quest.
TEST_F(StoryEngineTest, SavedStepOutsideTheQuestIsHeldAtItsEnds) {
    struct Case {
        int saved;
        int runs; // -1: the quest ends
    };
    // With five steps, a saved 2 goes on to step 3, while -1 and -2 both go on to step 0. A saved
    // 6 has no step left and ends the quest. The two extremes guard the arithmetic: adding 1 to an
    // unheld INT_MAX would overflow.
    const Case cases[] = {{INT_MAX, -1}, {6, -1}, {INT_MIN, 0}, {-2, 0}, {-1, 0}, {2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ran.clear();
        ended = 0;
        engine->StartQuest(Recorder(5), [this] { ++ended; });
        engine->RestoreState(engine->currentQuest(), c.saved);
        // Drops what StartQuest ran, leaving only the effect of Next. The end callback given to
        // StartQuest must survive RestoreState with the same quest, or the count below would stay
        // 0.
        ran.clear();
        engine->Next(1);
        if (c.runs < 0) {
            EXPECT_TRUE(ran.empty());
            EXPECT_EQ(ended, 1);
        } else {
            EXPECT_EQ(ran, std::vector<int>{c.runs});
        }
    }
}

TEST_F(StoryEngineTest, NextMovesByStepClampedAtZeroAndEndsPastTheLast) {
    struct Case {
        int at, step;
        int runs; // -1: the quest ends
    };
    // Traced: 3 - 2 runs step 1; 2 - 5 is -3 and is raised to 0; 4 + 1 is 5, the number of steps,
    // so the quest ends; 4 + 7 ends it in the same way, with one callback.
    const Case cases[] = {{3, -2, 1}, {2, -5, 0}, {3, 1, 4}, {4, 1, -1}, {4, 7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " + " + std::to_string(c.step));
        ran.clear();
        ended = 0;
        engine->StartQuest(Recorder(5), [this] { ++ended; });
        engine->RestoreState(engine->currentQuest(), c.at);
        ran.clear();
        engine->Next(c.step);
        if (c.runs < 0) {
            EXPECT_TRUE(ran.empty());
            EXPECT_EQ(ended, 1);
            EXPECT_FALSE(engine->IsCinematicPlaying());
        } else {
            EXPECT_EQ(ran, std::vector<int>{c.runs});
            EXPECT_EQ(engine->currentShotIndex(), c.runs);
        }
    }
}

TEST_F(StoryEngineTest, QuestOfImmediateStepsEndsInsideStartQuest) {
    // No frame is stepped here: all three steps and the end callback must run before StartQuest
    // returns.
    engine->StartQuest(Recorder(3, {0, 1, 2}), [this] { ++ended; });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(engine->IsCinematicPlaying());
}

TEST_F(StoryEngineTest, ReplacedQuestNeverCallsItsEndAndReleasesItsLocks) {
    int firstEnded = 0, released = 0;
    engine->StartQuest(Recorder(3), [&] { ++firstEnded; });
    engine->TakeLock("bar", [&] { ++released; });
    // Replacing a quest differs from ending it: the lock's release callback runs, the first
    // quest's end callback is dropped for good.
    engine->StartQuest(Recorder(2), [this] { ++ended; });
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(released, 1);
    // Step 0 ran at the start, so the first Next runs step 1, the last, and the second goes past
    // it and ends the quest.
    engine->Next();
    engine->Next();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(firstEnded, 0);
}

TEST_F(StoryEngineTest, ContinueQuest) {
    EXPECT_FALSE(engine->ContinueQuest()) << "idle";
    EXPECT_FALSE(engine->IsCinematicPlaying());

    engine->StartQuest(Recorder(2), [this] { ++ended; });
    EXPECT_TRUE(engine->ContinueQuest()); // runs step 1, the last
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_TRUE(engine->ContinueQuest()) << "true even though it ended the quest";
    EXPECT_EQ(ended, 1);

    // A pending story level: completed goes on, not completed fails back to the remembered scene.
    auto level = std::make_shared<Level>("L1", 0.0f, 1.0f, RoomSpeciesList{});
    Level::ALL.push_back(level);
    // Both outcomes clear the pending level. Completed runs step 1 of three and the quest stays
    // open; not completed runs nothing more, returns false and still calls the end callback.
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        ran.clear();
        ended = 0;
        engine->StartQuest(Recorder(3), [this] { ++ended; });
        engine->StartCombat("L1");
        level->m_completed = completed;
        EXPECT_EQ(engine->ContinueQuest(), completed);
        EXPECT_EQ(engine->pendingLevel(), nullptr);
        EXPECT_EQ(engine->IsCinematicPlaying(), completed);
        EXPECT_EQ(ended, completed ? 0 : 1);
        EXPECT_EQ(ran, completed ? (std::vector<int>{0, 1}) : std::vector<int>{0});
    }
}

TEST_F(StoryEngineTest, GetStateOnIdleGivesNoQuestAndTheLastIndex) {
    engine->StartQuest(Recorder(2, {0, 1}), nullptr);
    std::shared_ptr<Quest> quest;
    // A value the engine would not produce here, so the 2 below proves the index is written even
    // when the call returns false. It is one past the last step.
    int shot = -7;
    EXPECT_FALSE(engine->GetState(quest, shot));
    EXPECT_EQ(quest, nullptr);
    EXPECT_EQ(shot, 2);
}

// The time at which a timed scene advances, and the warning for fades longer than the scene.
TEST_F(StoryEngineTest, TimedScenesAdvanceOnRealTime) {
    struct Case {
        float duration, in, out;
        bool warns;
    };
    // The warning compares both fades together with the duration: 2 + 0 in a scene of 2 just fits,
    // 1 + 0.5 in a scene of 1 does not. The scene still advances at its duration.
    const Case cases[] = {{5, 2, 0, false}, {4.3f, 0, 0.5f, false}, {2, 2, 0, false}, {1, 1, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        log().Clear();
        ran.clear();
        std::vector<Quest::Step> steps{[&] { engine->ShowScene("Nowhere", c.duration, c.in, c.out); },
                                       [this] { ran.push_back(1); }};
        engine->StartQuest(std::make_shared<Quest>("Timed", std::move(steps), true), nullptr);
        // Paused game time does not hold the story.
        Time::timeScale = 0;
        // Brackets the moment from both sides: a scene of 5 seconds has not advanced at 4.9 and
        // has at 5.1.
        StepSeconds(c.duration - 0.1);
        EXPECT_TRUE(ran.empty());
        StepSeconds(0.2);
        EXPECT_EQ(ran, std::vector<int>{1});
        EXPECT_EQ(log().Contains(StoryEngine::kShortScene), c.warns);
        Time::timeScale = 1;
    }
}

TEST_F(StoryEngineTest, ConditionAndWaitAtTimeScaleZero) {
    bool ready = false;
    std::vector<Quest::Step> steps{[&] { engine->NextCondition([&] { return ready; }); },
                                   [this] { engine->Wait(2); }, [this] { ran.push_back(2); }};
    Time::timeScale = 0;
    engine->StartQuest(std::make_shared<Quest>("Waits", std::move(steps), true), nullptr);
    StepSeconds(1);
    EXPECT_EQ(engine->currentShotIndex(), 0);
    ready = true;
    // The condition is polled on frames, so changing the flag moves nothing until frames pass.
    StepFrames(2);
    EXPECT_EQ(engine->currentShotIndex(), 1);
    StepSeconds(2.1);
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(StoryEngineTest, StaleWaitOfAReplacedQuestNeverAdvancesTheNext) {
    // The old wait would fire after 1 second, inside the 1.5 stepped below. Were it not dropped
    // with its quest, it would push the recorder on and the list would read 0, 1.
    std::vector<Quest::Step> waiting{[this] { engine->Wait(1); }, [] {}};
    engine->StartQuest(std::make_shared<Quest>("Old", std::move(waiting), true), nullptr);
    engine->StartQuest(Recorder(3), nullptr);
    StepSeconds(1.5);
    EXPECT_EQ(ran, std::vector<int>{0}) << "the new quest still waits on its first step";
    EXPECT_EQ(engine->currentShotIndex(), 0);
}

TEST_F(StoryEngineTest, MissingTargetLogsQuestStepAndTargetAndGoesOn) {
    std::vector<Quest::Step> steps{[this] { engine->MissingTarget("UI.Nowhere", true); },
                                   [this] { ran.push_back(1); }};
    // The step is reported and passed within StartQuest, without a frame. The line must name step
    // 0, the one that lacked its target, not the step the engine goes on to.
    engine->StartQuest(std::make_shared<Quest>("Lost", std::move(steps), true), nullptr);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(log().Contains("Story: quest \"Lost\" step 0: UI.Nowhere is not in the game"));
}

} // namespace
} // namespace Grimward
