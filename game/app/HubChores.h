#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Prelude.h"

namespace Grimward {

class PlayerFinger;
class Weapon;

// What the headless player does at the hub between runs, as the game teaches it: opens every hub
// button and bottom-menu entry once as it unlocks (and leaves again), collects the idle income,
// claims mail, finished tasks, the day's supplies and the codex rewards, sends the cargo ships, and
// levels up the weapons it carries with the credits and weapon XP the runs pay. One errand at a
// time, every step a tap at the player's pace.
class HubChores {
public:
    // Seconds between two steps of an errand: a player's pace through menus.
    static constexpr float kPace = 0.6f;
    // A step that has not come about by then has failed: the errand is given up.
    static constexpr float kStepTimeout = 12;

    explicit HubChores(PlayerFinger& finger);

    // Starts the next errand that is due, if any; call while the hub is shown and settled.
    bool StartNext();
    // Moves the errand under way on (one tap at most); false once it is over.
    bool Step();
    bool busy() const { return m_errand != nullptr; }
    // Drops the errand under way (the story took over).
    void Abort();

    // The weapons the player carries into runs, whose levels it raises.
    void Carry(std::vector<std::shared_ptr<Weapon>> weapons) { m_carried = std::move(weapons); }
    // A carried weapon taken into a room: the ones a player relies on are levelled first.
    void Used(const std::shared_ptr<Weapon>& weapon) { ++m_uses[weapon.get()]; }
    // Bottom-menu entries opened so far, by the words on them ("MAP"), and hub buttons, by the name
    // of their object ("Hub_TASKS": a counter's words change).
    const std::set<std::string>& opened() const { return m_opened; }

    // Told of an errand that could not be done.
    std::function<void(const std::string&)> onFailure;

private:
    enum class Status { Next, Again, Done };
    using Action = std::function<Status()>;
    struct Errand {
        std::string name;
        std::vector<Action> steps;
        std::size_t at = 0;
        float stepTime = 0;
        float pace = 0;
    };

    bool Begin(std::string name, std::vector<Action> steps);
    void Fail(const std::string& what);
    // A step that taps the control `find` returns once it shows.
    Action TapWhenShown(std::string what, std::function<Component*()> find);
    // A step that waits until `done` holds.
    Action WaitFor(std::function<bool()> done);
    // Taps closes, BACKs or the menu's HUB until the hub is up again.
    Action BackToHub();

    bool StartTour();
    bool StartIdleIncome();
    bool StartMail();
    bool StartTasks();
    bool StartSupplies();
    bool StartCargo();
    bool StartCodex();
    bool StartUpgrades();

    PlayerFinger& m_finger;
    std::unique_ptr<Errand> m_errand;
    std::set<std::string> m_opened;
    std::vector<std::shared_ptr<Weapon>> m_carried;
    std::map<const Weapon*, int> m_uses;
};

} // namespace Grimward
