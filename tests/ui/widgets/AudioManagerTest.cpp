/*
 * Checks that button sounds start the expected number of voices and that a missing audio manager
 * is reported on every call.
 */
#include "WidgetsFixture.h"

#include "game/content/InterfaceSounds.h"

namespace Grimward {
namespace {

TEST_F(WidgetsTest, PlayButtonPlaysTheClipOfEachKind) {
    // Supplies the clips first; without them the expected voices could not play.
    InterfaceSounds::Fill(*audio);
    struct Case {
        ButtonSoundType type;
        int voices;
    };
    const Case cases[] = {
        {ButtonSoundType::Generic, 1},
        {ButtonSoundType::Back, 1},
        {ButtonSoundType::NextScreen, 1},
        {ButtonSoundType::WaponHandling, 1},
        {ButtonSoundType::WaponHandlingLight, 1},
        {ButtonSoundType::None, 0},
    };
    for (const auto& c : cases) {
        // The counter runs on across the cases, so each is judged by its difference.
        const int before = soundsPlayed();
        AudioManager::PlayButton(c.type);
        EXPECT_EQ(soundsPlayed() - before, c.voices) << int(c.type);
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(WidgetsTest, MissingAudioManagerIsLoggedOnEachLookup) {
    Object::DestroyImmediate(audio);
    // Clears the stored instance too, so the calls below have to look for a manager and fail.
    AudioManager::audioManager = nullptr;
    AudioManager::PlayButton(ButtonSoundType::Generic);
    AudioManager::PlayOneShot(nullptr, 1);
    size_t errors = 0;
    for (const auto& line : log().Lines(LogLevel::Error))
        if (line.find(AudioManager::kMissingComponentError) != std::string::npos) ++errors;
    // Two calls, two errors: the report isn't limited to the first failure, and the null clip
    // doesn't suppress it.
    EXPECT_EQ(errors, 2u);
}

} // namespace
} // namespace Grimward
