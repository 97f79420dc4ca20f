/*
 * Stages a weapon bundle: Show packs the bundle into the screen settings, and Init unpacks it,
 * fills the texts and the item list, and brings in the bundle's 3D scene with the weapon model.
 * Taking the bundle resolves its reward, saves the profile and swaps the info panel for the
 * purchased one, from which the received weapon's page opens. Dispose removes the scene again. The
 * builder at the end lays out the widgets and wires the buttons to these methods.
 */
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
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

// The settings must be in place before ShowThisScreen, since Init reads the bundle from them. The
// panels are reset on each call because the last visit may have ended on the purchased panel.
void WeaponBundleScreen::Show(std::shared_ptr<WeaponBundle> bundle) {
    auto settings = std::make_shared<WeaponBundleScreenSettings>();
    settings->bundle = std::move(bundle);
    m_settings = settings;
    ShowThisScreen();
    if (InfoPanel) InfoPanel->SetActive(true);
    if (PurchasedPanel) PurchasedPanel->SetActive(false);
}

// Settings of another type, or none, clear the bundle and leave the rest untouched. The time left
// is written once here and does not tick while the screen is open.
void WeaponBundleScreen::Init() {
    auto settings = std::dynamic_pointer_cast<WeaponBundleScreenSettings>(m_settings);
    m_bundle = settings ? settings->bundle : nullptr;
    if (!m_bundle) return;
    if (title) title->text = m_bundle->name;
    if (timeLeft)
        timeLeft->text =
            "TIME LEFT <color=white>" + ExtMethods::ToNiceString(m_bundle->timeLeft()) + "</color>";
    if (contentList) contentList->Init(m_bundle->bundleContent);
    // A scene left from an earlier Init is destroyed before its reference is overwritten;
    // otherwise two showcases would stand at once.
    if (m_scene) Object::Destroy(m_scene.get());
    m_scene = m_bundle->GetScene();
    if (m_scene) {
        m_scene->transform()->SetParent(transform(), true);
        PlaceWeapon();
    }
}

// Takes the model from the first item of the bundle, so the weapon has to lead the reward list. A
// scene without the showcase component or its anchor keeps what it already displays.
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

// The reward is resolved before the save so that the written profile follows the grant. Without a
// bundle nothing happens.
void WeaponBundleScreen::OnPurchaseSuccessful() {
    if (!m_bundle) return;
    ResolvedReward result = m_bundle->bundleContent.ResolveReward();
    // Cleared when the reward holds no weapon, so OpenPurchase cannot show one from an earlier
    // bundle.
    m_purchase = result.weapons.empty() ? nullptr : result.weapons.front();
    if (UI::ItemsPopup) UI::ItemsPopup->Show(result);
    GameState::SaveProfile();
    if (InfoPanel) InfoPanel->SetActive(false);
    if (PurchasedPanel) PurchasedPanel->SetActive(true);
}

void WeaponBundleScreen::OpenPurchase() {
    if (m_purchase && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(m_purchase);
}

// The scene is released before the unload call, so this screen no longer refers to it when unused
// assets are swept.
void WeaponBundleScreen::Dispose() {
    if (m_scene) Object::Destroy(m_scene.get());
    m_scene = nullptr;
    Resources::UnloadUnusedAssets();
}

using namespace UIKit;
using namespace MetaWidgets;

WeaponBundleScreen* BuildWeaponBundleScreen(Transform* screens) {
    RectTransform* rt = Rect("WeaponBundleScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<WeaponBundleScreen>();
    ScreenTopBar(rt, "EVENT BUNDLE", screen, {ItemType::credits, ItemType::crystals, ItemType::weaponXP});

    // Both panels share the anchor and offset, as only one of them is visible at a time.
    Image* info = Panel("InfoPanel", rt, At({0, 0.5f}, {400, -20}, {680, 680}), Palette::Panel);
    Transform* p = info->transform();
    screen->title = Label("Title", p, At({0.5f, 1}, {0, -60}, {620, 64}), "", 46, Palette::Amber,
                          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Kind", p, At({0.5f, 1}, {0, -112}, {620, 36}), "FOUR-STAR WEAPON AND SUPPLIES", 24,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->timeLeft = Label("TimeLeft", p, At({0.5f, 1}, {0, -156}, {620, 36}), "", 24, Palette::Dim,
                             TextAnchor::MiddleCenter);
    screen->contentList = BuildItemsList(p, At({0.5f, 0.5f}, {0, 10}, {640, 160}));
    // Scaled to 0.92, the 640 wide list takes up about 589 of the panel's 680.
    RT(screen->contentList.get())->SetLocalScale(Vector3(0.92f, 0.92f, 1));
    ButtonParts take =
        MakeButton("Take", p, At({0.5f, 0}, {0, 90}, {420, 100}), "TAKE BUNDLE", Palette::CallToAction, 36);
    take.button->onClick.Add(screen, &WeaponBundleScreen::Purchase);
    screen->InfoPanel = info->gameObject();

    Image* done = Panel("PurchasedPanel", rt, At({0, 0.5f}, {400, -20}, {680, 420}), Palette::Panel);
    Label("Done", done->transform(), At({0.5f, 1}, {0, -80}, {620, 60}), "BUNDLE RECEIVED", 44,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Hint", done->transform(), At({0.5f, 0.5f}, {0, 10}, {600, 90}),
          "The weapon is in your armory. Level it up on its page.", 26, Palette::Text,
          TextAnchor::MiddleCenter)
        ->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts open = MakeButton("Open", done->transform(), At({0.5f, 0}, {0, 90}, {420, 100}),
                                  "OPEN WEAPON", Palette::CallToAction, 36);
    open.button->onClick.Add(screen, &WeaponBundleScreen::OpenPurchase);
    screen->openPurchaseButton = open.button->gameObject();
    screen->PurchasedPanel = done->gameObject();
    done->gameObject()->SetActive(false);
    // The screen is built inactive and stays hidden until it is shown.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
