#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class CameraMapScreenSpace;
class IntelMission;
class IntellOperationsScreen;
class UI;
class Weapon;

// One mission's marker on the operations map: its label follows the mission every frame.
class IntelOperationMapPoint : public Behaviour {
public:
    static constexpr const char* kInProgressMessage =
        "Mission in progress. Claim reward after mission completion.";
    static constexpr const char* kClaimedMessage = "The next mission will be available after some time.";

    Ref<IntellOperationsScreen> intelOperationScreens;
    Ref<Text> duration;

    void Init(std::shared_ptr<IntelMission> mission);
    void OnTap();
    std::string Label() const;

    const std::shared_ptr<IntelMission>& mission() const { return m_mission; }

protected:
    void Update() override;

private:
    std::shared_ptr<IntelMission> m_mission;
};

// The operations map (UI.IntelOperations) with the weapon-assignment popup; a plain framework
// screen so that BACK leaves it.
class IntellOperationsScreen : public ScreenBase {
public:
    static constexpr const char* kChooseWeaponsMessage =
        "Choose required weapons before starting the mission.";

    Ref<GameObject> mapContent;
    std::array<Ref<IntelOperationMapPoint>, 6> MapPoints;
    Ref<GameObject> missionPopup;
    Ref<ToggleGroup> toggleGroup;
    Ref<ScrollRect> availableScroll;
    Ref<Transform> selectedGroup;
    Ref<Toggle> weaponToggleTemplate;
    std::vector<Ref<Toggle>> content;
    Ref<CameraMapScreenSpace> cam;
    // The sites' layout, larger than the map's window; it follows the map camera.
    Ref<RectTransform> mapLayout;
    // Where each site sits in a window of the reference width; a narrower window draws them closer
    // together, so that every site is whole at rest.
    std::array<Vector2, 6> sitePositions{};
    float siteHalfWidth = 0;
    // Builds a toggle like the template under the given parent.
    std::function<Toggle*(Transform*)> toggleFactory;

    void Show();
    void ShowPopup(std::shared_ptr<IntelMission> mission);
    void StartMission();
    void ClosePopup();
    void Sort();

    const std::vector<std::shared_ptr<Weapon>>& selectedWeapons() const { return m_selectedWeapons; }
    Weapon* ToggleWeapon(const Toggle* toggle) const;

protected:
    void Init() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    static constexpr float kSiteMargin = 20; // between the outermost sites and the window's edges

    void OnToggle(Toggle* toggle, bool on);
    void PlaceSites();

    std::shared_ptr<IntelMission> m_selectedMission;
    std::vector<std::shared_ptr<Weapon>> m_selectedWeapons;
    std::vector<std::pair<Toggle*, std::shared_ptr<Weapon>>> m_toggleWeapons;
};

// Builds the screen with its six markers and popup, and registers it as UI.IntelOperations.
IntellOperationsScreen* BuildIntellOperationsScreen(Transform* screens, UI& ui);

} // namespace Grimward
