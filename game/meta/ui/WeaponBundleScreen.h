#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenSettings.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Grimward {

class ItemsListUI;
class Weapon;
class WeaponBundle;

class WeaponBundleScreenSettings : public ScreenSettings {
public:
    std::shared_ptr<WeaponBundle> bundle;
};

// One weapon bundle staged in its 3D showcase; its button grants the whole bundle, then the
// received weapon's page can be opened. Nothing records the take: the bundle stays on offer.
class WeaponBundleScreen : public ScreenBase {
public:
    Ref<GameObject> InfoPanel;
    Ref<GameObject> PurchasedPanel;
    Ref<Text> title;
    Ref<Text> timeLeft;
    Ref<ItemsListUI> contentList;
    Ref<GameObject> openPurchaseButton;

    void Show(std::shared_ptr<WeaponBundle> bundle);
    void Purchase();
    void OnPurchaseSuccessful();
    void OpenPurchase();

    const std::shared_ptr<WeaponBundle>& bundle() const { return m_bundle; }
    const std::shared_ptr<Weapon>& purchase() const { return m_purchase; }
    GameObject* scene() const { return m_scene.get(); }

protected:
    void Init() override;
    void Dispose() override;

private:
    void PlaceWeapon();

    std::shared_ptr<WeaponBundle> m_bundle;
    std::shared_ptr<Weapon> m_purchase;
    Ref<GameObject> m_scene;
};

WeaponBundleScreen* BuildWeaponBundleScreen(Transform* screens);

} // namespace Grimward
