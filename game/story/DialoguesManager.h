/*
 * Holds conversations as plain data: a Dialogue is an ordered list of lines, each with its speaker
 * and emotion, and DialoguesManager owns them by value in fixed-size arrays.
 */
#pragma once
#include "game/Prelude.h"

#include <array>
#include <string>
#include <vector>

namespace Grimward {

enum class CinematicActor { Hero = 0, Scientist = 1 };
enum class DialogueLineEmotion { Neutral = 0, Anger = 1, Fear = 2 };

struct DialogueLine {
    CinematicActor actor = CinematicActor::Hero;
    std::string line;
    DialogueLineEmotion emotion = DialogueLineEmotion::Neutral;
};

class Dialogue {
public:
    std::vector<DialogueLine> dialogue;

    // The text is taken by value and moved into the list, so a temporary string is not copied
    // again.
    void Add(CinematicActor actor, std::string line, DialogueLineEmotion emotion) {
        dialogue.push_back({actor, std::move(line), emotion});
    }
};

// The short battle dialogues between the hero and a scientist, fixed in code.
class DialoguesManager {
public:
    static constexpr int kDialogues = 5;

    DialoguesManager();

    std::array<Dialogue, kDialogues> dialogues;
    std::array<Dialogue, 1> randomDialogues;
};

} // namespace Grimward
