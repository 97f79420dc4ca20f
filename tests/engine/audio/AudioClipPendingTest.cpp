// A clip whose samples are made on another thread: known length at once, samples when they come.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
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
    EXPECT_NEAR(clip->Sample(2, 0), 0.3f, 0.4f / 32767);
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

// Samples are kept as 16-bit steps of the clip's own peak: quiet and loud clips alike come back
// within half a step, a peak above full scale included, and silence stays silence.
TEST(AudioClipPendingTest, SamplesComeBackWithin16BitRounding) {
    struct Case {
        const char* name;
        float amplitude;
    };
    const Case cases[] = {
        {"quiet", 0.01f}, {"music", 0.45f}, {"full", 1.0f}, {"hot", 1.7f}, {"silent", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> samples(2000);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = c.amplitude * std::sin(0.37f * float(i));
        auto clip = AudioClip::Create(c.name, samples, 2, 22050);
        ASSERT_EQ(clip->samples(), 1000);
        const float halfStep = c.amplitude / 32767 * 0.51f;
        const auto back = clip->data();
        ASSERT_EQ(back.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_NEAR(back[i], samples[i], halfStep) << i;
            ASSERT_EQ(clip->Sample(int(i / 2), int(i % 2)), back[i]) << i;
        }
        EXPECT_EQ(clip->pcm().size(), samples.size());
    }
}

} // namespace
