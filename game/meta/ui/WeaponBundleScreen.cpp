#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/content/ArmoryModels.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/Reward.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundleScene.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/app/UI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace Grimward {

void WeaponBundleScreen::Show(std::shared_ptr<WeaponBundle> bundle) {
    auto settings = std::make_shared<WeaponBundleScreenSettings>();
    settings->bundle = std::move(bundle);
    m_settings = settings;
    ShowThisScreen();
    if (InfoPanel) InfoPanel->SetActive(true);
    if (PurchasedPanel) PurchasedPanel->SetActive(false);
}

void WeaponBundleScreen::Init() {
    auto settings = std::dynamic_pointer_cast<WeaponBundleScreenSettings>(m_settings);
    m_bundle = settings ? settings->bundle : nullptr;
    if (!m_bundle) return;
    if (title) title->text = m_bundle->name;
    if (timeLeft)
        timeLeft->text =
            "TIME LEFT <color=white>" + ExtMethods::ToNiceString(m_bundle->timeLeft()) + "</color>";
    if (contentList) contentList->Init(m_bundle->bundleContent);
    if (m_scene) Object::Destroy(m_scene.get());
    m_scene = m_bundle->GetScene();
    if (m_scene) {
        m_scene->transform()->SetParent(transform(), true);
        PlaceWeapon();
    }
}

void WeaponBundleScreen::PlaceWeapon() {
    auto* showcase = m_scene->GetComponent<WeaponBundleScene>();
    if (!showcase || !showcase->weaponAnchor || m_bundle->bundleContent.reward.empty()) return;
    auto proto = WeaponManager::GetWeaponProto(m_bundle->bundleContent.firstItem()->itemType);
    if (!proto) return;
    ArmoryModels::BuildWeaponModel(proto->weaponType, proto->rarity, showcase->weaponAnchor.get());
    RenderPipeline::ForceFogRender = true;
}

void WeaponBundleScreen::Purchase() {
    OnPurchaseSuccessful();
}

void WeaponBundleScreen::OnPurchaseSuccessful() {
    if (!m_bundle) return;
    ResolvedReward result = m_bundle->bundleContent.ResolveReward();
    m_purchase = result.weapons.empty() ? nullptr : result.weapons.front();
    if (UI::ItemsPopup) UI::ItemsPopup->Show(result);
    GameState::SaveProfile();
    if (InfoPanel) InfoPanel->SetActive(false);
    if (PurchasedPanel) PurchasedPanel->SetActive(true);
}

void WeaponBundleScreen::OpenPurchase() {
    if (m_purchase && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(m_purchase);
}

void WeaponBundleScreen::Dispose() {
    if (m_scene) Object::Destroy(m_scene.get());
    m_scene = nullptr;
    Resources::UnloadUnusedAssets();
}

} // namespace Grimward
