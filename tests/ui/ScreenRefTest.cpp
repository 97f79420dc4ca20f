/*
 * Checks references that build their object on first use. Two references wait on one shared
 * builder; reading either runs it once and fills both, while asking whether they exist or peeking
 * runs nothing. Followers read through another reference, and assigning a value ends the wait.
 */
#include "tests/support/TestEnv.h"

#include "game/Prelude.h"
#include "game/ui/ScreenRef.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace Grimward {
namespace {

class Panel : public Behaviour {};
// Derived from Panel so that a reference to the base type can follow one to the derived type.
class WidePanel : public Panel {};

// Two entries filled by one builder, as a builder of a screen and its popup fills both.
class ScreenRefTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        build = std::make_shared<ScreenBuild>();
        build->name = "pair";
        // The builder writes straight into the fixture's references. It counts its runs, and
        // fillsSecond lets a test leave the second one empty.
        build->build = [this] {
            ++runs;
            first = GameObject::Create("First")->AddComponent<WidePanel>();
            if (fillsSecond) second = GameObject::Create("Second")->AddComponent<Panel>();
        };
        first.Defer(build);
        second.Defer(build);
    }

    std::shared_ptr<ScreenBuild> build;
    ScreenRef<WidePanel> first;
    ScreenRef<Panel> second;
    int runs = 0;
    bool fillsSecond = true;
};

TEST_F(ScreenRefTest, AskingWhetherAnEntryExistsBuildsNothing) {
    EXPECT_TRUE(first);
    EXPECT_TRUE(second != nullptr);
    EXPECT_FALSE(first == nullptr);
    // Before the build, a reference counts as existing on its builder's promise, though peek still
    // finds nothing.
    EXPECT_TRUE(first.pending());
    EXPECT_EQ(first.peek(), nullptr);
    EXPECT_EQ(runs, 0);
}

TEST_F(ScreenRefTest, TheFirstReadBuildsOnceForEveryEntryOfItsBuilder) {
    WidePanel* made = first.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(runs, 1);
    // Peek doesn't build, so finding an object here proves that reading first filled second as
    // well.
    EXPECT_NE(second.peek(), nullptr) << "the builder filled its other entry";
    EXPECT_EQ(second->gameObject()->name, "Second");
    EXPECT_EQ(first.get(), made);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(first.pending());
}

TEST_F(ScreenRefTest, AnEntryItsBuilderLeftEmptyReadsAsMissing) {
    fillsSecond = false;
    EXPECT_NE(first.get(), nullptr);
    // Once the builder has run, its result replaces the promise: second is now missing, and
    // reading it doesn't run the builder again.
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_FALSE(second) << "a built entry left empty must not claim to exist";
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenRefTest, AFollowerReadsThroughAndBuildsOnlyWhenRead) {
    ScreenRef<WidePanel> same;
    ScreenRef<Panel> base;
    same.Follow(first);
    // FollowAs links across types, here from WidePanel to its base Panel.
    base.FollowAs(first);
    EXPECT_TRUE(same && base);
    EXPECT_EQ(base.peek(), nullptr);
    EXPECT_EQ(runs, 0);
    // Reading through the follower runs the builder of first, and both then give the same object.
    Panel* read = base.get();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(read, first.peek());
    EXPECT_EQ(same.get(), first.peek());
    // A destroyed object reads as gone through every follower.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(same);
    EXPECT_EQ(base.get(), nullptr);
}

TEST_F(ScreenRefTest, AssigningAnEntryDropsItsWait) {
    Panel* own = GameObject::Create("Own")->AddComponent<Panel>();
    // Assigning an object, or null below, replaces the pending build, so later reads don't run the
    // builder.
    second = own;
    EXPECT_EQ(second.get(), own);
    EXPECT_EQ(runs, 0);
    second = nullptr;
    EXPECT_FALSE(second);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace Grimward
