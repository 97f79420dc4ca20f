/*
 * Sets an animator parameter at once and starts a coroutine on the runner that undoes it after one
 * or two frames. The coroutine holds its own string and a Ref to the animator, because it outlasts
 * the call that started it, and tests the animator again after waiting.
 */
#include "game/combat/hero/AnimatorExtension.h"

namespace Grimward {

namespace {

// With a null or inactive runner no coroutine is started, so the parameter set by the caller is
// not undone here.
void Run(Behaviour* runner, Routine routine) {
    if (runner && runner->gameObject() && runner->gameObject()->activeInHierarchy())
        runner->StartCoroutine(std::move(routine));
}

} // namespace

void AnimatorExtension::SetTriggerOneFrame(Animator* animator, std::string_view trigger, Behaviour* runner) {
    if (!animator) return;
    animator->SetTrigger(trigger);
    Run(runner, TriggerOneFrame(animator, std::string(trigger)));
}

void AnimatorExtension::SetTriggerTwoFrames(Animator* animator, std::string_view trigger, Behaviour* runner) {
    if (!animator) return;
    animator->SetTrigger(trigger);
    Run(runner, TriggerTwoFrames(animator, std::string(trigger)));
}

void AnimatorExtension::SetBoolOneFrame(Animator* animator, std::string_view name, Behaviour* runner) {
    if (!animator) return;
    animator->SetBool(name, true);
    Run(runner, BoolOneFrame(animator, std::string(name)));
}

Routine AnimatorExtension::TriggerOneFrame(Ref<Animator> animator, std::string trigger) {
    co_await Wait::Frame();
    if (animator) animator->ResetTrigger(trigger);
}

Routine AnimatorExtension::TriggerTwoFrames(Ref<Animator> animator, std::string trigger) {
    co_await Wait::Frame();
    co_await Wait::Frame();
    if (animator) animator->ResetTrigger(trigger);
}

Routine AnimatorExtension::BoolOneFrame(Ref<Animator> animator, std::string name) {
    co_await Wait::Frame();
    if (animator) animator->SetBool(name, false);
}

} // namespace Grimward
