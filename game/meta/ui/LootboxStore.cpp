#include "game/meta/ui/LootboxStore.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/app/GameState.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SuppliesScreen.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

void LootboxStore::Start() {
    if (prevButton) prevButton->onClick.Add(this, &LootboxStore::Prev);
    if (nextButton) nextButton->onClick.Add(this, &LootboxStore::Next);
}

void LootboxStore::OnDisable() {
    if (camera && homePose) camera->cameraLerp()->JumpToTarget(homePose.get());
}

void LootboxStore::Init(std::vector<std::shared_ptr<Package>> packagesToShow,
                        std::shared_ptr<Package> currentPackage) {
    gameObject()->SetActive(true);
    packages = std::move(packagesToShow);
    if (currentPackage) {
        auto it = std::find(packages.begin(), packages.end(), currentPackage);
        if (it != packages.end()) currentId = int(it - packages.begin());
    }
    if (currentId < 0) currentId = 0;
    JumpToCurrent();
    UpdateVisuals(kOpenSpeed);
}

void LootboxStore::Init() {
    if (packages.empty() && GameState::Store)
        if (auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore))
            packages = crates->packages;
    if (currentId < 0) currentId = 0;
    gameObject()->SetActive(true);
    JumpToCurrent();
    UpdateVisuals(kOpenSpeed);
}

void LootboxStore::JumpToCurrent() {
    if (!camera || currentId < 0 || currentId >= int(initCameras.size()) || !initCameras[size_t(currentId)])
        return;
    camera->cameraLerp()->JumpToTarget(initCameras[size_t(currentId)].get());
}

void LootboxStore::UpdateVisuals(float cameraSpeed) {
    if (camera && currentId >= 0 && currentId < int(cameras.size()) && cameras[size_t(currentId)])
        camera->cameraLerp()->SetTarget(cameras[size_t(currentId)].get(), cameraSpeed);
    if (lootboxInfo) {
        lootboxInfo->gameObject()->SetActive(false);
        if (currentId >= 0 && currentId < int(packages.size()))
            if (auto crate = std::dynamic_pointer_cast<LootboxPackage>(packages[size_t(currentId)]))
                lootboxInfo->Init(crate);
    }
    if (prevButton) prevButton->gameObject()->SetActive(currentId != 0);
    if (nextButton)
        nextButton->gameObject()->SetActive(currentId == 0 || currentId != int(cameras.size()) - 1);
}

void LootboxStore::Prev() {
    --currentId;
    UpdateVisuals(kStepSpeed);
}

void LootboxStore::Next() {
    ++currentId;
    UpdateVisuals(kStepSpeed);
}

void LootboxStore::Close() {
    if (lootboxInfo) lootboxInfo->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    if (supplies)
        supplies->ShowMain();
    else if (store)
        store->ShowMain();
}

} // namespace Grimward
