/*
 * Gives an AudioManager short plain tones for its interface sounds. Create builds the object and
 * then calls Fill, which can also be used alone on an existing manager. Clips already set are
 * kept, so calling Fill again changes nothing.
 */
#include "game/content/InterfaceSounds.h"
#include "game/render/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Grimward {

namespace {
void FillClip(std::shared_ptr<AudioClip>& clip, const char* name, float hz, float seconds, float amplitude) {
    if (!clip) clip = AudioClip::Tone(name, hz, seconds, amplitude);
}
void FillList(std::vector<std::shared_ptr<AudioClip>>& clips, const char* name,
              std::initializer_list<float> tones, float seconds, float amplitude) {
    // One clip is enough for the list to be left alone; otherwise it gets one clip per tone, all
    // under the same name.
    if (!clips.empty()) return;
    for (float hz : tones) clips.push_back(AudioClip::Tone(name, hz, seconds, amplitude));
}
} // namespace

void InterfaceSounds::Fill(AudioManager& m) {
    FillClip(m.genericButton, "ui_click", 880, 0.05f, 0.25f);
    FillClip(m.nextScreenButton, "ui_next", 988, 0.06f, 0.25f);
    FillClip(m.backButton, "ui_back", 587, 0.07f, 0.25f);
    FillClip(m.popupOpen, "ui_popup_open", 659, 0.09f, 0.2f);
    FillClip(m.popupClose, "ui_popup_close", 494, 0.09f, 0.2f);
    FillList(m.weaponHandling, "ui_weapon", {196, 220, 247}, 0.12f, 0.3f);
    FillList(m.weaponHandlingLight, "ui_weapon_light", {330, 370}, 0.08f, 0.2f);
}

AudioManager* InterfaceSounds::Create() {
    GameObject* sounds = GameObject::Create("AudioManager");
    // The source goes on first, so it is already there when the manager is added.
    sounds->AddComponent<AudioSource>();
    auto* manager = sounds->AddComponent<AudioManager>();
    Fill(*manager);
    return manager;
}

} // namespace Grimward
