#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

// Base of the popups that belong to a screen: they close when the screen under them is hidden.
class PopupBase : public Behaviour {
public:
    bool audioBehaviour = true;
    std::shared_ptr<AudioClip> openSound;
    std::shared_ptr<AudioClip> closeSound;
    Event<> onPopupClose;

    void Close();
    void ResetPopupCloseSubscriptions() { onPopupClose.RemoveAll(); }
    virtual void Dispose() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Grimward
