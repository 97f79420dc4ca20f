/*
 * Works out how loud each mixer group is. A group's level comes from an exposed parameter if one
 * is set, otherwise from the snapshot value, and is multiplied by the gains of its parents.
 * Snapshots store target levels, and Update moves the groups towards the current one, so it has to
 * be called regularly for fades to advance. Mixers own their groups and snapshots; the live list
 * only points to mixers.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<AudioMixer*>& LiveMixers() {
    static std::vector<AudioMixer*> mixers;
    return mixers;
}
} // namespace

// -80 dB and below is full silence rather than a tiny gain. 0 dB gives 1 and -20 dB gives 0.1.
float DecibelsToGain(float db) {
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}
// A gain of 0.0001 is exactly -80 dB, so the floor matches DecibelsToGain and also keeps zero away
// from the logarithm.
float GainToDecibels(float gain) {
    return gain <= 0.0001f ? -80.0f : 20.0f * std::log10(gain);
}

std::string AudioMixerGroup::path() const {
    return m_parent ? m_parent->path() + "/" + name : name;
}

float AudioMixerGroup::volumeDb() const {
    return m_exposedDb ? *m_exposedDb : m_snapshotDb;
}

// Decibels become factors before they are multiplied up the tree: -20 dB under a parent at -20 dB
// gives 0.1 * 0.1 = 0.01. A silent parent silences its children.
float AudioMixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(volumeDb());
    return m_parent ? gain * m_parent->EffectiveGain() : gain;
}

void AudioMixerSnapshot::SetVolume(AudioMixerGroup* group, float db) {
    if (!group) return;
    // During a transition the stored value is enough, because Update reads the target again on
    // each call.
    m_volumes[group] = db;
    // The snapshot in force follows its own edits.
    if (m_mixer && m_mixer->m_current == this && !m_mixer->isTransitioning()) group->m_snapshotDb = db;
}

float AudioMixerSnapshot::GetVolume(const AudioMixerGroup* group) const {
    auto it = m_volumes.find(group);
    // A group the snapshot doesn't mention plays at 0 dB, which is unchanged gain.
    return it == m_volumes.end() ? 0.0f : it->second;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (m_mixer) m_mixer->StartTransition(this, timeToReach);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name = std::move(name);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name = "Master";
    master->m_mixer = mixer.get();
    mixer->m_groups.push_back(std::move(master));
    // A plain pointer that doesn't keep the mixer alive; the destructor takes it out again.
    LiveMixers().push_back(mixer.get());
    return mixer;
}

AudioMixer::~AudioMixer() {
    std::erase(LiveMixers(), this);
}

std::vector<AudioMixer*> AudioMixer::All() {
    return LiveMixers();
}

AudioMixerGroup* AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->name = std::move(groupName);
    group->m_mixer = this;
    group->m_parent = parent ? parent : master();
    if (m_current) group->m_snapshotDb = m_current->GetVolume(group.get());
    // Growing the vector moves the owning pointers, not the groups, so parent links and map keys
    // stay valid.
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

// Matches whole trailing segments: "SFX" finds "Master/SFX" but not "Master/UISFX". An empty
// string finds all groups.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& g : m_groups) {
        const std::string p = g->path();
        if (subPath.empty() || p == subPath ||
            (p.size() > subPath.size() && p.ends_with(subPath) && p[p.size() - subPath.size() - 1] == '/'))
            found.push_back(g.get());
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup* group) {
    if (group) m_exposed[std::move(parameter)] = group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end()) return false;
    // This override hides the snapshot level, even through transitions, until ClearFloat removes
    // it.
    it->second->m_exposedDb = db;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end()) return false;
    // Gives the level in force, which is the snapshot's when no override is set. For an unknown
    // parameter db is left untouched.
    db = it->second->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end()) return false;
    // The group returns to the snapshot level as it is now, since Update kept moving it behind the
    // override.
    it->second->m_exposedDb.reset();
    return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string snapshotName) {
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->name = std::move(snapshotName);
    snapshot->m_mixer = this;
    m_snapshots.push_back(std::move(snapshot));
    // The first snapshot becomes current without a transition.
    if (!m_current) m_current = m_snapshots.back().get();
    return m_snapshots.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& s : m_snapshots)
        if (s->name == snapshotName) return s.get();
    return nullptr;
}

void AudioMixer::StartTransition(AudioMixerSnapshot* target, float seconds) {
    m_current = target;
    m_fromDb.clear();
    // Starts from the present levels, not from the old snapshot's targets, so interrupting a fade
    // halfway causes no jump.
    for (const auto& g : m_groups) m_fromDb[g.get()] = g->m_snapshotDb;
    m_transitionTotal = std::max(0.0f, seconds);
    m_transitionLeft = m_transitionTotal;
    // A zero or negative time applies the target at once instead of waiting for the next Update.
    if (m_transitionTotal <= 0.0f) Update(0.0f);
}

void AudioMixer::Update(float unscaledDeltaTime) {
    if (!m_current) return;
    if (m_transitionLeft <= 0.0f) {
        // Repeated on each call outside a fade, which also replaces the last blended values with
        // the exact targets.
        for (const auto& g : m_groups) g->m_snapshotDb = m_current->GetVolume(g.get());
        return;
    }
    m_transitionLeft = std::max(0.0f, m_transitionLeft - unscaledDeltaTime);
    // With 2 s in total and 1.5 s left, t is 0.25, so a fade from 0 to -20 dB stands at -5 dB. The
    // blend is linear in decibels, not in gain.
    const float t = m_transitionTotal > 0.0f ? 1.0f - m_transitionLeft / m_transitionTotal : 1.0f;
    for (const auto& g : m_groups) {
        // A group added during the fade has no entry and starts from 0, the same default GetVolume
        // uses.
        const float from = m_fromDb[g.get()];
        g->m_snapshotDb = from + (m_current->GetVolume(g.get()) - from) * t;
    }
}

} // namespace engine
