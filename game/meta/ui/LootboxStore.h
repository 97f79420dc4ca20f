#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <vector>

namespace Grimward {

class CameraController;
class LootboxInfoUI;
class Package;
class StoreSimpleScreen;
class SuppliesScreen;

namespace MetaWidgets {
struct StoreRig;
}

// The crate carousel: the store camera glides from crate to crate and the crate popup offers the
// crate in view.
class LootboxStore : public Behaviour {
public:
    static constexpr float kOpenSpeed = 0.5f;
    static constexpr float kStepSpeed = 4;

    Ref<StoreSimpleScreen> store;
    // Set when the carousel belongs to the supplies screen: closing goes back to its main page.
    Ref<SuppliesScreen> supplies;
    Ref<CameraController> camera;
    // The counter's own view, where the camera goes back when the carousel closes.
    Ref<Transform> homePose;
    Ref<LootboxInfoUI> lootboxInfo;
    Ref<Button> prevButton;
    Ref<Button> nextButton;
    std::vector<Ref<Transform>> initCameras;
    std::vector<Ref<Transform>> cameras;
    std::vector<std::shared_ptr<Package>> packages;
    int currentId = -1;

    void Init(std::vector<std::shared_ptr<Package>> packagesToShow, std::shared_ptr<Package> currentPackage);
    void Init();
    void UpdateVisuals(float cameraSpeed);
    void Prev();
    void Next();
    void Close();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void JumpToCurrent();
};

// The carousel's page: the crate in view on the left, its popup at the right, a step either way.
LootboxStore* BuildCarousel(Transform* parent, const MetaWidgets::StoreRig& rig);

} // namespace Grimward
