#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// A bus of the mixer. Its volume (dB) comes from the active snapshot blend, or from an exposed
// parameter while one is set.
class AudioMixerGroup {
public:
    std::string name;

    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }
    // Path from the master group, "Master/Music".
    std::string path() const;
    float volumeDb() const;
    // Linear gain of this group and every group above it.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    AudioMixer* m_mixer = nullptr;
    AudioMixerGroup* m_parent = nullptr;
    float m_snapshotDb = 0.0f;        // current value from snapshots
    std::optional<float> m_exposedDb; // an exposed parameter's override
};

// Named group levels the mixer can blend to.
class AudioMixerSnapshot {
public:
    std::string name;

    AudioMixer* audioMixer() const { return m_mixer; }
    void SetVolume(AudioMixerGroup* group, float db);
    float GetVolume(const AudioMixerGroup* group) const; // 0 dB for groups the snapshot leaves alone
    // Blends every group from its current level to this snapshot's over `timeToReach` seconds of
    // unscaled time (at once for 0 or less).
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    AudioMixer* m_mixer = nullptr;
    std::map<const AudioMixerGroup*, float> m_volumes;
};

// A mixer asset: a tree of groups under "Master", exposed volume parameters and snapshots.
// Lives on the main thread; the audio system reads the resulting gains each frame.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    std::string name;

    static std::shared_ptr<AudioMixer> Create(std::string name);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup* master() const { return m_groups.front().get(); }
    AudioMixerGroup* AddGroup(std::string groupName, AudioMixerGroup* parent = nullptr);
    // Groups whose path ends with `subPath` ("Music", "Master/Music"); all groups for "".
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return m_groups; }

    // Exposes `group`'s volume under `parameter`.
    void ExposeVolume(std::string parameter, AudioMixerGroup* group);
    // Values in dB; false for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    // Hands the parameter back to the snapshots.
    bool ClearFloat(std::string_view parameter);

    AudioMixerSnapshot* AddSnapshot(std::string snapshotName);
    AudioMixerSnapshot* FindSnapshot(std::string_view snapshotName) const;
    // The snapshot the last transition went to (the first snapshot before any).
    AudioMixerSnapshot* currentSnapshot() const { return m_current; }
    bool isTransitioning() const { return m_transitionLeft > 0.0f; }

    // Advances a running snapshot transition. Called for every live mixer by the audio system.
    void Update(float unscaledDeltaTime);
    // Every live mixer (for the audio system's per-frame update).
    static std::vector<AudioMixer*> All();

private:
    friend class AudioMixerSnapshot;
    AudioMixer() = default;
    void StartTransition(AudioMixerSnapshot* target, float seconds);

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::map<std::string, AudioMixerGroup*, std::less<>> m_exposed;
    AudioMixerSnapshot* m_current = nullptr;
    std::map<const AudioMixerGroup*, float> m_fromDb;
    float m_transitionTotal = 0.0f;
    float m_transitionLeft = 0.0f;
};

// Decibels and linear gain; -80 dB and below is silence.
float DecibelsToGain(float db);
float GainToDecibels(float gain);

} // namespace engine
