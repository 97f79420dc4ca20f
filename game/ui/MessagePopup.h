#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// A plain message with one button that the scene wires to hide it.
class MessagePopup : public Behaviour {
public:
    Ref<Text> headerLabel;
    Ref<Text> messageLabel;
    Ref<Text> buttonLabel;

    void Show(const std::string& header, const std::string& message, const std::string& button);
};

} // namespace Grimward
