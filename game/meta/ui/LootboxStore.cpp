/*
 * Shows the store's crates one at a time, moving a camera between poses while a side popup
 * describes the crate in view. Both Init overloads settle the package list and currentId, snap the
 * camera to an opening pose and let UpdateVisuals glide it on to the crate. Prev and Next change
 * currentId and call UpdateVisuals again. The same index selects from packages, cameras and
 * initCameras, so the three lists must be in the same order. BuildCarousel creates the page and
 * wires it.
 */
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
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void LootboxStore::Start() {
    if (prevButton) prevButton->onClick.Add(this, &LootboxStore::Prev);
    if (nextButton) nextButton->onClick.Add(this, &LootboxStore::Next);
}

// Snaps the camera home whenever the page is disabled, so this covers other ways of hiding it as
// well as Close.
void LootboxStore::OnDisable() {
    if (camera && homePose) camera->cameraLerp()->JumpToTarget(homePose.get());
}

void LootboxStore::Init(std::vector<std::shared_ptr<Package>> packagesToShow,
                        std::shared_ptr<Package> currentPackage) {
    gameObject()->SetActive(true);
    packages = std::move(packagesToShow);
    // A package that is null or not in the list leaves currentId as it was, so the carousel
    // reopens on the crate last viewed. Only the initial -1 is turned into 0.
    if (currentPackage) {
        auto it = std::find(packages.begin(), packages.end(), currentPackage);
        if (it != packages.end()) currentId = int(it - packages.begin());
    }
    if (currentId < 0) currentId = 0;
    JumpToCurrent();
    UpdateVisuals(kOpenSpeed);
}

void LootboxStore::Init() {
    // A list that is already filled is kept; the store's crate category is read only when there is
    // none.
    if (packages.empty() && GameState::Store)
        if (auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore))
            packages = crates->packages;
    if (currentId < 0) currentId = 0;
    gameObject()->SetActive(true);
    JumpToCurrent();
    UpdateVisuals(kOpenSpeed);
}

// Places the camera at the crate's opening pose without a glide. An index with no such pose leaves
// the camera where it is, and UpdateVisuals then starts its glide from there.
void LootboxStore::JumpToCurrent() {
    if (!camera || currentId < 0 || currentId >= int(initCameras.size()) || !initCameras[size_t(currentId)])
        return;
    camera->cameraLerp()->JumpToTarget(initCameras[size_t(currentId)].get());
}

// Brings the camera, popup and arrows into line with currentId. Cameras and packages are checked
// against their own sizes because the two lists are filled separately and may differ in length.
void LootboxStore::UpdateVisuals(float cameraSpeed) {
    if (camera && currentId >= 0 && currentId < int(cameras.size()) && cameras[size_t(currentId)])
        camera->cameraLerp()->SetTarget(cameras[size_t(currentId)].get(), cameraSpeed);
    if (lootboxInfo) {
        // Hidden first, so that an index without a package, or a package that isn't a
        // LootboxPackage, doesn't leave the previous crate's details on screen.
        lootboxInfo->gameObject()->SetActive(false);
        if (currentId >= 0 && currentId < int(packages.size()))
            if (auto crate = std::dynamic_pointer_cast<LootboxPackage>(packages[size_t(currentId)]))
                lootboxInfo->Init(crate);
    }
    // Hiding Prev on the first crate is what keeps its taps from taking currentId below 0, since
    // Prev itself doesn't check. Stepping from 1 to 0 hides it.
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
    // The supplies screen takes precedence: when both owners are set, only its main page is shown.
    if (supplies)
        supplies->ShowMain();
    else if (store)
        store->ShowMain();
}

using namespace UIKit;
using namespace MetaWidgets;

// Builds the page under parent and returns it inactive; Init activates it. The rig supplies the
// camera and its poses, while store and supplies are left for the caller to set, since Close needs
// one of them to return to.
LootboxStore* BuildCarousel(Transform* parent, const StoreRig& rig) {
    RectTransform* rt = Rect("LootboxStore", parent, Fill());
    auto* carousel = rt->gameObject()->AddComponent<LootboxStore>();
    carousel->camera = rig.camera;
    carousel->homePose = rig.home;
    // The poses must come in crate order, because currentId indexes both lists directly.
    for (Transform* pose : rig.initPoses) carousel->initCameras.emplace_back(pose);
    for (Transform* pose : rig.poses) carousel->cameras.emplace_back(pose);

    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    // The bar is only a backdrop and lets taps pass; its buttons take their own.
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "CRYSTAL CRATES", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Counter(top->transform(), At({1, 0.5f}, {-280, 0}, {230, 72}), ItemType::crystals);
    ButtonParts close = MakeButton("Close", top->transform(), At({1, 0.5f}, {-80, 0}, {96, 72}), "X");
    close.button->onClick.Add(carousel, &LootboxStore::Close);

    ButtonParts prev = MakeButton("Prev", rt, At({0, 0.5f}, {90, 20}, {110, 150}), "<", Palette::Button, 64);
    ButtonParts next =
        // Kept beside the info panel (right-anchored, 640 wide), whatever the screen's width.
        MakeButton("Next", rt, At({1, 0.5f}, {-755, 20}, {110, 150}), ">", Palette::Button, 64);
    carousel->prevButton = prev.button;
    carousel->nextButton = next.button;

    // The crate popup, laid out as a side panel so the crate stays in view.
    Image* panel = Panel("LootboxInfo", rt, At({1, 0.5f}, {-360, 20}, {640, 700}), Palette::Panel);
    auto* info = panel->gameObject()->AddComponent<LootboxInfoUI>();
    Transform* p = panel->transform();
    info->lootboxTitle = Label("Title", p, At({0.5f, 1}, {0, -56}, {580, 56}), "", 42, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    info->lootboxSubtitle = Label("Subtitle", p, At({0.5f, 1}, {0, -104}, {580, 36}), "", 24, Palette::Dim,
                                  TextAnchor::MiddleCenter);
    Label("Heading", p, At({0.5f, 1}, {0, -170}, {580, 36}), "CONTENTS", 24, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    info->content1 = Label("Content1", p, At({0.5f, 1}, {-190, -250}, {200, 80}), "Weapon\ncards", 28,
                           Palette::Text, TextAnchor::UpperLeft);
    info->values1 = Label("Values1", p, At({0.5f, 1}, {-40, -250}, {90, 80}), "", 28, Palette::Amber,
                          TextAnchor::UpperLeft, FontStyle::Bold);
    info->content2 = Label("Content2", p, At({0.5f, 1}, {110, -265}, {170, 110}), "", 28, Palette::Text,
                           TextAnchor::UpperLeft);
    info->values2 = Label("Values2", p, At({0.5f, 1}, {240, -265}, {90, 110}), "", 28, Palette::Amber,
                          TextAnchor::UpperLeft, FontStyle::Bold);
    Label("CreditsCaption", p, At({0.5f, 0.5f}, {-120, -60}, {200, 40}), "Credits", 28, Palette::Text);
    ItemUI* credits = PassiveItemView(p, "Credits", {60, -60}, 1);
    RT(credits)->SetSizeDelta({200, 140});
    credits->SetSprite(ItemType::credits);
    info->creditsValue = credits;
    ButtonParts action = MakeButton("Action", p, At({0.5f, 0}, {0, 80}, {460, 96}), "", Palette::CallToAction, 34);
    // The tap goes to the popup, not the carousel, so opening a crate is handled by LootboxInfoUI.
    action.button->onClick.Add(info, &LootboxInfoUI::OnTap);
    info->buttonText = action.label;
    // Shifted left to make room for the price, which is anchored to the button's right edge.
    RT(action.label)->SetAnchoredPosition({-60, 0});
    ItemUI* cost = PassiveItemView(action.image->transform(), "Cost", {0, 0}, 1);
    RT(cost)->SetAnchors({1, 0.5f}, {1, 0.5f});
    RT(cost)->SetAnchoredPosition({-80, 0});
    RT(cost)->SetSizeDelta({110, 84});
    RT(cost->image.get())->SetSizeDelta({40, 40});
    RT(cost->image.get())->SetAnchoredPosition({0, -24});
    cost->isPrice = true;
    info->forceOpenCost = cost;
    carousel->lootboxInfo = info;
    panel->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return carousel;
}

} // namespace Grimward
