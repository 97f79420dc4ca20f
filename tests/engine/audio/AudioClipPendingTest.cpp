// A clip whose samples are made on another thread: known length at once, samples when they come.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

TEST(AudioClipPendingTest, LengthAtOnceSamplesWhenMade) {
    std::promise<std::vector<float>> made;
    auto clip = AudioClip::CreatePending("later", 4, 1, 22050, made.get_future());
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FALSE(clip->ready());
    std::thread worker([&] { made.set_value({0.1f, 0.2f, 0.3f, 0.4f}); });
    worker.join();
    EXPECT_TRUE(clip->ready());
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), 0.3f);
    EXPECT_EQ(clip->data().size(), 4u);
}

TEST(AudioClipPendingTest, SamplesThatNeverComeAreSilenceOfTheLength) {
    auto clip = [] {
        std::promise<std::vector<float>> abandoned;
        return AudioClip::CreatePending("never", 3, 2, 22050, abandoned.get_future());
    }();
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->data(), std::vector<float>(6, 0.0f));
}

} // namespace
