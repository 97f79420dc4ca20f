#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

enum class GrimwardButtonState { Active = 0, Normal = 1, Dimmed = 2, Disabled = 3 };

// The early shell's button skin: a glowing active face or a plain face in three tones.
class GrimwardButton : public Behaviour {
public:
    GrimwardButtonState defaultState = GrimwardButtonState::Normal;
    Ref<Image> activeButton, simpleButton, glow;
    Ref<Text> buttonLabel;

    std::string text() const;
    void SetText(const std::string& value);
    void SetState(GrimwardButtonState state);
    // What the editor did whenever the values were edited: the default state applied.
    void OnValidate() { SetState(defaultState); }
};

} // namespace Grimward
