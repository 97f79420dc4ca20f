#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Grimward {

class ZVTimer;

// Countdown label bound to a wall-clock timer; refreshes once per real second while shown.
class ZVTimerUI : public Behaviour {
public:
    std::string prefix;
    std::string sufix;
    Ref<Text> text;

    void Init(std::shared_ptr<ZVTimer> timer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine UpdateLabel();
    void Restart();

    std::shared_ptr<ZVTimer> m_timer;
    Coroutine m_routine;
};

} // namespace Grimward
