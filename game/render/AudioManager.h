#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Grimward {

enum class ButtonSoundType : int {
    Generic = 0,
    Back = 1,
    NextScreen = 2,
    WaponHandling = 3,
    None = 4,
    WaponHandlingLight = 5,
};

enum class CombatSound : int { DoorOpen = 0 };

// The interface sound player: button clicks, popup sounds (dimming the music) and one-shots.
class MusicPlayer;

class AudioManager : public Behaviour {
public:
    static constexpr const char* kMissingComponentError =
        "There needs to be one active AudioManager script on a GameObject in your scene.";
    static constexpr float kLightHandlingVolume = 1.4f;

    Ref<MusicPlayer> musicPlayer;
    std::shared_ptr<AudioClip> genericButton;
    std::shared_ptr<AudioClip> nextScreenButton;
    std::shared_ptr<AudioClip> backButton;
    std::vector<std::shared_ptr<AudioClip>> weaponHandling;
    std::vector<std::shared_ptr<AudioClip>> weaponHandlingLight;
    std::shared_ptr<AudioClip> popupOpen;
    std::shared_ptr<AudioClip> popupClose;
    Ref<AudioSource> source3D;
    std::vector<std::shared_ptr<AudioClip>> doorOpen;
    Ref<AudioSource> audioSource;

    static inline Ref<AudioManager> audioManager;

    // Found in the loaded scenes on first use and again after the kept one was destroyed; logs and
    // returns null when there is none.
    static AudioManager* instance();

    static void PlayButton(ButtonSoundType buttonType);
    static void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale);
    static void PopupOpen(const std::shared_ptr<AudioClip>& clip);
    static void PopupClose(const std::shared_ptr<AudioClip>& clip);
    static void PlayCombatSound(CombatSound combatSound, const Vector3& position);

private:
    void Play(const std::shared_ptr<AudioClip>& clip, float volumeScale);
};

} // namespace Grimward
