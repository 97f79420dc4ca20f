#include "game/content/MusicContent.h"
#include "game/content/SynthNoise.h"
#include "game/render/AudioManager.h"
#include "game/render/CombatMusicMixer.h"
#include "game/render/MusicPlayer.h"
#include "game/ui/MusicDirector.h"

#include "game/app/GameState.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace Grimward {

namespace {

constexpr float kPi = 3.14159265f;

// Peak levels leave headroom: an intro and a drone overlap in each cross-fade, ambience plays over
// the drones, and shots and hits play over all of it. The sum must stay below full scale, where
// the mix is clipped.
constexpr float kMusicPeak = 0.45f;
constexpr float kDronePeak = 0.3f;
constexpr float kAmbientPeak = 0.25f;

// A 4096-entry sine table: the synthesis must stay quick.
float Sine(float phase) {
    static const auto table = [] {
        std::array<float, 4096> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(2 * kPi * float(i) / float(t.size()));
        return t;
    }();
    const float x = phase - std::floor(phase);
    return table[size_t(x * 4096.0f) & 4095];
}

float Note(int midi) {
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(size_t(seconds * kSynthRate), 0.0f) {}
    float seconds() const { return float(s.size()) / kSynthRate; }

    // A voice with attack and release, a little vibrato and a few harmonics.
    void Tone(float start, float length, float hz, float gain, float attack, float release, int harmonics = 3,
              float vibrato = 0.0f) {
        const size_t a = size_t(start * kSynthRate), n = size_t(length * kSynthRate);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = float(i) / kSynthRate;
            float env = std::min(1.0f, t / std::max(attack, 1e-3f));
            env *= std::min(1.0f, (length - t) / std::max(release, 1e-3f));
            phase += hz * (1 + vibrato * Sine(t * 5.1f)) / kSynthRate;
            float v = 0;
            for (int h = 1; h <= harmonics; ++h) v += Sine(phase * float(h)) / float(h * h);
            s[a + i] += v * env * gain;
        }
    }
    // Filtered noise: a wind, a hiss, a drum.
    void Noise(float start, float length, float gain, float smooth, float attack, float release,
               uint32_t seed) {
        SynthNoise noise(seed);
        const size_t a = size_t(start * kSynthRate), n = size_t(length * kSynthRate);
        float y = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = float(i) / kSynthRate;
            float env = std::min(1.0f, t / std::max(attack, 1e-3f)) *
                        std::max(0.0f, std::min(1.0f, (length - t) / std::max(release, 1e-3f)));
            y += (noise.Next() - y) * smooth;
            s[a + i] += y * env * gain;
        }
    }
    void Kick(float start, float gain) {
        const size_t a = size_t(start * kSynthRate), n = size_t(0.35f * kSynthRate);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = float(i) / kSynthRate;
            phase += (45 + 90 * std::exp(-t * 30)) / kSynthRate;
            s[a + i] += Sine(phase) * std::exp(-t * 9) * gain;
        }
    }
    // Loops: the end fades into the start so the seam does not click.
    void SeamLoop(float seconds) {
        const size_t n = std::min(s.size() / 2, size_t(seconds * kSynthRate));
        for (size_t i = 0; i < n; ++i) {
            const float k = float(i) / float(n);
            s[i] = s[i] * k + s[s.size() - n + i] * (1 - k);
        }
        s.resize(s.size() - n);
    }
    std::vector<float> Finish(float peak) {
        float m = 1e-6f;
        for (float v : s) m = std::max(m, std::abs(v));
        const float k = peak / m;
        for (float& v : s) v *= k;
        return std::move(s);
    }
};

// How to make one track. Its length follows from its seconds and seam alone, so the clip exists (and
// can be scheduled) before its samples do.
struct Recipe {
    std::string name;
    float seconds = 0;
    float seam = 0; // seconds of the end folded into the start (loops)
    float peak = kMusicPeak;
    std::function<void(Buffer&)> fill;

    size_t Frames() const {
        size_t n = size_t(seconds * kSynthRate);
        if (seam > 0) n -= std::min(n / 2, size_t(seam * kSynthRate));
        return n;
    }
    std::vector<float> Make() const {
        Buffer b(seconds);
        fill(b);
        if (seam > 0) b.SeamLoop(seam);
        return b.Finish(peak);
    }
};

// Minor-key pads over a low pulse, rising into a chord at the end.
Recipe Intro(const std::string& name, int root, uint32_t seed) {
    return {name, 25, 0, kMusicPeak, [=](Buffer& b) {
                const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}};
                for (int i = 0; i < 6; ++i) {
                    const auto& c = chords[i % 4];
                    const float start = float(i) * 4;
                    for (int k = 0; k < 3; ++k)
                        b.Tone(start, 4.6f, Note(root + c[k]), 0.25f, 1.5f, 1.5f, 3, 0.003f);
                    b.Tone(start, 4.2f, Note(root - 12 + c[0]), 0.35f, 0.3f, 1.0f, 2);
                    for (int beat = 0; beat < 4; ++beat) b.Kick(start + float(beat), i < 2 ? 0.25f : 0.45f);
                }
                b.Noise(0, 25, 0.25f, 0.02f, 6, 4, seed);
                for (int k = 0; k < 3; ++k)
                    b.Tone(21, 4, Note(root + 12 + chords[0][k]), 0.3f, 0.2f, 3.5f, 4);
            }};
}

// A held low cluster with slow beating and wind.
Recipe Drone(const std::string& name, int root, uint32_t seed) {
    return {name, 24, 3, kDronePeak, [=](Buffer& b) {
                b.Tone(0, 24, Note(root), 0.5f, 3, 3, 4, 0.002f);
                b.Tone(0, 24, Note(root) * 1.004f, 0.4f, 4, 3, 3);
                b.Tone(0, 24, Note(root + 7), 0.25f, 6, 4, 2, 0.003f);
                b.Tone(6, 12, Note(root + 15), 0.12f, 4, 4, 2, 0.004f);
                b.Noise(0, 24, 0.5f, 0.01f, 4, 4, seed);
            }};
}

// An eight-bar loop at 100 bpm: bass, arpeggio and a kick on every beat.
Recipe Loop(const std::string& name, int root, int variant, float bpm, int bars,
            const std::vector<int>& progression) {
    const float beat = 60.0f / bpm;
    return {name, beat * 4 * float(bars), 0, kMusicPeak, [=](Buffer& b) {
                for (int bar = 0; bar < bars; ++bar) {
                    const int chord = root + progression[size_t(bar) % progression.size()];
                    const float t0 = float(bar) * beat * 4;
                    b.Tone(t0, beat * 4, Note(chord - 12), 0.45f, 0.05f, 0.3f, 3);
                    const int arp[4] = {0, 3, 7, 10 + (variant % 2) * 2};
                    for (int step = 0; step < 8; ++step)
                        b.Tone(t0 + float(step) * beat / 2, beat * 0.45f,
                               Note(chord + 12 + arp[(step + variant) % 4]), 0.18f, 0.01f, 0.15f, 2);
                    for (int k = 0; k < 4; ++k) b.Kick(t0 + float(k) * beat, 0.5f);
                    if (variant > 0)
                        for (int k = 0; k < 2; ++k)
                            b.Noise(t0 + (float(k) * 2 + 1) * beat, 0.12f, 0.35f, 0.6f, 0.002f, 0.1f,
                                    7u + uint32_t(bar));
                }
            }};
}

// Makes each track on one worker when it is first played (or read), in the order they are asked
// for: a track never played costs no memory, and start-up never waits for music. The worker stops
// early when the run ends.
class Synthesiser {
public:
    ~Synthesiser() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    // Every Add comes before the first request.
    std::shared_ptr<AudioClip> Add(Recipe recipe) {
        const size_t index = m_jobs.size();
        auto job = std::make_unique<Job>(Job{std::move(recipe), {}, {}});
        auto clip = AudioClip::CreatePending(job->recipe.name, int(job->recipe.Frames()), 1, kSynthRate,
                                             job->promise.get_future(), [this, index] { Request(index); });
        job->clip = clip;
        m_jobs.push_back(std::move(job));
        return clip;
    }

    std::vector<float> MakeNow(const std::string& name) const {
        for (const auto& job : m_jobs)
            if (job->recipe.name == name) return job->recipe.Make();
        return {};
    }

    // How many tracks the worker has been asked for so far.
    size_t requested() {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }

private:
    struct Job {
        Recipe recipe;
        std::promise<std::vector<float>> promise;
        std::weak_ptr<AudioClip> clip;
    };

    void Request(size_t index) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) return;
            m_queue.push_back(index);
            ++m_requested;
            if (!m_thread.joinable()) m_thread = std::thread([this] { Work(); });
        }
        m_wake.notify_one();
    }

    void Work() {
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop) return;
                index = m_queue.front();
                m_queue.pop_front();
            }
            Job& job = *m_jobs[index];
            job.promise.set_value(job.recipe.Make());
            // Taken in at once, as 16-bit: the float samples go here, off the device thread, even
            // where no device reads them (headless).
            if (auto clip = job.clip.lock()) clip->ready();
        }
    }

    std::vector<std::unique_ptr<Job>> m_jobs;
    std::deque<size_t> m_queue;
    size_t m_requested = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

Synthesiser& TheSynthesiser() {
    static Synthesiser synth;
    return synth;
}

MusicContent::Tracks Synthesise() {
    Synthesiser& synth = TheSynthesiser();
    MusicContent::Tracks t;
    t.intro = {synth.Add(Intro("intro_hangar", 45, 11)), synth.Add(Intro("intro_signal", 43, 12))};
    t.drones = {synth.Add(Drone("drone_deep", 33, 21)), synth.Add(Drone("drone_vent", 36, 22)),
                synth.Add(Drone("drone_hull", 31, 23))};
    t.music = {synth.Add(Loop("music_patrol", 45, 0, 100, 8, {0, -4, -2, -5})),
               synth.Add(Loop("music_hive", 43, 1, 96, 8, {0, 1, -2, 0})),
               synth.Add(Loop("music_depot", 40, 2, 104, 8, {0, 3, -2, -4}))};
    for (uint32_t i = 0; i < 4; ++i)
        t.sfx.push_back(synth.Add({"ambient_" + std::to_string(i + 1), 3.5f, 0, kAmbientPeak, [i](Buffer& b) {
                                       b.Noise(0, 3.5f, 0.6f, i % 2 ? 0.05f : 0.3f, 0.4f, 2, 31 + i);
                                       b.Tone(0.3f, 2.5f, Note(60 + int(i) * 5), 0.08f, 0.5f, 1.5f, 5, 0.02f);
                                   }}));
    // Combat: 120 bpm, a bar is 2 s.
    t.combatIntro = synth.Add(Loop("combat_intro", 40, 0, 120, t.combatIntroBars, {0, 0, -2, -2}));
    t.combatAction = synth.Add(Loop("combat_action", 40, 3, 120, t.combatActionBars, {0, 3, -2, 1}));
    t.combatEnding = synth.Add({"combat_ending", 4, 0, kMusicPeak, [](Buffer& b) {
                                    b.Kick(0, 0.8f);
                                    for (int k = 0; k < 3; ++k)
                                        b.Tone(0, 3.8f, Note(52 + (k == 1 ? 3 : k * 7)), 0.3f, 0.01f, 3, 4);
                                }});
    // A swell whose accent lands at 0.8 s.
    t.hitTime = 0.8f;
    t.hit = synth.Add({"combat_hit", 1.6f, 0, kMusicPeak, [](Buffer& b) {
                           b.Noise(0, 0.8f, 0.7f, 0.4f, 0.75f, 0.02f, 41);
                           b.Kick(0.8f, 1.0f);
                           b.Noise(0.8f, 0.8f, 0.5f, 0.5f, 0.002f, 0.7f, 42);
                       }});
    t.button = synth.Add({"music_button", 0.15f, 0, kMusicPeak,
                          [](Buffer& b) { b.Tone(0, 0.15f, Note(76), 0.5f, 0.005f, 0.1f, 2); }});
    return t;
}

} // namespace

const MusicContent::Tracks& MusicContent::Get() {
    static const Tracks tracks = Synthesise();
    return tracks;
}

std::vector<float> MusicContent::SynthesiseNow(const std::string& name) {
    Get();
    return TheSynthesiser().MakeNow(name);
}

size_t MusicContent::TracksAskedFor() {
    Get();
    return TheSynthesiser().requested();
}

void MusicContent::FillCombatMixer(CombatMusicMixer& mixer) {
    const Tracks& t = Get();
    CombatSoundtrack ost;
    ost.intro = t.combatIntro;
    ost.introBarCount = t.combatIntroBars;
    ost.actionPart = t.combatAction;
    ost.actionBarCount = t.combatActionBars;
    ost.ending = t.combatEnding;
    mixer.soundtracks = {ost};
    mixer.hits = {AudioTransitionHit{t.hit, t.hitTime, 0.9f}};
    mixer.buttonClip = t.button;
}

MusicDirector* MusicContent::Build(GameState& root) {
    const Tracks& t = Get();
    auto mixer = AudioMixer::Create("Music");
    AudioMixerGroup* group = mixer->AddGroup("Music");
    mixer->ExposeVolume("MusicVolume", group);
    mixer->AddSnapshot("normal")->SetVolume(group, 0);
    mixer->AddSnapshot("dimmed")->SetVolume(group, kDimmedDb);
    GameObject* go = GameObject::Create("Music");
    // The player routes its sources when it is set up, so the mixer is handed over first.
    GameObject* playerGo = GameObject::Create("MusicPlayer", go->transform());
    playerGo->SetActive(false);
    auto* music = playerGo->AddComponent<MusicPlayer>();
    music->musicMixer = mixer;
    music->musicGroup = group;
    music->normalSnapshot = mixer->FindSnapshot("normal");
    music->dimmedSnapshot = mixer->FindSnapshot("dimmed");
    playerGo->SetActive(true);

    GameObject* fxGo = GameObject::Create("BackgroundFX", go->transform());
    auto* fxSource = fxGo->AddComponent<AudioSource>();
    fxSource->playOnAwake = false;
    fxSource->SetOutputAudioMixerGroup(music->musicGroup);
    auto* fx = fxGo->AddComponent<BackgroundFXDirector>();
    fx->sfx = t.sfx;
    fx->source = fxSource;

    auto* combat = go->AddComponent<CombatMusicMixer>();
    combat->musicPlayer = music;
    FillCombatMixer(*combat);

    auto* director = go->AddComponent<MusicDirector>();
    director->musicPlayer = music;
    director->BgFxDirector = fx;
    director->combatMusic = combat;
    director->intro = t.intro;
    director->drones = t.drones;
    director->music = t.music;
    fx->musicDirector = director;

    root.musicDirector = director;
    if (AudioManager* am = Object::FindObjectOfType<AudioManager>()) am->musicPlayer = music;
    return director;
}

} // namespace Grimward
