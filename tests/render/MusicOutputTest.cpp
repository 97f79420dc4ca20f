// What the player hears: the game's music object (mixer, snapshots, player, director) on the engine's
// audio, read back from the mixed output of the virtual device rather than from volume fields.
#include "game/content/MusicContent.h"
#include "game/app/GameState.h"
#include "game/render/AudioManager.h"
#include "game/ui/MusicDirector.h"
#include "game/render/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;
using namespace Grimward;

namespace {

constexpr int kToneRate = 22050;
constexpr float kToneAmplitude = 0.5f;

// A looping tone with a whole number of cycles, so the loop joins without a click.
std::shared_ptr<AudioClip> Tone(const char* name, float hz) {
    std::vector<float> s(size_t(kToneRate) * 4);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = kToneAmplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kToneRate);
    return AudioClip::Create(name, std::move(s), 1, kToneRate);
}

// A quarter second of the mix: its level and the amplitude of given tones in it.
struct Mixed {
    std::vector<float> left;
    int rate = 0;

    static Mixed Take() {
        Mixed m;
        m.rate = AudioSystem::instance().sampleRate();
        const int frames = m.rate / 4;
        std::vector<float> stereo(size_t(frames) * 2);
        AudioSystem::instance().Mix(stereo.data(), frames);
        m.left.resize(size_t(frames));
        for (int i = 0; i < frames; ++i) m.left[size_t(i)] = stereo[size_t(i) * 2];
        return m;
    }
    float Rms() const {
        double sum = 0;
        for (float x : left) sum += double(x) * x;
        return float(std::sqrt(sum / double(left.size())));
    }
    float Peak() const {
        float p = 0;
        for (float x : left) p = std::max(p, std::abs(x));
        return p;
    }
    // Amplitude of the sine at `hz` (the window holds whole cycles of every tone used here).
    float Amplitude(float hz) const {
        double s = 0, c = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            const double phase = 2 * std::numbers::pi * hz * double(i) / rate;
            s += left[i] * std::sin(phase);
            c += left[i] * std::cos(phase);
        }
        return float(2 * std::sqrt(s * s + c * c) / double(left.size()));
    }
};

class MusicOutputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::instance().StopAll();
        GameObject* am = GameObject::Create("AudioManager");
        am->AddComponent<AudioSource>();
        manager = am->AddComponent<AudioManager>();
        // The root is never woken: only its music slot is used.
        GameObject* rootGo = GameObject::Create("Root");
        rootGo->SetActive(false);
        root = rootGo->AddComponent<GameState>();
        director = MusicContent::Build(*root);
        player = director->musicPlayer.get();
        // The tracks are made on a worker; these checks read the mix as soon as a track starts.
        const auto& t = MusicContent::Get();
        for (const auto* list : {&t.intro, &t.drones, &t.music, &t.sfx})
            for (const auto& clip : *list) clip->data();
        StepFrames(1);
    }

    AudioManager* manager = nullptr;
    GameState* root = nullptr;
    MusicDirector* director = nullptr;
    MusicPlayer* player = nullptr;
};

TEST_F(MusicOutputTest, TheDirectorsIntroDronesAndLoopsAreHeard) {
    ASSERT_EQ(manager->musicPlayer.get(), player) << "popups dim this player";
    director->Init();
    StepSeconds(1);
    struct Stage {
        const char* what;
        Mixed mix;
    };
    std::vector<Stage> stages;
    stages.push_back({"intro", Mixed::Take()});
    // The first drone starts ten seconds before the intro ends; the first loop after the drone.
    const auto& intro = MusicContent::Get().intro;
    ASSERT_FALSE(intro.empty());
    StepSeconds(intro.front()->length());
    ASSERT_NE(director->nowPlaying, nullptr);
    stages.push_back({"drone", Mixed::Take()});
    StepSeconds(director->nextTrackIn + 8);
    ASSERT_NE(director->nowPlaying, nullptr);
    EXPECT_EQ(director->nowPlaying->name.find("drone"), std::string::npos) << director->nowPlaying->name;
    stages.push_back({"music loop", Mixed::Take()});
    for (const Stage& s : stages) {
        EXPECT_GT(s.mix.Rms(), 0.01f) << s.what << " is audible (above -40 dBFS)";
        EXPECT_LT(s.mix.Peak(), 1.0f) << s.what << " does not clip";
    }
}

TEST_F(MusicOutputTest, APopupDimsTheMixTwelveDecibelsAndClosingRestoresIt) {
    player->CrossFade(Tone("tone", 440), 0, 0, true, 0, 1);
    StepFrames(2);
    const float open = Mixed::Take().Amplitude(440);
    EXPECT_NEAR(open, kToneAmplitude, 0.01f);
    AudioManager::PopupOpen(nullptr);
    StepSeconds(0.5);
    const float dimmed = Mixed::Take().Amplitude(440);
    EXPECT_NEAR(20 * std::log10(dimmed / open), -12, 0.1f);
    AudioManager::PopupClose(nullptr);
    StepSeconds(0.5);
    EXPECT_NEAR(Mixed::Take().Amplitude(440), open, 0.005f);
}

TEST_F(MusicOutputTest, ACrossFadeBringsTheNewTrackUpBeforeTheOldOneGoes) {
    player->CrossFade(Tone("low", 440), 0, 0, true, 0, 1);
    StepFrames(2);
    player->CrossFade(Tone("high", 660), 2, 2, true, 0, 1);
    struct Check {
        double at; // seconds into the cross-fade
        float lowMin, lowMax, highMin, highMax;
    };
    const float a = kToneAmplitude;
    const Check checks[] = {
        {1.0, 0.95f * a, 1.01f * a, 0.2f * a, 0.8f * a}, // the new one rising, the old one full
        {3.0, 0.2f * a, 0.8f * a, 0.95f * a, 1.01f * a}, // the new one full, the old one falling
        {4.5, 0.0f, 0.01f, 0.95f * a, 1.01f * a},        // only the new one
    };
    double now = 0;
    for (const Check& c : checks) {
        StepSeconds(c.at - now);
        now = c.at;
        const Mixed m = Mixed::Take();
        EXPECT_GE(m.Amplitude(440), c.lowMin) << c.at;
        EXPECT_LE(m.Amplitude(440), c.lowMax) << c.at;
        EXPECT_GE(m.Amplitude(660), c.highMin) << c.at;
        EXPECT_LE(m.Amplitude(660), c.highMax) << c.at;
    }
}

// The first drone comes in ten seconds before the intro ends and both play at full volume, with the
// hub's ambience over them: every such trio must stay below full scale, where the mix clips.
TEST_F(MusicOutputTest, AnIntroADroneAndTheAmbienceTogetherDoNotClip) {
    const auto& t = MusicContent::Get();
    for (const auto& intro : t.intro)
        for (const auto& drone : t.drones) {
            AudioSystem& audio = AudioSystem::instance();
            audio.StopAll();
            audio.Start(intro, {.startTime = std::max(0.0, double(intro->length()) - 10)});
            audio.Start(drone, {.loop = true});
            audio.Start(t.sfx.front(), {.loop = true});
            float loudest = 0;
            for (int quarter = 0; quarter < 40; ++quarter) loudest = std::max(loudest, Mixed::Take().Peak());
            EXPECT_LT(loudest, 1.0f) << intro->name << " with " << drone->name;
        }
}

} // namespace
