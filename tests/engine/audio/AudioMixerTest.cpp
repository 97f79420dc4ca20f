/*
 * Covers the audio code below the component level: mixer groups and snapshots, decibel conversion,
 * WAV and Ogg decoding, and the voices of AudioSystem. Mixer levels move only when the test calls
 * Update. On the virtual device voice time comes from the clock values given to Update, and the
 * sample tests call Mix directly and read the interleaved stereo output. The last tests open a
 * device through SDL, where real threads take part and waits need time limits. AudioSystem is a
 * single shared instance, so each fixture that uses it stops its voices and closes it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {
namespace {

// A master group with two children and two snapshots. Normal is given no levels and so stands for
// 0 dB, while Dimmed lowers Music by 20 dB and SFX by 6 dB.
struct MixerFixture : ::testing::Test {
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main");
    AudioMixerGroup* music = mixer->AddGroup("Music");
    AudioMixerGroup* sfx = mixer->AddGroup("SFX");
    AudioMixerSnapshot* normal = mixer->AddSnapshot("Normal");
    AudioMixerSnapshot* dimmed = mixer->AddSnapshot("Dimmed");

    void SetUp() override {
        dimmed->SetVolume(music, -20.0f);
        dimmed->SetVolume(sfx, -6.0f);
        mixer->Update(0.0f);
    }
};

TEST_F(MixerFixture, SnapshotTransitionReachesItsLevelsOverTime) {
    EXPECT_FLOAT_EQ(music->volumeDb(), 0.0f);
    dimmed->TransitionTo(0.1f);
    mixer->Update(0.05f);
    // 0.05 s of a 0.1 s transition is half, and the level moves linearly in decibels: 0 + 0.5 *
    // (-20) = -10.
    EXPECT_NEAR(music->volumeDb(), -10.0f, 1e-3f); // half way
    EXPECT_TRUE(mixer->isTransitioning());
    // Five frames of 1/30 s add about 0.167 s, well past the end, so the levels must stop at their
    // targets and not overshoot.
    for (int i = 0; i < 5; ++i) mixer->Update(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(music->volumeDb(), -20.0f);
    EXPECT_FLOAT_EQ(sfx->volumeDb(), -6.0f);
    EXPECT_EQ(mixer->currentSnapshot(), dimmed);

    // A zero duration applies the levels inside the call; no Update follows before the check.
    normal->TransitionTo(0.0f); // at once
    EXPECT_FLOAT_EQ(music->volumeDb(), 0.0f);
}

TEST_F(MixerFixture, ExposedParameterOverridesSnapshotsUntilCleared) {
    mixer->ExposeVolume("MusicVolume", music);
    float db = 1.0f;
    EXPECT_FALSE(mixer->SetFloat("Nope", -3.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    // The snapshot changes underneath while the override is in force, so GetFloat still reports
    // -80. Clearing the override brings out the -20 dB of Dimmed, not the level from before it was
    // set.
    dimmed->TransitionTo(0.0f);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    // -80 dB is the floor and counts as exact silence, not as the tiny gain 0.0001.
    EXPECT_FLOAT_EQ(music->EffectiveGain(), 0.0f);
    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(music->volumeDb(), -20.0f);
}

TEST_F(MixerFixture, GainsMultiplyDownTheTree) {
    mixer->ExposeVolume("Master", mixer->master());
    mixer->SetFloat("Master", -6.0206f);
    mixer->ExposeVolume("Music", music);
    mixer->SetFloat("Music", -6.0206f);
    // -6.0206 dB is a gain of 0.5, and the gains of master and Music multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(music->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/SFX").front(), sfx);
    // An empty path matches every group: the master, Music and SFX. A name has to match whole, so
    // "usic" below finds nothing.
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 3u);
    EXPECT_TRUE(mixer->FindMatchingGroups("usic").empty());
}

TEST(AudioDecibels, ConvertsBothWays) {
    EXPECT_FLOAT_EQ(DecibelsToGain(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(GainToDecibels(0.0f), -80.0f);
}

// Builds a minimal 16-bit PCM WAV in memory: a 44-byte header, then the interleaved samples, all
// numbers little-endian whatever the host.
std::vector<std::uint8_t> MakeWav16(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xFF), out.push_back(v >> 8); };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header, so it is 36 header bytes plus the
    // data. Six samples give 12 data bytes and a size of 48.
    u32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk: 16 bytes long, format 1 for PCM, channels, rate, then bytes per second.
    // Stereo at 22050 Hz gives 22050 * 2 * 2 = 88200.
    u32(16), u16(1), u16(static_cast<std::uint16_t>(channels)), u32(rate), u32(rate * channels * 2);
    // Bytes per frame, 4 for stereo, then bits per sample.
    u16(static_cast<std::uint16_t>(channels * 2)), u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (auto s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

TEST(AudioClipDecode, Wav16Stereo) {
    // Six values in two channels make three frames. Sample(0, 1) is 16384 / 32768 = 0.5, and
    // Sample(1, 0) is -32768, which maps to exactly -1.
    auto bytes = MakeWav16({0, 16384, -32768, 32767, 100, -100}, 2, 22050);
    std::string error;
    auto clip = AudioClip::Decode("beep", bytes, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->Sample(0, 1), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
    EXPECT_NEAR(clip->length(), 3.0f / 22050.0f, 1e-7f);
}

TEST(AudioClipDecode, BadInputIsReported) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    auto truncatedFmt = MakeWav16({1, 2}, 1, 8000);
    // 20 bytes are the 12-byte RIFF header and the 8-byte header of the fmt chunk, so the chunk is
    // announced but its contents are gone.
    truncatedFmt.resize(20);
    std::vector<std::uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 0, 0, 0};
    const Case cases[] = {
        {{}, "not a WAV"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF/WAVE"},
        {truncatedFmt, "missing fmt or data"},
        {badOgg, "Ogg Vorbis decode failed"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode("x", c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Open(false) asks for no real device, so time passes only as the tests report it.
struct VirtualDevice : ::testing::Test {
    AudioSystem& audio = AudioSystem::instance();
    void SetUp() override { audio.Open(false); }
    void TearDown() override {
        audio.StopAll();
        audio.Close();
    }
};

TEST_F(VirtualDevice, PlaybackTimeAdvancesWithRealTime) {
    ASSERT_TRUE(audio.isVirtual());
    auto clip = AudioClip::Tone("tone", 440.0f, 1.0f);
    auto voice = audio.Start(clip, {.loop = false});
    audio.Update(10.0, 0.0f); // first report only sets the clock
    EXPECT_DOUBLE_EQ(audio.Time(voice), 0.0);
    audio.Update(10.25, 0.25f);
    EXPECT_NEAR(audio.Time(voice), 0.25, 1e-4);
    audio.SetPaused(voice, true);
    // A quarter second passes while paused; it must not be added now or made up for on resuming.
    audio.Update(10.5, 0.25f);
    EXPECT_NEAR(audio.Time(voice), 0.25, 1e-4);
    audio.SetPaused(voice, false);
    // One second on from 0.25 is past the end of the 1 s clip, and a voice that does not loop is
    // then over.
    audio.Update(11.5, 1.0f);
    EXPECT_FALSE(audio.IsPlaying(voice)); // reached its end
}

TEST_F(VirtualDevice, LoopingVoiceWrapsAndPitchScalesTime) {
    auto clip = AudioClip::Tone("tone", 440.0f, 1.0f);
    auto voice = audio.Start(clip, {.loop = true, .pitch = 2.0f});
    audio.Update(0.0, 0.0f);
    audio.Update(0.75, 0.75f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // 0.75 s at pitch 2 covers 1.5 s of the clip, which wraps at 1 s to 0.5.
    EXPECT_NEAR(audio.Time(voice), 0.5, 1e-3);
}

TEST_F(VirtualDevice, OneShotsOverlapInTheMix) {
    // A constant signal, so the expected level does not depend on which frame is looked at.
    std::vector<float> dc(4410, 0.25f);
    auto clip = AudioClip::Create("dc", dc, 1, 48000);
    auto a = audio.Start(clip, {});
    std::vector<float> out(64 * 2);
    audio.Mix(out.data(), 64);
    EXPECT_NEAR(out[10], 0.25f, 1e-5f);
    auto b = audio.Start(clip, {.gain = 0.5f});
    audio.Mix(out.data(), 64);
    EXPECT_EQ(audio.voiceCount(), 2);
    // The full voice and the half-gain one add up: 0.25 + 0.5 * 0.25 = 0.375. Indexes 10 and 11
    // are the left and right of frame 5, so the mono clip reaches both sides.
    EXPECT_NEAR(out[10], 0.375f, 1e-5f);
    EXPECT_NEAR(out[11], 0.375f, 1e-5f);
    audio.Stop(a);
    audio.Stop(b);
    EXPECT_EQ(audio.voiceCount(), 0);
}

// A clip made on demand is made as it starts to play, on the playing thread; mixing alone (the
// device thread) never makes it.
TEST_F(VirtualDevice, OnDemandClipsAreMadeWhenStartedNotWhenMixed) {
    int made = 0;
    auto clip = AudioClip::CreateOnDemand("later", 4410, 1, 48000, [&made] {
        ++made;
        return std::vector<float>(4410, 0.25f);
    });
    EXPECT_EQ(clip->samples(), 4410);
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(made, 0);
    audio.Start(clip, {});
    EXPECT_EQ(made, 1);
    std::vector<float> out(64 * 2);
    audio.Mix(out.data(), 64);
    EXPECT_NEAR(out[10], 0.25f, 1e-5f);
    // A second start reuses the samples already made.
    audio.Start(clip, {});
    EXPECT_EQ(made, 1);
    audio.StopAll();
}

// A clip asked of a worker as it starts to play: until its samples come, mixing stays silent and the
// voice waits at its start, so a track started early still plays whole, its first sample first.
TEST_F(VirtualDevice, PendingClipsAreAskedForAsTheyStartAndPlayWhole) {
    std::promise<std::vector<float>> made;
    int asked = 0;
    std::vector<float> ramp(4410);
    // A rising ramp shows where a voice is. Had the three silent mixes moved the voices on by 192
    // frames, frame 10 would come out near 0.046 in place of about 0.0023.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * float(i) / float(ramp.size());
    auto clip = AudioClip::CreatePending("later", 4410, 1, 48000, made.get_future(), [&asked] { ++asked; });
    EXPECT_EQ(asked, 0);
    audio.Start(clip, {});
    audio.Start(clip, {});
    // Two voices share the clip, but its samples are asked for once.
    EXPECT_EQ(asked, 1);
    std::vector<float> out(64 * 2);
    for (int i = 0; i < 3; ++i) {
        audio.Mix(out.data(), 64);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_EQ(out[127], 0.0f);
    }
    // Fulfilled on this thread, between two mixes, so the next Mix is certain to find the samples.
    made.set_value(ramp);
    audio.Mix(out.data(), 64);
    // Each voice starts at the clip's first frame: 48 kHz clip, 48 kHz mix, two voices.
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_NEAR(out[2 * 10], 2 * ramp[10], 1e-4f);
    audio.StopAll();
}

// A real device through SDL's own drivers: "dummy" plays to nowhere on SDL's audio thread, a
// driver that does not exist fails to open like a machine without a sound card.
struct DeviceOpening : ::testing::Test {
    AudioSystem& audio = AudioSystem::instance();
    LogCapture log;
    void SetUp() override {
        if (!SdlLibrary::Get()) GTEST_SKIP() << SdlLibrary::LoadError();
    }
    void TearDown() override {
        audio.StopAll();
        audio.Close();
        // The variable belongs to the whole process and would otherwise choose the driver for
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Frames of the loop until the device is taken over (or given up); false after 5 s.
    bool UpdateUntilOpened(double& now) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.isOpening()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The clock moves on in the caller's variable, so the caller can go on reporting time
            // from there without a jump back.
            now += 0.005;
            audio.Update(now, 0.005f);
        }
        return true;
    }
};

TEST_F(DeviceOpening, VoicesPlayOnWhileTheDeviceOpensAndCarryOverToIt) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        // Has to be set before Open, as SDL reads it when choosing a driver. The 1 lets the second
        // case replace the value of the first.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        audio.Open(true);
        ASSERT_TRUE(audio.isOpen());
        // The caller is back before the device is there, on the virtual one meanwhile.
        EXPECT_TRUE(audio.isVirtual());
        auto voice = audio.Start(AudioClip::Tone("tone", 440.0f, 30.0f), {.loop = true});
        // Starting at 0.5 s makes a restart visible: a voice begun anew on the device would report
        // less than that.
        audio.SetTime(voice, 0.5);
        double now = 100.0;
        audio.Update(now, 0.0f);
        ASSERT_TRUE(UpdateUntilOpened(now)) << "the device never finished opening";
        EXPECT_EQ(audio.isVirtual(), !c.opens);
        EXPECT_TRUE(audio.IsPlaying(voice));
        // Taken over where it was, not from the start.
        const double reached = audio.Time(voice);
        EXPECT_GE(reached, 0.5);
        if (c.opens) {
            // The device's own thread moves the voice on from there, with no frame reporting time.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // The other thread moves at its own pace, so this polls until time has grown, for up
            // to 5 s, and does not expect an exact value.
            while (audio.Time(voice) <= reached && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_GT(audio.Time(voice), reached);
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio device, playing silently"));
            // Without a device, time again comes only from Update, so a reported quarter second
            // moves the voice by just that much.
            audio.Update(now += 0.25, 0.25f);
            EXPECT_NEAR(audio.Time(voice), reached + 0.25, 0.01);
        }
        audio.StopAll();
        audio.Close();
    }
}

TEST_F(DeviceOpening, ClosingWhileItOpensWaitsForItAndLeavesNothingOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.Open(true);
    // Called straight after Open, while the device may still be opening on its own. Close must
    // leave no opening pending that could finish later.
    audio.Close();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.isOpening());
    EXPECT_TRUE(audio.isVirtual());
    // And it opens again as new.
    audio.Open(true);
    double now = 0;
    ASSERT_TRUE(UpdateUntilOpened(now));
    EXPECT_FALSE(audio.isVirtual());
}

} // namespace
} // namespace engine
