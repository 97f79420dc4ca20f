/*
 * Drives the music player, the music director, the bar-aligned mix planning and the popup dimming
 * through simulated frames, using silent clips of which only names and lengths matter. MusicTest
 * builds a mixer with a normal and a dimmed snapshot and a player wired to both; DirectorTest adds
 * a director that plays through that same player. The tests make requests, step the engine at
 * thirty frames to the second, then read the state the player or director exposes.
 * Application::isEditor and Time::timeScale are program-wide, so the tests that change them end by
 * putting them at false and 1.
 */
#include "game/render/AudioManager.h"
#include "game/render/CombatMusicMixer.h"
#include "game/ui/MusicDirector.h"
#include "game/render/MusicPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/TestEnv.h"

#include <cmath>

using namespace engine;
using namespace Grimward;

namespace {

// One channel at 1000 samples a second keeps long clips cheap: 30 seconds is 30000 zeros. The
// tests follow clips by pointer and name, so silence is enough.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(size_t(seconds * 1000), 0.0f), 1, 1000);
}

class MusicTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = AudioMixer::Create("Music");
        group = mixer->AddGroup("Music");
        mixer->AddSnapshot("normal");
        mixer->AddSnapshot("dimmed")->SetVolume(group, -12);
        GameObject* go = GameObject::Create("Music");
        // The object stays inactive while the mixer, group and snapshots are assigned, so the
        // player first becomes active with all of them in place. The single frame stepped
        // afterwards lets it start before a test makes requests.
        go->SetActive(false);
        player = go->AddComponent<MusicPlayer>();
        player->musicMixer = mixer;
        player->musicGroup = group;
        player->normalSnapshot = mixer->FindSnapshot("normal");
        player->dimmedSnapshot = mixer->FindSnapshot("dimmed");
        go->SetActive(true);
        StepFrames(1);
    }
    AudioSource* Current() { return player->currentSource(); }

    std::shared_ptr<AudioMixer> mixer;
    AudioMixerGroup* group = nullptr;
    MusicPlayer* player = nullptr;
    std::shared_ptr<AudioClip> a = Clip("a", 30), b = Clip("b", 30), c = Clip("c", 30), d = Clip("d", 30);
};

TEST_F(MusicTest, CrossFadeRisesFirstThenTheOldTrackFalls) {
    // Zero fade times make this first track current at once, which gives the next request
    // something to fade from.
    player->CrossFade(a, 0, 0, true, 0, 1);
    ASSERT_EQ(Current()->clip, a);
    player->CrossFade(b, 5, 5, true, 0, 1);
    // Read after the request for b: the source does not change hands when a fade begins, so this
    // is still the one playing a.
    AudioSource* from = Current();
    int risen = 0;
    // The first half ends when b takes over as the current track. The 400-frame cap, well over the
    // expected 5 s * 30 = 150, keeps a fade that never finishes from hanging the test.
    while (player->currentSource() == from && player->m_locked() && risen < 400) {
        StepFrames(1);
        ++risen;
        if (player->m_trackName == "b") break;
    }
    EXPECT_NEAR(risen, 150, 2) << "full volume after about 150 frames";
    EXPECT_NEAR(from->volume, 1, 0.01f) << "the old track plays on at its volume";
    int fallen = 0;
    while (player->m_locked() && fallen < 400) {
        StepFrames(1);
        ++fallen;
    }
    EXPECT_NEAR(fallen, 150, 2);
    EXPECT_EQ(Current()->clip, b);
    EXPECT_FALSE(from->isPlaying());
}

TEST_F(MusicTest, QueueKeepsTheLastRequestAndTheSameClipIsIgnored) {
    player->CrossFade(a, 0, 0, true, 0, 1);
    player->CrossFade(b, 1, 1, true, 0, 1);
    // With b still fading in, one slot holds what comes next: c is queued, d replaces it, then a
    // replaces d. Although a is still the current clip here, it is accepted, because b will have
    // taken over by the time the queue is served.
    for (const auto& clip : {c, d, a}) player->CrossFade(clip, 1, 1, true, 0, 1);
    EXPECT_TRUE(player->m_trackQueued);
    EXPECT_EQ(player->m_queuedClip, a) << "the third request replaced the others";
    player->CrossFade(b, 1, 1, true, 0, 1); // the clip fading in: ignored, the queue stays
    EXPECT_EQ(player->m_queuedClip, a);
    EXPECT_NE(player->TrackLabel().find(" crossfading queued a"), std::string::npos) << player->TrackLabel();
    // One second in and one second out make 2 s; the extra 0.2 s lets the switch to b finish and
    // the queued fade to a begin, but not end. The second wait of the same length completes that
    // one.
    StepSeconds(2.2);
    EXPECT_EQ(Current()->clip, b);
    EXPECT_TRUE(player->m_locked()) << "the queued one starts at once";
    StepSeconds(2.2);
    EXPECT_EQ(Current()->clip, a);
    player->CrossFade(a, 1, 1, true, 0, 1);
    EXPECT_FALSE(player->m_locked()) << "the current clip is not requested again";
}

TEST_F(MusicTest, InterruptsInEitherHalf) {
    struct Case {
        float after;
        bool switched;
    };
    // In the fade-in the new track is dropped; in the fade-out the switch completes at once.
    const Case cases[] = {{0.5f, false}, {1.5f, true}};
    for (const Case& k : cases) {
        player->CrossFade(a, 0, 0, true, 0, 1);
        StepFrames(1);
        AudioSource* before = Current();
        player->CrossFade(b, 1, 1, true, 0, 1);
        // Each half lasts one second, so 0.5 s lands in the middle of the fade-in and 1.5 s in the
        // middle of the fade-out.
        StepSeconds(k.after);
        player->InterruptCrossFade();
        StepFrames(2);
        EXPECT_FALSE(player->m_locked()) << k.after;
        EXPECT_EQ(Current()->clip, k.switched ? b : a) << k.after;
        EXPECT_EQ(Current() == before, !k.switched);
        // Leaves a clip that is neither a nor b current, so the next case's request for a is not
        // ignored as a repeat.
        player->CrossFade(c, 0, 0, true, 0, 1); // reset to a third clip
        StepFrames(1);
    }
}

TEST_F(MusicTest, KeyIInterruptsOnlyInDeveloperRuns) {
    player->CrossFade(a, 0, 0, true, 0, 1);
    player->CrossFade(b, 2, 2, true, 0, 1);
    Application::isEditor = false;
    Input::InjectKey(KeyCode::I, true);
    StepFrames(2);
    EXPECT_TRUE(player->m_locked());
    // The key is released for a frame so that the next injection is a new press and not the old
    // one still held. Only a few frames have passed by then, far short of the 2 s fade-in, so the
    // interrupt drops b and a stays current.
    Input::InjectKey(KeyCode::I, false);
    StepFrames(1);
    Application::isEditor = true;
    Input::InjectKey(KeyCode::I, true);
    StepFrames(2);
    EXPECT_FALSE(player->m_locked()) << "a developer run cuts the fade short";
    EXPECT_EQ(Current()->clip, a);
    Application::isEditor = false;
}

TEST_F(MusicTest, BarAlignedChanges) {
    AudioTransitionHit hit{Clip("hit", 1.6f), 0.8f, 1};
    struct Case {
        bool waitNextBar;
        float wait;
        bool hitPlays;
        float hitDelay;
    };
    // The figures fit bars of 16 / 8 = 2 s. At 5.5 s the next bar is 0.5 s away, too soon for a
    // hit that needs 0.8 s of lead. Waiting one bar more gives 2.5 s, and the hit starts after 2.5
    // - 0.8 = 1.7 s. When the extra wait is not allowed, the change keeps its 0.5 s and the hit is
    // left out.
    const Case cases[] = {{true, 2.5f, true, 1.7f}, {false, 0.5f, false, 0}};
    for (const Case& c : cases) {
        const auto t = CombatSoundtrack::PlanMix(16, 8, 5.5f, &hit, c.waitNextBar);
        EXPECT_NEAR(t.wait, c.wait, 1e-5f);
        EXPECT_EQ(t.hitDelay.has_value(), c.hitPlays);
        if (c.hitPlays) {
            EXPECT_NEAR(*t.hitDelay, c.hitDelay, 1e-5f);
        }
    }
    // Without a hit there is no lead to make room for, so the nearest bar is taken even though
    // waiting is allowed.
    EXPECT_NEAR(CombatSoundtrack::PlanMix(16, 8, 5.5f, nullptr, true).wait, 0.5f, 1e-5f);
}

TEST(MusicVolume, DecibelsOfALevel) {
    // Silence has no finite decibel value, so level 0 gives the floor of -80. Above it the usual
    // 20 * log10(level) holds: 0.5 gives about -6.02.
    EXPECT_FLOAT_EQ(MusicPlayer::VolumeToDecibels(0), -80);
    EXPECT_NEAR(MusicPlayer::VolumeToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(MusicPlayer::VolumeToDecibels(1), 0);
}

class DirectorTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        GameObject* go = GameObject::Create("Director");
        director = go->AddComponent<MusicDirector>();
        director->musicPlayer = player;
        director->drones = {Clip("drone1", 30), Clip("drone2", 30)};
        director->music = {Clip("music1", 30)};
    }
    MusicDirector* director = nullptr;
};

TEST_F(DirectorTest, FirstDroneStartsTenSecondsBeforeTheIntroEndsInRealTime) {
    struct Case {
        float intro, start;
    };
    // The start is the intro's length less ten seconds, but not below zero: 25 - 10 = 15, while a
    // 6 s intro lets the drone begin at once.
    const Case cases[] = {{25, 15}, {6, 0}};
    for (const Case& c : cases) {
        director->intro = {Clip("intro", c.intro)};
        Time::timeScale = 0; // a paused game does not hold the music up
        director->Init();
        if (c.start > 0) {
            EXPECT_TRUE(director->isMusicPlaying) << "the intro is the current slot";
            StepSeconds(c.start - 0.2);
            EXPECT_EQ(director->nowPlaying, nullptr);
        }
        StepSeconds(0.3);
        ASSERT_NE(director->nowPlaying, nullptr) << c.intro;
        EXPECT_EQ(director->nowPlaying->name.rfind("drone", 0), 0u);
        EXPECT_FALSE(director->isMusicPlaying) << "a drone is the current slot";
        EXPECT_GE(director->nextTrackIn, 40);
        EXPECT_LE(director->nextTrackIn, 50);
        // The wait is drawn from a range, so the test steps by the drawn value instead of a fixed
        // time. A drone is followed by music after 40 to 50 s, and music sets the next wait at 60
        // to 75 s.
        StepSeconds(director->nextTrackIn);
        EXPECT_EQ(director->nowPlaying->name, "music1");
        EXPECT_GE(director->nextTrackIn, 60);
        EXPECT_LE(director->nextTrackIn, 75);
        Time::timeScale = 1;
        director->SetEnabled(false);
        // Each case needs a director that has not run yet, so the used one is destroyed and
        // another is wired to the same player.
        Object::DestroyImmediate(director->gameObject());
        director = GameObject::Create("Director")->AddComponent<MusicDirector>();
        director->musicPlayer = player;
        director->drones = {Clip("drone1", 30)};
        director->music = {Clip("music1", 30)};
    }
}

TEST_F(DirectorTest, EmptyListsPlayNothingAndLogOnce) {
    director->intro = {};
    director->drones = {};
    director->music = {};
    director->Init();
    // Longer than the longest drone and music waits together, 50 + 75 = 125 s, so a note written
    // at every missed turn would show up more than once in the log.
    StepSeconds(130);
    EXPECT_EQ(director->nowPlaying, nullptr);
    size_t notes = 0;
    for (const auto& line : log().Lines())
        if (line.find("MusicDirector: no") != std::string::npos) ++notes;
    EXPECT_EQ(notes, 1u);
}

TEST_F(MusicTest, PopupsDimTheMusicAndEitherCloseRestoresIt) {
    GameObject* go = GameObject::Create("AudioManager");
    go->AddComponent<AudioSource>();
    auto* am = go->AddComponent<AudioManager>();
    am->musicPlayer = player;
    // Snapshot changes take effect as the mixer advances, so it is moved on a full second before
    // the group's volume is read.
    auto level = [&] {
        mixer->Update(1);
        return group->volumeDb();
    };
    AudioManager::PopupOpen(nullptr);
    EXPECT_FLOAT_EQ(level(), -12);
    AudioManager::PopupOpen(nullptr); // a second popup: no change
    EXPECT_FLOAT_EQ(level(), -12);
    AudioManager::PopupClose(nullptr);
    EXPECT_FLOAT_EQ(level(), 0) << "closing either restores full music";
    AudioManager::PlayButton(ButtonSoundType::None);
    EXPECT_EQ(go->GetComponent<AudioSource>()->activeOneShots(), 0);
}

} // namespace
