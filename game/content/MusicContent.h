#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class CombatMusicMixer;
class GameState;
class MusicDirector;

// The game's music, each track synthesised on a worker when first played (mono, 22.05 kHz): two
// intros, three drones, three music loops, ambient effects and one combat soundtrack with its
// transition hit.
struct MusicContent {
    struct Tracks {
        std::vector<std::shared_ptr<AudioClip>> intro, drones, music, sfx;
        std::shared_ptr<AudioClip> combatIntro, combatAction, combatEnding, hit, button;
        int combatIntroBars = 8, combatActionBars = 8;
        float hitTime = 0;
    };
    static const Tracks& Get();
    // One track made afresh on this thread, as the synthesis gives it (the clips keep it 16-bit).
    static std::vector<float> SynthesiseNow(const std::string& name);
    // How many tracks have been asked of the synthesis so far this run.
    static size_t TracksAskedFor();

    // The music object of the main scene: mixer with a music group and its "normal"/"dimmed"
    // snapshots, the player, the director with its background effects and the combat mixer.
    static MusicDirector* Build(GameState& root);
    static void FillCombatMixer(CombatMusicMixer& mixer);

    static constexpr float kDimmedDb = -12;
};

} // namespace Grimward
