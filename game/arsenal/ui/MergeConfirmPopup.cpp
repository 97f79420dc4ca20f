/*
 * Fills and builds the dialog that asks for a yes before a rank-up. Init takes the weapons and a
 * callback, shows the figures for the current star count beside those for one star more, and keeps
 * the callback until the confirm button reaches OnTap. The dialog changes no weapon itself;
 * whatever the rank-up does lies in the callback. BuildMergeConfirmPopup creates it once, hidden,
 * and Init shows it again for each use.
 */
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Grimward {

// The line order must match the fixed caption label made in BuildMergeConfirmPopup, since the two
// are separate texts set side by side.
std::string MergeConfirmPopup::StatsText(float power, int stars) {
    char multiplier[32];
    // The default number format: 1.2 reads "1.2", 2 reads "2".
    std::snprintf(multiplier, sizeof multiplier, "%g", double(Weapon::StarsMultiplayer(stars)));
    return ArsenalText::Whole(power) + "\n" + std::to_string(Weapon::MaxLevel(stars)) + "\nx" + multiplier;
}

void MergeConfirmPopup::Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<Weapon> material1,
                             std::shared_ptr<Weapon> material2, std::function<void()> onTap) {
    gameObject()->SetActive(true);
    m_onTap = std::move(onTap);
    if (!weapon) return;
    const int stars = weapon->stars.level();
    // The icon shows the rank to be reached: a weapon at 2 stars gets the sprite for 3.
    if (starsRank) starsRank->sprite = SpriteManager::GetStarsRank(stars + 1);
    if (tierRank) tierRank->sprite = SpriteManager::GetTierRank(weapon->weaponPartsTier.level());
    if (statsFrom) statsFrom->text = StatsText(weapon->stats.power(), stars);
    if (statsTo) statsTo->text = StatsText(weapon->GetNextRarityStats().power(), stars + 1);
    // The weapon pointer is moved away here, so anything that reads it has to come before this
    // line.
    if (mainSelectedWeaponPop) mainSelectedWeaponPop->Init(std::move(weapon), nullptr);
    if (secondWeaponCardPop) secondWeaponCardPop->Init(std::move(material1), nullptr);
    if (thirdWeaponCardPop) {
        // Set both ways because the popup is reused: a rank-up with two materials may follow one
        // that needed a single material.
        thirdWeaponCardPop->gameObject()->SetActive(material2 != nullptr);
        if (material2) thirdWeaponCardPop->Init(std::move(material2), nullptr);
    }
}

void MergeConfirmPopup::OnTap() {
    // The callback is moved to a local first, so it stays alive for the whole call even if the
    // action assigns a new m_onTap. An empty callback is skipped, and the popup still closes.
    if (auto action = std::move(m_onTap)) action();
    gameObject()->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

MergeConfirmPopup* BuildMergeConfirmPopup(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("MergeConfirmPopup", parent, {1200, 820}, root);
    auto* popup = root->AddComponent<MergeConfirmPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -46}, {1100, 56}), "RANK UP", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    auto card = [&](const char* name, Vector2 at, float scale) {
        WeaponCard* c = BuildWeaponCard(t);
        c->gameObject()->name = name;
        RT(c)->SetAnchoredPosition(at);
        c->transform()->SetLocalScale(Vector3(scale, scale, 1));
        // These cards only display the choice, so tapping them must do nothing.
        c->GetComponent<Button>()->SetInteractable(false);
        return c;
    };
    popup->mainSelectedWeaponPop = card("Main", {-360, 20}, 0.95f);
    popup->secondWeaponCardPop = card("Material1", {170, -150}, 0.55f);
    popup->thirdWeaponCardPop = card("Material2", {370, -150}, 0.55f);
    Label("Materials", t, At({0.5f, 0.5f}, {270, -10}, {400, 40}), "MATERIALS", 24, kCaption,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Captions for the three lines of StatsText, in the same order and with the same 1.2 line
    // spacing as both figure columns.
    Label("Captions", t, At({0.5f, 0.5f}, {60, 120}, {220, 160}), "POWER\nLEVEL CAP\nMULTIPLIER", 26,
          kCaption, TextAnchor::UpperLeft, FontStyle::Bold)
        ->lineSpacing = 1.2f;
    popup->statsFrom = Label("From", t, At({0.5f, 0.5f}, {250, 120}, {140, 160}), "", 28, Palette::Text,
                             TextAnchor::UpperRight, FontStyle::Bold);
    popup->statsFrom->lineSpacing = 1.2f;
    Label("Arrow", t, At({0.5f, 0.5f}, {350, 120}, {60, 60}), ">", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->statsTo = Label("To", t, At({0.5f, 0.5f}, {460, 120}, {140, 160}), "", 28, Palette::Amber,
                           TextAnchor::UpperRight, FontStyle::Bold);
    popup->statsTo->lineSpacing = 1.2f;
    popup->starsRank = Icon(t, At({0.5f, 0.5f}, {350, 250}, {200, 36}), nullptr);
    popup->tierRank = Icon(t, At({0.5f, 0.5f}, {500, 250}, {48, 48}), nullptr);
    ButtonParts confirm =
        MakeButton("Confirm", t, At({0.5f, 0}, {360, 70}, {300, 84}), "CONFIRM", Palette::CallToAction);
    confirm.label->color = Palette::Ink;
    confirm.button->onClick.Add(popup, &MergeConfirmPopup::OnTap);
    ButtonParts cancel = MakeButton("Cancel", t, At({0.5f, 0}, {-360, 70}, {300, 72}), "CANCEL");
    // Cancel is wired to Close rather than OnTap, so this button does not run the stored action.
    cancel.button->onClick.Add(static_cast<PopupBase*>(popup), &PopupBase::Close);
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
