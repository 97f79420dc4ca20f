/*
 * Decodes a real Ogg Vorbis file from the source tree and compares its format, length and level
 * with the known tone, then checks that a cut-off copy is refused with an error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// A 0.5 s, 440 Hz mono tone at 22,050 Hz and amplitude 12000/32768, encoded with oggenc.
std::vector<std::uint8_t> ReadTone() {
    std::ifstream in(std::string(GRIMWARD_SOURCE_DIR) + "/tests/engine/audio/data/tone440.ogg",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipOgg, DecodesAVorbisFile) {
    const auto bytes = ReadTone();
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto clip = AudioClip::Decode("tone", bytes, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    float peak = 0;
    for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 12000.0f / 32768.0f, 0.05f); // lossy, but the level survives
}

TEST(AudioClipOgg, TruncatedFileFailsWithAReason) {
    auto bytes = ReadTone();
    // Makes sure the resize below shortens the data; on a smaller file it would pad with zeros
    // instead.
    ASSERT_GT(bytes.size(), 200u);
    bytes.resize(200);
    std::string error;
    // The error string is passed by pointer and must be filled whenever null comes back.
    EXPECT_EQ(AudioClip::Decode("tone", bytes, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engine
