#pragma once
#include <deque>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

// A first-in, first-out banner queue on unscaled time: waiting messages hurry the one showing.
class PowerUpMessage : public Behaviour {
public:
    Ref<GameObject> messageGO;
    Ref<Text> messageLabel;
    float messageDuration = 2;
    Ref<Animator> animator;
    std::deque<std::string> messages;
    bool locked = false;

    void AddMessage(const std::string& message);
    void Dispose();

protected:
    void OnDisable() override { Dispose(); }

private:
    void ShowNext();
    Routine ShowMessage(std::string text);

    Coroutine m_routine;
};

} // namespace Grimward
