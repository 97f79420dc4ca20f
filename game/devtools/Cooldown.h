#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Text;
} // namespace engine

namespace Grimward {

// A named timer on the device's local clock.
class TimerBase {
public:
    TimerBase(std::string name, TimeSpan period, std::function<void()> callback);
    virtual ~TimerBase() = default;

    virtual void Evaluate() = 0;
    TimeSpan timeRemaining() const;

    std::string name;
    std::int64_t updateTime = 0; // local-clock ticks of the next due time
    std::function<void()> callback;
    TimeSpan period;
    bool removed = false; // taken out of its cooldown while a pass walks it
};

// One-shot.
class Timer : public TimerBase {
public:
    Timer(std::string name, TimeSpan period, std::function<void()> callback);
    void Evaluate() override;

    bool completed = false;
};

// Repeating on the grid fromTime + k * period; catches up every period it missed.
class RepeatingTimerDeprecated : public TimerBase {
public:
    RepeatingTimerDeprecated(std::string name, TimeSpan period, std::function<void()> callback);
    RepeatingTimerDeprecated(std::string name, DateTime fromTime, TimeSpan period,
                             std::function<void()> callback);
    void Evaluate() override;
};

// Holds named timers and checks them once per second of game time.
class Cooldown : public Behaviour {
public:
    static inline const TimeSpan kMissingRemaining{9, 9, 0};

    void Add(const std::string& name, TimeSpan period, std::function<void()> callback);
    void AddRepeating(const std::string& name, TimeSpan frequency, std::function<void()> callback);
    void AddRepeating(const std::string& name, DateTime fromTime, TimeSpan frequency,
                      std::function<void()> callback);
    bool Contains(const std::string& name) const;
    TimeSpan GetRemainingTime(const std::string& name) const;
    void RemoveAll();
    void DebugLogAllTimers() const;
    void Load() {}
    void Save() {}

    // One check of every timer (the routine runs this each second).
    void Pass();
    const std::vector<std::shared_ptr<TimerBase>>& timers() const { return cd; }

protected:
    void Start() override;

private:
    bool Accepts(const std::string& name, TimeSpan period) const;
    Routine PassRoutine();

    std::vector<std::shared_ptr<TimerBase>> cd;
};

// Bench: a one-shot in 10 s and a five-hourly timer from local midnight, counting down on two labels.
class CooldownTest : public Behaviour {
public:
    Text* label = nullptr;
    Text* singleEventlabel = nullptr;
    int counter = 0;
    Cooldown* cd = nullptr;
    bool singleEvent = false;

    void SingleEvent();
    void RepeatingEvent();

protected:
    void Start() override;
    void Update() override;
};

// The bench scene: the two countdown labels over a dark stage.
void BuildCooldownTestScene(Scene& scene);

} // namespace Grimward
