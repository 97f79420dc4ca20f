// The music is made on a worker when first played and kept as 16-bit; what plays must be the samples
// it always was, within 16-bit rounding.
#include "game/content/MusicContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>

using namespace Grimward;

namespace {

std::uint64_t Fnv1a(const std::vector<float>& samples) {
    std::uint64_t h = 1469598103934665603ull;
    for (float f : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 255u;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Every clip the game's music content holds.
std::vector<std::shared_ptr<AudioClip>> AllClips() {
    const auto& t = MusicContent::Get();
    std::vector<std::shared_ptr<AudioClip>> all;
    for (const auto* list : {&t.intro, &t.drones, &t.music, &t.sfx})
        all.insert(all.end(), list->begin(), list->end());
    for (const auto& clip : {t.combatIntro, t.combatAction, t.combatEnding, t.hit, t.button})
        all.push_back(clip);
    return all;
}

TEST(MusicSynthesisTest, EveryTrackHasTheSamplesItAlwaysHadWithin16BitRounding) {
    struct Expected {
        size_t frames;
        std::uint64_t checksum;
    };
    // Taken from the synthesis as it was when every track was made on the main thread at start.
    const std::map<std::string, Expected> expected = {
        {"intro_hangar", {551250, 0x2a076ba0a7690fd7ull}}, {"intro_signal", {551250, 0xb1edca1d0d614efaull}},
        {"drone_deep", {463050, 0xebe37d7e2754ffaeull}},   {"drone_vent", {463050, 0x28b27530931fd1beull}},
        {"drone_hull", {463050, 0x7d4e425d990f72cfull}},   {"music_patrol", {423360, 0x5b47cf34e017b377ull}},
        {"music_hive", {441000, 0x016ed8484166b3ccull}},   {"music_depot", {407076, 0xc680c94c16c5da0eull}},
        {"ambient_1", {77175, 0xc1b665d043321a42ull}},     {"ambient_2", {77175, 0x1262ca9eb2454cddull}},
        {"ambient_3", {77175, 0xf87642000e26d778ull}},     {"ambient_4", {77175, 0xac8074bb54bdeaf0ull}},
        {"combat_intro", {352800, 0x70378dafddb63bebull}}, {"combat_action", {352800, 0x54478111d61e7d30ull}},
        {"combat_ending", {88200, 0x28025cbf2fd300eeull}}, {"combat_hit", {35280, 0x5e3dd53dc6b98359ull}},
        {"music_button", {3307, 0xa1439c2444e99f14ull}},
    };
    const std::vector<std::shared_ptr<AudioClip>> all = AllClips();
    ASSERT_EQ(all.size(), expected.size());
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name);
        const auto it = expected.find(clip->name);
        ASSERT_NE(it, expected.end());
        // The length is known before the samples are made, and it is theirs.
        EXPECT_EQ(size_t(clip->samples()), it->second.frames);
        const std::vector<float> made = MusicContent::SynthesiseNow(clip->name);
        EXPECT_EQ(made.size(), it->second.frames);
        EXPECT_EQ(Fnv1a(made), it->second.checksum);
        const std::vector<float> kept = clip->data();
        ASSERT_EQ(kept.size(), made.size());
        // Half a step of the clip's own peak, and a little for float arithmetic.
        const float tolerance = clip->pcmScale() * 0.51f;
        float worst = 0;
        for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::abs(kept[i] - made[i]));
        EXPECT_LE(worst, tolerance);
        EXPECT_GT(clip->pcmScale(), 0.0f);
    }
}

// A track is made when it is first played, never before; playing it asks the worker for it alone.
TEST(MusicSynthesisTest, OnlyTracksPlayedOrReadAreMade) {
    const std::vector<std::shared_ptr<AudioClip>> all = AllClips();
    // Other tests of this program may have played some already.
    std::vector<std::shared_ptr<AudioClip>> unplayed;
    for (const auto& clip : all)
        if (!clip->ready()) unplayed.push_back(clip);
    if (unplayed.empty()) GTEST_SKIP() << "every track was played before this test";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const auto& clip : unplayed) EXPECT_FALSE(clip->ready()) << clip->name << " was made unasked";
    const size_t before = MusicContent::TracksAskedFor();
    unplayed[0]->Prepare(); // as the audio system does when the track starts
    unplayed[0]->Prepare();
    EXPECT_EQ(MusicContent::TracksAskedFor(), before + 1);
    EXPECT_EQ(unplayed[0]->data().size(), size_t(unplayed[0]->samples()));
    EXPECT_TRUE(unplayed[0]->ready());
    for (size_t i = 1; i < unplayed.size(); ++i) EXPECT_FALSE(unplayed[i]->ready()) << unplayed[i]->name;
}

} // namespace
