#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class RavenScreen;
class RavenSlot;

// One ship's view on the cargo screen; ticks once a real second while its ship is away.
class RavenSlotUI : public Behaviour {
public:
    static constexpr const char* kInProgressMessage = "Mission in progress";

    int id = 0;
    Ref<Image> bg;
    Color readyColor{1, 1, 1, 1};
    Color inProgressColor{1, 1, 1, 1};
    Ref<Text> statusLine;
    Ref<GameObject> completed;
    Ref<GameObject> notification;
    Ref<RavenScreen> ravenScreen;

    void OnTap();
    void Redraw();
    const std::shared_ptr<RavenSlot>& raven() const { return m_raven; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Bind();
    Routine Tick();

    std::shared_ptr<RavenSlot> m_raven;
};

} // namespace Grimward
