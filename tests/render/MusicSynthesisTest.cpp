// The music is made on a worker now; what plays must be the very samples it was before.
#include "game/content/MusicContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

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

TEST(MusicSynthesisTest, EveryTrackHasTheSamplesItAlwaysHad) {
    struct Expected {
        size_t frames;
        std::uint64_t checksum;
    };
    // Taken from the synthesis as it was when every track was made on the main thread at start.
    const std::map<std::string, Expected> expected = {
        {"intro_hangar", {551250, 0x2a076ba0a7690fd7ull}},  {"intro_signal", {551250, 0xb1edca1d0d614efaull}},
        {"drone_deep", {463050, 0xebe37d7e2754ffaeull}},    {"drone_vent", {463050, 0x28b27530931fd1beull}},
        {"drone_hull", {463050, 0x7d4e425d990f72cfull}},    {"music_patrol", {423360, 0x5b47cf34e017b377ull}},
        {"music_hive", {441000, 0x016ed8484166b3ccull}},    {"music_depot", {407076, 0xc680c94c16c5da0eull}},
        {"ambient_1", {77175, 0xc1b665d043321a42ull}},      {"ambient_2", {77175, 0x1262ca9eb2454cddull}},
        {"ambient_3", {77175, 0xf87642000e26d778ull}},      {"ambient_4", {77175, 0xac8074bb54bdeaf0ull}},
        {"combat_intro", {352800, 0x70378dafddb63bebull}},  {"combat_action", {352800, 0x54478111d61e7d30ull}},
        {"combat_ending", {88200, 0x28025cbf2fd300eeull}},  {"combat_hit", {35280, 0x5e3dd53dc6b98359ull}},
        {"music_button", {3307, 0xa1439c2444e99f14ull}},
    };
    const auto& t = MusicContent::Get();
    std::vector<std::shared_ptr<AudioClip>> all;
    for (const auto* list : {&t.intro, &t.drones, &t.music, &t.sfx}) all.insert(all.end(), list->begin(), list->end());
    for (const auto& clip : {t.combatIntro, t.combatAction, t.combatEnding, t.hit, t.button}) all.push_back(clip);
    ASSERT_EQ(all.size(), expected.size());
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name);
        const auto it = expected.find(clip->name);
        ASSERT_NE(it, expected.end());
        // The length is known before the samples are made, and it is theirs.
        EXPECT_EQ(size_t(clip->samples()), it->second.frames);
        EXPECT_EQ(clip->data().size(), it->second.frames);
        EXPECT_EQ(Fnv1a(clip->data()), it->second.checksum);
    }
}

} // namespace
