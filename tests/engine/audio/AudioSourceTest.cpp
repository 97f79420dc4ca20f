/*
 * Tests the AudioSource component inside a running scene, on the virtual audio device. The step
 * helpers run frames that carry time to the sources and mixers, and the tests then read playback
 * time, voice counts and gain back from the component. The final test goes through Resources and
 * checks how clips are found and decoded. The audio system outlives each scene, so the fixture
 * clears it after every test.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// A listener and a source, neither moved from where it was created, and a 2 s tone. Tests place
// the source relative to the listener.
struct AudioSourceTest : EngineTest {
    std::shared_ptr<AudioClip> tone = AudioClip::Tone("tone", 440.0f, 2.0f);
    AudioSource* source = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("ears")->AddComponent<AudioListener>();
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = tone;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Voices and the device belong to the shared AudioSystem and would carry over into the
        // next test if left running.
        AudioSystem::instance().StopAll();
        AudioSystem::instance().Close();
    }
};

TEST_F(AudioSourceTest, PlaybackTimeAdvancesOnTheVirtualDevice) {
    source->loop = true;
    source->Play();
    EXPECT_TRUE(AudioSystem::instance().isVirtual());
    StepSeconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 0.05f);
    StepSeconds(1.5); // wraps past the 2 s clip
    // 1.0 + 1.5 = 2.5 s played, less one pass of 2 s, leaves 0.5.
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    StepSeconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    source->UnPause();
    // Loop is turned off on a voice already playing and must still take effect: 0.5 + 2.0 s runs
    // past the end, playback stops and the time goes back to 0.
    source->loop = false;
    StepSeconds(2.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto blip = AudioClip::Tone("blip", 880.0f, 0.5f);
    source->PlayOneShot(blip);
    StepSeconds(0.25);
    source->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(source->activeOneShots(), 2);
    EXPECT_EQ(AudioSystem::instance().voiceCount(), 2);
    // The first blip is now 0.6 s old and over its 0.5 s; the second is 0.35 s old and still
    // sounds.
    StepSeconds(0.35); // the first has ended
    EXPECT_EQ(source->activeOneShots(), 1);
    StepSeconds(0.5);
    EXPECT_EQ(source->activeOneShots(), 0);
    EXPECT_FALSE(source->isPlaying()); // one-shots are not the main voice
}

TEST_F(AudioSourceTest, LinearRolloffAndMixerGroups) {
    // Fully spatial, so distance alone sets the gain here: 1 up to minDistance, 0 from maxDistance
    // on, and a straight line between. At 7 it is (12 - 7) / (12 - 2) = 0.5.
    source->spatialBlend = 1.0f;
    source->minDistance = 2.0f;
    source->maxDistance = 12.0f;
    struct Case {
        float distance;
        float gain;
    };
    const Case cases[] = {{1, 1.0f}, {2, 1.0f}, {7, 0.5f}, {12, 0.0f}, {30, 0.0f}};
    for (const auto& c : cases) {
        source->transform()->SetPosition({c.distance, 0, 0});
        // No frame is stepped after the move, so the gain has to be worked out from the current
        // transform.
        EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-4f) << c.distance;
    }
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup* sfx = mixer->AddGroup("SFX");
    auto* quiet = mixer->AddSnapshot("Normal");
    auto* loud = mixer->AddSnapshot("Quiet");
    // The snapshot in loud is the one named "Quiet", and it lowers the group to half gain.
    loud->SetVolume(sfx, -6.0206f);
    (void)quiet;
    source->SetOutputAudioMixerGroup(sfx);
    source->transform()->SetPosition({7, 0, 0});
    source->volume = 0.8f;
    loud->TransitionTo(0.5f);
    StepSeconds(0.5); // the snapshot moves with unscaled frame time
    // Volume 0.8, distance 0.5 and group 0.5 multiply to 0.2.
    EXPECT_NEAR(source->EffectiveGain(), 0.8f * 0.5f * 0.5f, 1e-3f);
    mixer.reset(); // a source outlives its mixer safely
    EXPECT_EQ(source->outputAudioMixerGroup(), nullptr);
    // With the mixer gone the source plays as if it had no group: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(source->EffectiveGain(), 0.4f, 1e-4f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(AudioSourceTest, ClipsLoadFromAssetFilesOrRegisteredFactories) {
    Resources::SetAssetRoot(dataDir());
    std::filesystem::create_directories(dataDir() / "Sounds");
    // 8-bit mono WAV of four samples.
    const unsigned char wav[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                 'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                 0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,   0,   8,   0,
                                 'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 255, 0,   128};
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dataDir() / "Sounds/click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav), sizeof wav);
    std::ofstream(dataDir() / "Sounds/broken.ogg", std::ios::binary) << "OggS and then nothing";
    auto click = AudioClip::Load("Sounds/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->samples(), 4);
    EXPECT_EQ(click->frequency(), 8000);
    // click still holds the clip, so the same object comes back.
    EXPECT_EQ(AudioClip::Load("Sounds/click"), click); // decoded once while in use
    EXPECT_FALSE(AudioClip::Load("Sounds/missing"));
    EXPECT_FALSE(AudioClip::Load("../Sounds/click"));
    // The file has the Ogg marker but no valid stream. Like a missing file it gives null, but it
    // also logs an error naming the file.
    EXPECT_FALSE(AudioClip::Load("Sounds/broken"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "broken.ogg"));
    Resources::Register<AudioClip>("Sounds/beep", [] { return AudioClip::Tone("beep", 1000, 0.1f); });
    ASSERT_TRUE(AudioClip::Load("Sounds/beep"));
    EXPECT_EQ(AudioClip::Load("Sounds/beep")->name, "beep");
    // The fixture does not clean up Resources, so the factory and the root are removed here.
    Resources::ResetForTests();
    Resources::SetAssetRoot({});
}

} // namespace
} // namespace engine
