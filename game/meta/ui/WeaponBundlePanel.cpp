/*
 * Makes a bundle's cover from its template and keeps the remaining time on it up to date once a
 * second, until the offer ends and the cover deactivates itself. Instantiate creates the copy and
 * passes the bundle to Init; from then on both Init and OnEnable can start the countdown,
 * depending on whether the object is already active.
 */
#include "game/meta/ui/WeaponBundlePanel.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/Reward.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Grimward {

WeaponBundlePanel* WeaponBundlePanel::Instantiate(WeaponBundle& bundle) {
    auto prefab = bundle.CoverTemplate();
    if (!prefab) return nullptr;
    GameObject* go = Object::Instantiate(prefab);
    auto* cover = go->GetComponent<WeaponBundlePanel>();
    if (!cover) {
        Debug::LogError("Weapon bundle cover without its panel: " + prefab->path());
        Object::Destroy(go);
        return nullptr;
    }
    // shared_from_this needs the bundle to be owned by a shared_ptr already; the cover then shares
    // that ownership.
    cover->Init(bundle.shared_from_this());
    return cover;
}

void WeaponBundlePanel::Init(std::shared_ptr<WeaponBundle> bundle) {
    m_bundle = std::move(bundle);
    if (m_bundle) {
        if (title) title->text = m_bundle->name;
        if (weaponImage && !m_bundle->bundleContent.reward.empty())
            weaponImage->sprite = SpriteManager::GetSprite(m_bundle->bundleContent.firstItem()->itemType);
    }
    // An inactive cover leaves the start to OnEnable. On an active one the old countdown is
    // stopped first, so a second Init never leaves two running.
    if (gameObject()->activeInHierarchy()) {
        StopAllCoroutines();
        StartCoroutine(Countdown());
    }
}

void WeaponBundlePanel::OnEnable() {
    if (m_bundle) StartCoroutine(Countdown());
}

bool WeaponBundlePanel::UpdateTimer() {
    // A time left of exactly zero still counts as running; only a negative one ends it.
    if (!m_bundle || m_bundle->timeLeft() < TimeSpan::Zero || !m_bundle->active()) return false;
    if (timer)
        timer->text =
            kTimeLeftPrefix + ExtMethods::ToNiceString(m_bundle->timeLeft()) + std::string("</color>");
    return true;
}

Routine WeaponBundlePanel::Countdown() {
    for (;;) {
        if (!UpdateTimer()) {
            gameObject()->SetActive(false);
            co_return;
        }
        co_await Wait::Realtime(1.0f);
    }
}

void WeaponBundlePanel::OnTap() {
    if (auto* screen = UI::WeaponBundle.get()) screen->Show(m_bundle);
}

} // namespace Grimward
