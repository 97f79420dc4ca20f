#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace Grimward {

// Animator parameters held for a fixed number of frames. The routine runs on `runner` (the hero, the
// weapon manager or an enemy): when the runner is disabled or destroyed first, the value stays set.
class AnimatorExtension {
public:
    // Set now, reset one frame later: the animator reads it in this frame's update only.
    static void SetTriggerOneFrame(Animator* animator, std::string_view trigger, Behaviour* runner);
    // Set now, reset two frames later: readable in this frame's update and the next.
    static void SetTriggerTwoFrames(Animator* animator, std::string_view trigger, Behaviour* runner);
    // Bool true now, false one frame later.
    static void SetBoolOneFrame(Animator* animator, std::string_view name, Behaviour* runner);

    static Routine TriggerOneFrame(Ref<Animator> animator, std::string trigger);
    static Routine TriggerTwoFrames(Ref<Animator> animator, std::string trigger);
    static Routine BoolOneFrame(Ref<Animator> animator, std::string name);
};

} // namespace Grimward
