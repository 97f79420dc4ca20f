#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

// A top-level activity beside the screen system (the splash screen, the developer start screen).
class Activity : public Behaviour {
public:
    static Activity* current() { return s_current.get(); }
    static void Show(Activity* next);
    void SwitchTo(Activity* next) { Show(next); }
    virtual void InitActivity() {}

protected:
    void OnEnable() override;

private:
    static inline Ref<Activity> s_current;
};

} // namespace Grimward
