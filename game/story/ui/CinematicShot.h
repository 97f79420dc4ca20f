/*
 * Declares the story steps built on one contract: Start is the way in, OnStart is what a subclass
 * supplies, and the stored callback reports the end. Scene and callback shots end by time, while
 * dialog and action shots wait for the player.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace Grimward {

class StoryEngine;

// Vestigial: kept from the design; nothing in the game reaches it.
// A small story step object: started with the engine and a callback, does one thing and calls back
// when it is over. Its waits run on the engine's component, on game time.
class CinematicShot {
public:
    // Virtual, so a shot can be deleted through a CinematicShot pointer.
    virtual ~CinematicShot() = default;

    void Start(StoryEngine* storyEngine, std::function<void()> onShotEnd);
    void Wait(float seconds);
    void EndShot();

protected:
    // Called by Start after both fields below are set, so an override may use them and may call
    // Wait or EndShot.
    virtual void OnStart() = 0;

    // Not owned, and null until Start; the shots test it before each use.
    StoryEngine* m_storyEngine = nullptr;
    std::function<void()> m_onShotEnd;

private:
    // Static and with its arguments by value, so the running coroutine does not depend on the shot
    // still existing.
    static Routine EndShotIn(float seconds, std::function<void()> onShotEnd);
};

// Sets a scene and ends after m_duration seconds.
class BasicShot : public CinematicShot {
public:
    BasicShot(std::string scene, float duration) : m_scene(std::move(scene)), m_duration(duration) {}
    std::string m_scene;
    float m_duration;

protected:
    void OnStart() override;
};

class CallbackShot : public CinematicShot {
public:
    CallbackShot(std::function<void()> callback, float duration)
        : m_callback(std::move(callback)), m_duration(duration) {}
    std::function<void()> m_callback;
    float m_duration;

protected:
    void OnStart() override;
};

class CombatShot : public CinematicShot {
public:
    explicit CombatShot(std::string levelUid) : m_level(std::move(levelUid)) {}
    std::string m_level;

protected:
    void OnStart() override;
};

// The two constructors differ in the replies offered: a single "..." or two labels. Either way the
// shot ends through the same callback.
class DialogShot : public CinematicShot {
public:
    DialogShot(std::string scene, std::string characterName, std::string dialogLine);
    DialogShot(std::string scene, std::string characterName, std::string dialogLine, std::string reply1,
               std::string reply2);
    std::string m_scene;
    // Filled by the constructor with a lambda bound to this object, and run by OnStart.
    std::function<void()> m_onStartAction;

protected:
    void OnStart() override;
};

class ActionChoiceShot : public CinematicShot {
public:
    ActionChoiceShot(std::string scene, std::string characterName, std::string dialogLine,
                     std::string firstActionLabel, std::string secondActionLabel,
                     std::function<void()> firstAction, std::function<void()> secondAction);
    std::string m_scene, m_characterName, m_dialogLine, m_firstActionLabel, m_secondActionLabel;
    std::function<void()> m_firstAction, m_secondAction;

protected:
    void OnStart() override;
};

// Three stages: a line of dialog, a button to press, then a pause of m_duration before the end.
class ActionShot : public CinematicShot {
public:
    ActionShot(std::string scene, std::string dialogLine, std::string actionLabel, float duration);
    std::string m_scene, m_dialogLine, m_actionLabel;
    float m_duration;
    // Set by the button's callback and polled by ActionRoutine, which carries on once it is true.
    bool m_actionButtonPressed = false;

protected:
    void OnStart() override;

private:
    Routine ActionRoutine();
};

} // namespace Grimward
