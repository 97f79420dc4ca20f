/*
 * Moves a randomly chosen soundtrack through intro, action and ending, with the two later changes
 * timed to a bar line of the outgoing clip. PlanMix turns the playback position into a wait and a
 * stinger delay, and DoMix hands both to the MusicPlayer. PlayIntro has to run first: it picks ost
 * and gives it the player, and the later steps do nothing without them.
 */
#include "game/render/CombatMusicMixer.h"
#include "game/render/MusicPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <cmath>

namespace Grimward {

CombatSoundtrack::MixTiming CombatSoundtrack::PlanMix(float clipLength, int barCount, float position,
                                                      const AudioTransitionHit* hit, bool hitWaitNextBar) {
    // A bar count of zero or less is treated as one bar spanning the whole clip.
    const float bar = clipLength / float(barCount > 0 ? barCount : 1);
    // Time left to the next bar line: a 16 s clip of 8 bars has 2 s bars, so position 5 gives a
    // wait of 1. Exactly on a line the wait is a full bar.
    MixTiming timing{bar > 0 ? bar - std::fmod(position, bar) : 0, std::nullopt};
    if (hit && hit->hit) {
        if (hitWaitNextBar) {
            // Too little time for the accent, so the change moves one bar on: with 2 s bars, wait
            // 1 and hitTime 1.5, the wait becomes 3 and the hit starts after 1.5.
            if (timing.wait < hit->hitTime) timing.wait += bar;
            timing.hitDelay = timing.wait - hit->hitTime;
        } else if (timing.wait >= hit->hitTime) {
            // Without that extra bar the change keeps its time, and a hit whose accent would come
            // late is left out.
            timing.hitDelay = timing.wait - hit->hitTime;
        }
    }
    return timing;
}

void CombatSoundtrack::Play(MusicPlayer* player) {
    musicPlayer = player;
    if (musicPlayer) musicPlayer->CrossFade(intro, 1, 2, true, 0, combatMusicVolume);
}

void CombatSoundtrack::PlayAction(const AudioTransitionHit* hit) {
    DoMix(intro, introBarCount, actionPart, 0.5f, 2, true, hit, true);
}

void CombatSoundtrack::PlayEnding(const AudioTransitionHit* hit) {
    DoMix(actionPart, actionBarCount, ending, 0, 0.1f, false, hit, false);
}

void CombatSoundtrack::DoMix(const std::shared_ptr<AudioClip>& fromClip, int fromClipBarCount,
                             const std::shared_ptr<AudioClip>& toClip, float fadeInDuration,
                             float fadeOutDuration, bool loop, const AudioTransitionHit* hit,
                             bool hitWaitNextBar) {
    if (!musicPlayer || !fromClip) return;
    const MixTiming timing =
        PlanMix(fromClip->length(), fromClipBarCount, musicPlayer->currentClipTime(), hit, hitWaitNextBar);
    // PlanMix sets hitDelay only for a hit that has a clip, so hit is not null here.
    if (timing.hitDelay) musicPlayer->PlayOneShot(hit->hit, hit->volume, *timing.hitDelay);
    musicPlayer->CrossFade(toClip, fadeInDuration, fadeOutDuration, loop, timing.wait, combatMusicVolume);
}

const AudioTransitionHit* CombatMusicMixer::RandomHit() const {
    if (hits.empty()) return nullptr;
    return &hits[size_t(Random::Range(0, int(hits.size())))];
}

CombatSoundtrack* CombatMusicMixer::RandomSoundtrack() {
    if (soundtracks.empty()) return nullptr;
    // ost keeps this pointer into the vector, so soundtracks must not be resized while one is in
    // use.
    return &soundtracks[size_t(Random::Range(0, int(soundtracks.size())))];
}

void CombatMusicMixer::PlayIntro() {
    ost = RandomSoundtrack();
    if (ost) ost->Play(musicPlayer.get());
}

void CombatMusicMixer::PlayCombat() {
    const AudioTransitionHit* hit = RandomHit();
    if (ost) ost->PlayAction(hit);
}

void CombatMusicMixer::PlayEnding() {
    const AudioTransitionHit* hit = RandomHit();
    if (ost) ost->PlayEnding(hit);
}

void CombatMusicMixer::Next() {
    const AudioTransitionHit* hit = RandomHit();
    if (!introPartStarted) {
        Debug::Log("play intro");
        PlayIntro();
        introPartStarted = true;
    } else if (combatPartStarted) {
        Debug::Log("play ending");
        if (ost) ost->PlayEnding(hit);
        // Clearing both flags makes the following call start over with a newly drawn soundtrack.
        introPartStarted = false;
        combatPartStarted = false;
    } else {
        Debug::Log("play combat");
        if (ost) ost->PlayAction(hit);
        combatPartStarted = true;
    }
}

void CombatMusicMixer::Mix() {
    if (musicPlayer) musicPlayer->PlayOneShot(buttonClip, 1, 0);
    Next();
}

} // namespace Grimward
