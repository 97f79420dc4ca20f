/*
 * Plays an intro clip, then runs one endless coroutine that cross-fades between a drone and a
 * music track on real time. The combat handlers and screen changes stop that coroutine before
 * starting it again, so two rotations do not compete for the player. The effects loop runs beside
 * it and reads isMusicPlaying, which is false during a drone, to decide when a random sound may
 * play.
 */
#include "game/ui/MusicDirector.h"
#include "game/render/CombatMusicMixer.h"
#include "game/render/MusicPlayer.h"

#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/ExtMethods.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Grimward {

std::shared_ptr<AudioClip> MusicDirector::Pick(const std::vector<std::shared_ptr<AudioClip>>& clips,
                                               const char* what) {
    if (clips.empty()) {
        if (!m_warnedEmpty)
            Debug::LogWarning(std::string("MusicDirector: no ") + what + " clips; nothing plays.");
        m_warnedEmpty = true;
        return nullptr;
    }
    return ExtMethods::TakeRandom(clips);
}

void MusicDirector::Init() {
    if (!gameObject()->activeInHierarchy()) return;
    if (BgFxDirector) BgFxDirector->Init();
    const auto clip = Pick(intro, "intro");
    if (clip && musicPlayer) musicPlayer->PlayOneShot(clip, 1, 0);
    isMusicPlaying = true;
    StopCoroutine(m_ost);
    // A 30 s intro gives a 20 s wait, so the first drone fades in over its last 10 s. With no
    // clip, or one of 10 s or less, the drone starts at once.
    m_ost = StartCoroutine(PlayOST(clip ? clip->length() - kIntroOverlap : 0, true));
    if (!m_subscribed) {
        m_subscribed = true;
        ScreenBase::onScreenChanged().Add(this, &MusicDirector::OnScreenChanged);
    }
}

Routine MusicDirector::PlayOST(float pauseBeforeStart, bool nextTrackDrone) {
    if (pauseBeforeStart > 0) co_await Wait::Realtime(pauseBeforeStart);
    isMusicPlaying = nextTrackDrone;
    for (;;) {
        if (isMusicPlaying) {
            nowPlaying = Pick(drones, "drone");
            nextTrackIn = Random::Range(40.0f, 50.0f);
        } else {
            nowPlaying = Pick(music, "music");
            nextTrackIn = Random::Range(60.0f, 75.0f);
        }
        if (musicPlayer) musicPlayer->CrossFade(nowPlaying, kFade, kFade, true, 0, 1);
        // Flipped once the track has started, so it is false during a drone and true during music,
        // and the next pass picks the other kind.
        isMusicPlaying = !isMusicPlaying;
        co_await Wait::Realtime(nextTrackIn);
    }
}

void MusicDirector::OnScreenChanged() {
    if (!combatTrackStarted) return;
    ScreenBase* battle = UI::CSRBattle.get();
    if (battle && ScreenBase::currentScreen() == battle) return;
    combatTrackStarted = false;
    ResumeOst();
}

void MusicDirector::ResumeOst() {
    if (!nowPlaying) nowPlaying = Pick(drones, "drone");
    if (musicPlayer) musicPlayer->CrossFade(nowPlaying, 1, 1, true, 0, 1);
    StopCoroutine(m_ost);
    // Passing the flag on keeps the alternation: after an interrupted drone it is false, so music
    // follows 20 s later.
    if (gameObject()->activeInHierarchy()) m_ost = StartCoroutine(PlayOST(20, isMusicPlaying));
}

void MusicDirector::OnLoadoutOpen() {
    combatTrackStarted = true;
    StopCoroutine(m_ost);
    if (musicPlayer && musicPlayer->m_locked()) musicPlayer->InterruptCrossFade();
    if (combatMusic) combatMusic->PlayIntro();
}

void MusicDirector::OnCombatStarted() {
    if (combatMusic) combatMusic->PlayCombat();
}

void MusicDirector::OnCombatEnded() {
    // Cleared so that leaving the battle screen later does not make OnScreenChanged bring the old
    // track back over the ending.
    combatTrackStarted = false;
    if (combatMusic) combatMusic->PlayEnding();
    StopCoroutine(m_ost);
    if (gameObject()->activeInHierarchy()) m_ost = StartCoroutine(PlayOST(2, Random::value() > 0.5f));
}

void BackgroundFXDirector::Init() {
    if (!source) source = GetComponent<AudioSource>();
    if (gameObject()->activeInHierarchy()) StartCoroutine(EffectsRoutine());
}

Routine BackgroundFXDirector::EffectsRoutine() {
    for (;;) {
        co_await Wait::Realtime(Random::Range(5.0f, 20.0f));
        if (musicDirector && !musicDirector->isMusicPlaying && !sfx.empty() && source)
            source->PlayOneShot(ExtMethods::TakeRandom(sfx), 1);
    }
}

} // namespace Grimward
