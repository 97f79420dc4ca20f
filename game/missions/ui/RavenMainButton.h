#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class RavenActivity;

// The ships summary on the hub: free ships, an arrived cargo or the next arrival.
class RavenMainButton : public Behaviour {
public:
    Ref<GameObject> notification;
    Ref<Text> info;

    void Redraw();
    static std::string InfoText(const RavenActivity& activity);

protected:
    void OnEnable() override;

private:
    Routine Tick();
};

// The summary card with a button to the cargo screen, placed by the hub's builder.
RavenMainButton* BuildRavenMainButton(Transform* parent);

} // namespace Grimward
