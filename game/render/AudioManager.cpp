/*
 * Plays button, popup and combat sounds through one AudioManager found in the scene. The static
 * calls go through instance(), which caches the object and its AudioSource, and they stay silent
 * when none is found. Opening a popup also dims the music, and closing one undims it.
 */
#include "game/render/AudioManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/render/MusicPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Grimward {

AudioManager* AudioManager::instance() {
    // The scene is searched only while nothing is cached; a failed search logs an error and is
    // tried again on the next call.
    if (AudioManager* kept = audioManager.get()) return kept;
    AudioManager* found = Object::FindObjectOfType<AudioManager>();
    if (!found) {
        Debug::LogError(kMissingComponentError);
        return nullptr;
    }
    audioManager = found;
    found->audioSource = found->GetComponent<AudioSource>();
    return found;
}

void AudioManager::Play(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // A null clip is skipped, so the popup calls can be given one when there is no extra sound.
    if (clip && audioSource) audioSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlayButton(ButtonSoundType buttonType) {
    // Checked before instance(), so a silent button never triggers a search or an error.
    if (buttonType == ButtonSoundType::None) return;
    AudioManager* am = instance();
    if (!am) return;
    switch (buttonType) {
    case ButtonSoundType::Back:
        am->Play(am->backButton, 1);
        break;
    case ButtonSoundType::WaponHandling:
        am->Play(ExtMethods::TakeRandom(am->weaponHandling), 1);
        break;
    case ButtonSoundType::WaponHandlingLight:
        am->Play(ExtMethods::TakeRandom(am->weaponHandlingLight), kLightHandlingVolume);
        break;
    default: // Generic and NextScreen share the generic click
        am->Play(am->genericButton, 1);
        break;
    }
}

void AudioManager::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (AudioManager* am = instance()) am->Play(clip, volumeScale);
}

void AudioManager::PopupOpen(const std::shared_ptr<AudioClip>& clip) {
    AudioManager* am = instance();
    if (!am) return;
    am->Play(am->popupOpen, 1);
    am->Play(clip, 1);
    if (am->musicPlayer) am->musicPlayer->DimMusic();
}

void AudioManager::PopupClose(const std::shared_ptr<AudioClip>& clip) {
    AudioManager* am = instance();
    if (!am) return;
    am->Play(am->popupClose, 1);
    am->Play(clip, 1);
    if (am->musicPlayer) am->musicPlayer->UndimMusic();
}

void AudioManager::PlayCombatSound(CombatSound, const Vector3& position) {
    AudioManager* am = instance();
    // An empty list has no valid index to draw, so it must be ruled out before the random pick.
    if (!am || am->doorOpen.empty() || !am->source3D) return;
    const auto& clip = am->doorOpen[size_t(Random::Range(0, int(am->doorOpen.size())))];
    // The source is moved first so that the clip starts at the given position.
    am->source3D->transform()->SetPosition(position);
    am->source3D->PlayOneShot(clip, 1);
}

} // namespace Grimward
