/*
 * Plays music on two alternating sources and stingers on a third. CrossFade loads the idle source,
 * takes the lock and starts CrossFadeRoutine, which waits, raises the new track, then lowers the
 * old one and swaps their roles. A request made during a fade goes into a single queue slot that
 * StartQueued replays once the lock is released. Sources are created by SetUp, which runs from
 * Awake or from the first playback call, whichever comes first.
 */
#include "game/render/MusicPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GUI.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

void MusicPlayer::Awake() {
    SetUp();
}

void MusicPlayer::OnEnable() {}

void MusicPlayer::OnDisable() {
    // Routines die with the object: a fade cut off here must not leave the player locked.
    m_lockedFlag = false;
    m_interrputCrossFade = false;
}

void MusicPlayer::SetUp() {
    if (m_initialized) return;
    m_initialized = true;
    for (Ref<AudioSource>* slot : {&audioSource1, &audioSource2, &audioSource3}) {
        AudioSource* s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = nullptr;
        if (musicGroup) s->SetOutputAudioMixerGroup(musicGroup);
        *slot = s;
    }
}

AudioSource* MusicPlayer::currentSource() const {
    // The flag flips only when a fade completes, so during a fade this is still the outgoing
    // source.
    return isSource1Playing ? audioSource1.get() : audioSource2.get();
}

float MusicPlayer::currentClipTime() const {
    AudioSource* s = currentSource();
    return s ? s->time() : 0;
}

void MusicPlayer::CrossFade(const std::shared_ptr<AudioClip>& clip, float fadeInDuration,
                            float fadeOutDuration, bool loop, float waitBeforeMix, float targetVolume) {
    if (!clip) return;
    SetUp();
    AudioSource* from = currentSource();
    AudioSource* to = isSource1Playing ? audioSource2.get() : audioSource1.get();
    if (!from || !to) return;
    // The clip that is (or is becoming) current is not requested again, and a queued request stays.
    const std::shared_ptr<AudioClip>& current = m_lockedFlag ? to->clip : from->clip;
    if (current == clip) return;
    if (m_lockedFlag) {
        // One slot only: a later request overwrites the one waiting. waitBeforeMix is not stored,
        // because it was worked out for a position that will have passed.
        m_trackQueued = true;
        m_queuedClip = clip;
        m_queuedFadeInDuration = fadeInDuration;
        m_queuedFadeOutDuration = fadeOutDuration;
        m_queuedVolume = targetVolume;
        m_queuedLoop = loop;
        return;
    }
    // Must come before the lock is taken: with no routine running, nothing would release it at the
    // end of a fade.
    if (!gameObject()->activeInHierarchy()) return;
    // Assigned before the wait, so a repeated request for this clip is recognised while the fade
    // is still pending.
    to->clip = clip;
    to->loop = loop;
    m_lockedFlag = true;
    StartCoroutine(CrossFadeRoutine(fadeInDuration, fadeOutDuration, waitBeforeMix, targetVolume));
}

void MusicPlayer::CrossFade(const std::shared_ptr<AudioClip>& clip, float duration, bool loop,
                            float waitBeforeMix, float targetVolume) {
    CrossFade(clip, duration / 2, duration / 2, loop, waitBeforeMix, targetVolume);
}

Routine MusicPlayer::CrossFadeRoutine(float fadeIn, float fadeOut, float waitBeforeMix, float targetVolume) {
    m_lockedFlag = true;
    AudioSource* from = currentSource();
    AudioSource* to = isSource1Playing ? audioSource2.get() : audioSource1.get();
    // An interrupt during this wait is noticed only after it, once a fade loop runs.
    if (waitBeforeMix > 0) co_await Wait::Realtime(waitBeforeMix);
    to->volume = 0;
    to->Play();
    float level = 0;
    if (fadeIn <= 0) {
        to->volume = targetVolume;
        // Without a fade-in the old track still falls over the fade-out (a combat ending's 0.1 s).
        level = targetVolume;
    } else {
        while (level < targetVolume) {
            to->volume = level;
            // fadeIn is the time for a rise of 1, so reaching 0.8 with a fadeIn of 1 takes about
            // 0.8 s.
            level += Time::unscaledDeltaTime / fadeIn;
            // Interrupted while rising: the new track is dropped, the old one plays on and the
            // roles stay as they were.
            if (m_interrputCrossFade) {
                to->volume = 0;
                to->Stop();
                m_lockedFlag = false;
                m_interrputCrossFade = false;
                StartQueued();
                co_return;
            }
            co_await Wait::Frame();
        }
        to->volume = targetVolume;
    }
    m_trackName = to->clip ? to->clip->name : "";
    if (fadeOut > 0) {
        while (level > 0) {
            // The old track starts to fall only now that the new one is at full level, and it
            // falls from level rather than from its own volume.
            from->volume = level;
            level -= Time::unscaledDeltaTime / fadeOut;
            // An interrupt at this point only cuts the tail short; the change to the new track
            // still completes.
            if (m_interrputCrossFade) break;
            co_await Wait::Frame();
        }
    }
    from->volume = 0;
    from->Stop();
    m_lockedFlag = false;
    m_interrputCrossFade = false;
    // Lock and roles must be settled before StartQueued, because CrossFade reads both to pick its
    // sources and to decide whether to queue.
    isSource1Playing = !isSource1Playing;
    StartQueued();
}

void MusicPlayer::StartQueued() {
    if (!m_trackQueued) return;
    // Cleared first, so the request is used once even if CrossFade turns it down, for instance
    // because that clip is already current.
    m_trackQueued = false;
    CrossFade(m_queuedClip, m_queuedFadeInDuration, m_queuedFadeOutDuration, m_queuedLoop, 0, m_queuedVolume);
}

void MusicPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float waitBeforePlay) {
    if (!clip) return;
    SetUp();
    if (waitBeforePlay <= 0) {
        if (audioSource3) audioSource3->PlayOneShot(clip, volume);
        return;
    }
    // A delayed stinger needs a routine, so on an inactive object it is dropped.
    if (gameObject()->activeInHierarchy()) StartCoroutine(OneShotRoutine(clip, volume, waitBeforePlay));
}

Routine MusicPlayer::OneShotRoutine(std::shared_ptr<AudioClip> clip, float volume, float wait) {
    co_await Wait::Realtime(wait);
    if (audioSource3) audioSource3->PlayOneShot(clip, volume);
}

// Hard cut without a fade: both music sources stop and the clip starts on the first one.
void MusicPlayer::Play(const std::shared_ptr<AudioClip>& clip) {
    SetUp();
    audioSource1->Stop();
    audioSource2->Stop();
    audioSource1->clip = clip;
    audioSource1->Play();
    isSource1Playing = true;
    m_trackName = clip ? clip->name : "";
}

void MusicPlayer::InterruptCrossFade() {
    // Ignored when no fade runs; a flag left set would cancel the next one.
    if (m_lockedFlag) m_interrputCrossFade = true;
}

void MusicPlayer::DimMusic() {
    if (dimmedSnapshot) dimmedSnapshot->TransitionTo(kDimSeconds);
}

void MusicPlayer::UndimMusic() {
    if (normalSnapshot) normalSnapshot->TransitionTo(kDimSeconds);
}

float MusicPlayer::VolumeToDecibels(float value) {
    // The lower clamp keeps the logarithm finite: 0 becomes -80 dB, 0.5 about -6 dB and 1 gives 0
    // dB.
    return 20 * std::log10(std::clamp(value, 0.0001f, 1.0f));
}

void MusicPlayer::SetVolume(const std::string& parameter, float value) {
    if (musicMixer) musicMixer->SetFloat(parameter, VolumeToDecibels(value));
}

std::string MusicPlayer::TrackLabel() const {
    std::string text = "Now playing: " + m_trackName;
    if (m_lockedFlag) text += " crossfading";
    if (m_trackQueued) text += " queued " + (m_queuedClip ? m_queuedClip->name : std::string());
    return text;
}

void MusicPlayer::Update() {
    // The cross-fade shortcut is a developer tool.
    if (m_lockedFlag && Application::isEditor && Input::GetKeyDown(KeyCode::I)) InterruptCrossFade();
    if (showTrackName) DrawLabel();
}

void MusicPlayer::DrawLabel() {
    // Two percent of the screen height: 1080 gives a 21 pixel font, and the label then starts at
    // 1055, four pixels clear of the bottom edge.
    const int h = Screen::height * 2 / 100;
    GUIStyle style;
    style.fontSize = h;
    style.bold = true;
    style.alignment = TextAnchor::UpperLeft;
    style.textColor = Color(0, 1, 1, 1);
    GUI::Label(Rect(0, float(Screen::height - h - 4), float(Screen::width), float(h)), TrackLabel(), style);
}

} // namespace Grimward
