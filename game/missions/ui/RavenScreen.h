#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Grimward {

class RavenSlot;
class RavenSlotUI;
class UI;

// The cargo ship screen (UI.Raven) with its cargo choice popup; its badge lights while a ship is free.
class RavenScreen : public ScreenBase, public INotifier {
public:
    static constexpr const char* kMissionStartedMessage = "Mission started";

    Ref<GameObject> mainContent;
    Ref<GameObject> missionPopup;
    std::array<Ref<RectTransform>, 6> items; // cargo entries for ids 0..5
    Ref<Button> startButton;
    Ref<RectTransform> selection;
    std::array<Ref<RavenSlotUI>, 3> slots;

    void Show();
    void ShowMissionPopup(std::shared_ptr<RavenSlot> raven);
    void CargoSelected(int id);
    void StartMission();
    void CloseMissionPopup();
    bool notify() const override;
    // What the badge shows, read from the cargo activity alone.
    static bool RavensWaiting();

    const std::shared_ptr<RavenSlot>& ravenSelected() const { return m_ravenSelected; }
    int cargoSelected() const { return m_cargoSelected; }

protected:
    void Init() override {}
    void Dispose() override;

private:
    std::shared_ptr<RavenSlot> m_ravenSelected;
    int m_cargoSelected = 0;
};

// Builds the screen with its three ship views and the cargo popup; registers it as UI.Raven.
RavenScreen* BuildRavenScreen(Transform* screens, UI& ui);

} // namespace Grimward
