#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Grimward {

// A badge dot shown while its notifier says there is something to see; evaluated when enabled and
// on refresh, not continuously.
class Notification : public Behaviour {
public:
    Ref<INotifier> notifier;
    // Asked instead when there is no notifier: a check of the model, for a screen not built yet.
    std::function<bool()> condition;
    Ref<GameObject> notification;
    bool disabled = false;

    void Enable();
    void Disable();

protected:
    void OnEnable() override;
};

} // namespace Grimward
