/*
 * Lists a cover for each active bundle, rebuilding the list on every enable and destroying it on
 * disable. Bundles whose cover cannot be made are skipped, and the empty label follows the covers
 * actually created.
 */
#include "game/meta/ui/WeaponBundlesPopup.h"
#include "game/app/GameState.h"
#include "game/meta/StoreManager.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundlePanel.h"
#include "game/meta/WeaponBundleStore.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void WeaponBundlesPopup::OnEnable() {
    // Clearing first keeps a repeated enable from doubling the covers.
    Dispose();
    if (GameState::Store && GameState::Store->bundleStore)
        for (const auto& bundle : GameState::Store->bundleStore->GetActiveBundles())
            if (WeaponBundlePanel* cover = WeaponBundlePanel::Instantiate(*bundle)) {
                cover->transform()->SetParent(bundlesParent ? bundlesParent.get() : transform(), false);
                m_content.emplace_back(cover);
            }
    if (emptyLabel) emptyLabel->SetActive(m_content.empty());
}

void WeaponBundlesPopup::OnDisable() {
    Dispose();
}

void WeaponBundlesPopup::Dispose() {
    // A cover may already have been destroyed elsewhere, hence the check.
    for (const auto& cover : m_content)
        if (cover) Object::Destroy(cover->gameObject());
    m_content.clear();
}

} // namespace Grimward
