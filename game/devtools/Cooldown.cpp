/*
 * Named callbacks fall due at local-clock ticks and are run by a coroutine that checks them all,
 * then waits a second. Adding goes through one gate that refuses duplicate names and non-positive
 * periods, which the grid division and the catch-up loop rely on. A pass walks a copy of the list
 * and then drops finished one-shots, while repeating timers stay until everything is removed. The
 * bench at the end registers one timer of each kind and polls their remaining times for its
 * labels.
 */
#include "game/devtools/Cooldown.h"

#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {
std::int64_t LocalNow() {
    return Clock::Now().Ticks();
}
} // namespace

TimerBase::TimerBase(std::string name_, TimeSpan period_, std::function<void()> callback_)
    : name(std::move(name_)), callback(std::move(callback_)), period(period_) {}

// Read from the clock on each call, so it is zero or negative between the due time and the pass
// that runs the timer.
TimeSpan TimerBase::timeRemaining() const {
    return TimeSpan(updateTime - LocalNow());
}

Timer::Timer(std::string name_, TimeSpan period_, std::function<void()> callback_)
    : TimerBase(std::move(name_), period_, std::move(callback_)) {
    updateTime = LocalNow() + period.Ticks();
}

void Timer::Evaluate() {
    if (LocalNow() < updateTime) return;
    if (callback) callback();
    // The finished timer leaves the list only at the end of the pass, so a callback that adds a
    // new timer under the same name is refused as a duplicate.
    completed = true;
}

RepeatingTimerDeprecated::RepeatingTimerDeprecated(std::string name_, TimeSpan period_,
                                                   std::function<void()> callback_)
    : TimerBase(std::move(name_), period_, std::move(callback_)) {
    updateTime = LocalNow() + period.Ticks();
}

RepeatingTimerDeprecated::RepeatingTimerDeprecated(std::string name_, DateTime fromTime, TimeSpan period_,
                                                   std::function<void()> callback_)
    : TimerBase(std::move(name_), period_, std::move(callback_)) {
    const std::int64_t now = LocalNow();
    // Adding step - 1 before dividing rounds up to a whole period: from midnight in steps of five
    // hours, 12:00 gives 15:00, while exactly 10:00 stays 10:00 and is due at once. A start in the
    // future is kept as it is.
    const std::int64_t step = period.Ticks();
    updateTime = fromTime.Ticks();
    // First grid point not before now, found by division rather than by stepping.
    if (updateTime < now) updateTime += (now - updateTime + step - 1) / step * step;
}

void RepeatingTimerDeprecated::Evaluate() {
    // The clock is read once, so slow callbacks cannot lengthen the catch-up. With a five-hour
    // period and a due time of 10:00, a check at 21:00 calls back three times, for 10:00, 15:00
    // and 20:00. A callback that clears the cooldown sets the removed flag and ends the loop.
    const std::int64_t now = LocalNow();
    while (now >= updateTime && !removed) {
        if (callback) callback();
        updateTime += period.Ticks();
    }
}

bool Cooldown::Accepts(const std::string& name, TimeSpan period) const {
    if (Contains(name)) {
        Debug::LogError("Timer already exist " + name);
        return false;
    }
    // A non-positive period would never leave the catch-up loop.
    if (period <= TimeSpan::Zero) {
        Debug::LogError("Timer period must be positive " + name);
        return false;
    }
    return true;
}

void Cooldown::Add(const std::string& name, TimeSpan period, std::function<void()> callback) {
    if (!Accepts(name, period)) return;
    cd.push_back(std::make_shared<Timer>(name, period, std::move(callback)));
}

void Cooldown::AddRepeating(const std::string& name, TimeSpan frequency, std::function<void()> callback) {
    AddRepeating(name, Clock::Now(), frequency, std::move(callback));
}

void Cooldown::AddRepeating(const std::string& name, DateTime fromTime, TimeSpan frequency,
                            std::function<void()> callback) {
    if (!Accepts(name, frequency)) return;
    cd.push_back(std::make_shared<RepeatingTimerDeprecated>(name, fromTime, frequency, std::move(callback)));
}

bool Cooldown::Contains(const std::string& name) const {
    return std::any_of(cd.begin(), cd.end(), [&](const auto& t) { return t->name == name; });
}

TimeSpan Cooldown::GetRemainingTime(const std::string& name) const {
    // An unknown name logs an error on every call, so a caller that polls each frame has to stop
    // once its timer is gone.
    for (const auto& t : cd)
        if (t->name == name) return t->timeRemaining();
    Debug::LogError("cant find timer " + name);
    return kMissingRemaining;
}

void Cooldown::RemoveAll() {
    // Marking comes before clearing because a running pass still holds these timers in its copy,
    // and only the flag tells it to skip them.
    for (auto& t : cd) t->removed = true;
    cd.clear();
}

void Cooldown::DebugLogAllTimers() const {
    for (const auto& t : cd) Debug::Log(t->name);
}

void Cooldown::Pass() {
    // A copy, so callbacks may add (seen next pass) or remove (skipped) timers safely.
    const auto snapshot = cd;
    // The copied shared pointers also keep a timer alive while its own callback clears the list.
    for (const auto& t : snapshot)
        if (!t->removed) t->Evaluate();
    std::erase_if(cd, [](const auto& t) {
        auto* once = dynamic_cast<Timer*>(t.get());
        return once && once->completed;
    });
}

void Cooldown::Start() {
    StartCoroutine(PassRoutine());
}

Routine Cooldown::PassRoutine() {
    for (;;) {
        Pass();
        co_await Wait::Seconds(1.0);
    }
}

void CooldownTest::Start() {
    cd = gameObject()->GetComponent<Cooldown>();
    if (!cd) {
        Debug::LogError("CooldownTest needs a Cooldown on its object");
        return;
    }
    cd->Add("singleEvent", TimeSpan::FromSeconds(10), [this] { SingleEvent(); });
    cd->AddRepeating("repeatingEvent", Clock::Today(), TimeSpan::FromHours(5), [this] { RepeatingEvent(); });
}

void CooldownTest::Update() {
    if (!cd) return;
    if (label) {
        const TimeSpan left = cd->GetRemainingTime("repeatingEvent");
        label->text = "Counter: " + std::to_string(counter) + " " + std::to_string(left.Hours()) + ":" +
                      std::to_string(left.Minutes()) + ":" + std::to_string(left.Seconds());
    }
    // The callback sets this flag before the same pass erases the one-shot, so the label stops
    // asking before the name is gone.
    if (!singleEvent && singleEventlabel) {
        const TimeSpan left = cd->GetRemainingTime("singleEvent");
        singleEventlabel->text =
            "single event in " + std::to_string(left.Minutes()) + ":" + std::to_string(left.Seconds());
    }
}

void CooldownTest::SingleEvent() {
    singleEvent = true;
    Debug::Log("Event");
}

void CooldownTest::RepeatingEvent() {
    ++counter;
    Debug::Log("Repeating event");
}

void BuildCooldownTestScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage =
        BuildPrototypeStage("COOLDOWN TIMERS", "A ONE-SHOT IN 10 S AND A FIVE-HOURLY TIMER FROM MIDNIGHT");
    Image* card = Panel("Timers", stage.canvas, At({0.5f, 0.5f}, {0, 0}, {900, 300}), Palette::Panel);
    // Both components go on one object because the bench looks for its Cooldown there.
    GameObject* go = GameObject::Create("CooldownTest");
    go->AddComponent<Cooldown>();
    auto* bench = go->AddComponent<CooldownTest>();
    bench->label = Label("Repeating", card->transform(), At({0.5f, 0.5f}, {0, 60}, {820, 70}), "", 40,
                         Palette::Accent, TextAnchor::MiddleCenter);
    bench->singleEventlabel = Label("Single", card->transform(), At({0.5f, 0.5f}, {0, -60}, {820, 70}), "",
                                    40, Palette::Text, TextAnchor::MiddleCenter);
}

} // namespace Grimward
