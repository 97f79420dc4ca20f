/*
 * Lets the player pick one-star weapons and break them down for their resources. Init fills the
 * card list and locks the weapons carried by the current activities; taps then add or drop cards
 * in m_selectedSlots, and the returns list is redrawn from that selection. Dismantle works through
 * the same selection, then takes the cards out of the list. BuildDismantleScreen creates the
 * widgets and wires the buttons once, leaving the screen hidden until Show.
 */
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {
// Without a message popup the text is silently dropped, so callers need no check of their own.
void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}
} // namespace

// Fresh settings on each call keep those of an earlier showing from carrying over.
void DismantleScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// The selection points at cards of the previous list, so it is emptied before the list is filled
// again.
void DismantleScreen::Init() {
    m_selectedSlots.clear();
    if (weaponList) {
        std::vector<std::shared_ptr<Weapon>> oneStar;
        for (const auto& weapon : WeaponManager::ALL)
            if (weapon->stars.level() == 1) oneStar.push_back(weapon);
        weaponList->Init(oneStar, [this](WeaponCard* card) { OnWeaponSlotSelected(card); });
        weaponList->Sort(WeaponsList::DefaultOrder);
        if (GameState::Activities) {
            // The predicate captures this local by reference, so it is valid only inside this
            // block.
            const auto carried = GameState::Activities->GetGridWeapons();
            weaponList->Disable(
                [&carried](const Weapon& w) {
                    // Compares addresses, not kinds: with two identical pistols and one of them
                    // carried, only the carried one is locked.
                    return std::any_of(carried.begin(), carried.end(),
                                       [&](const auto& c) { return c.get() == &w; });
                },
                kInUse);
        }
    }
    RefreshReturns();
    RefreshNoWeaponLabel();
}

void DismantleScreen::OnWeaponSlotSelected(WeaponCard* card) {
    if (!card) return;
    // Cards enter the selection only through this method, so refusing a locked card here also
    // keeps its weapon out of Dismantle.
    if (card->cardDisabled) return Message("Weapon is currently deployed in combat. Can not dismantle.");
    auto at = std::find_if(m_selectedSlots.begin(), m_selectedSlots.end(),
                           [card](const Ref<WeaponCard>& c) { return c.get() == card; });
    // A second tap undoes the first: tapping A, B, A leaves only B selected. The vector and the
    // card's highlight change together so that they stay in step.
    if (at != m_selectedSlots.end()) {
        m_selectedSlots.erase(at);
        card->DeselectSlot();
    } else {
        m_selectedSlots.emplace_back(card);
        card->SelectSlot();
    }
    RefreshReturns();
}

// Adds up the whole selection afresh each time, so there is no running total to correct on a
// deselect. Entries whose card or weapon is gone add nothing, and an empty selection gives an
// empty collection.
ItemsCollection DismantleScreen::Returns() const {
    ItemsCollection sum;
    for (const auto& card : m_selectedSlots)
        if (card && card->weapon()) sum.Add(card->weapon()->GetConsumedResources());
    return sum;
}

void DismantleScreen::RefreshReturns() {
    if (!dismantleResourcesList) return;
    dismantleResourcesList->Dispose();
    dismantleResourcesList->Init(Returns());
}

// Carried weapons count as present here, so the label stays hidden even when each one-star weapon
// is locked. With no weapons at all, none_of is true and the label shows.
void DismantleScreen::RefreshNoWeaponLabel() {
    if (noWeaponLabel)
        noWeaponLabel->SetActive(std::none_of(WeaponManager::ALL.begin(), WeaponManager::ALL.end(),
                                              [](const auto& w) { return w->stars.level() == 1; }));
}

void DismantleScreen::Dismantle() {
    if (m_selectedSlots.empty()) return Message("Select weapons to dismantle");
    // Must be summed before the loop below, since Returns reads the weapons that the loop
    // dismantles.
    const ItemsCollection returns = Returns();
    if (UI::ItemsPopup) UI::ItemsPopup->Show(returns);
    // Plain pointers are gathered because m_selectedSlots is emptied before the list gets to
    // remove the cards.
    std::vector<WeaponCard*> cards;
    for (const auto& card : m_selectedSlots) {
        if (!card) continue;
        // The card holds the weapon; a copy keeps it alive through the registry's removal.
        if (std::shared_ptr<Weapon> weapon = card->weapon()) weapon->Dismantle();
        cards.push_back(card.get());
    }
    // Emptied before the cards are removed, so the selection does not refer to cards that have
    // left the list.
    m_selectedSlots.clear();
    if (weaponList) weaponList->Remove(cards);
    if (dismantleResourcesList) dismantleResourcesList->Dispose();
    Message("Dismantle complete");
    // The last one-star weapon may just have gone, in which case the label has to appear now.
    RefreshNoWeaponLabel();
}

void DismantleScreen::Help() {
    if (UI::HelpPopup)
        UI::HelpPopup->Show(
            "DISMANTLE",
            "- Resources and experience are returned to you when you dismantle a weapon.\n\n- Only "
            "green-star weapons can be dismantled. Higher ranked weapons can be ranked up at the "
            "Workshop.\n\n- Dismantled weapons will be desintegrated and lost forever.");
}

// Cards are deselected while the list still has them; only then is the list itself disposed.
void DismantleScreen::Dispose() {
    for (const auto& card : m_selectedSlots)
        if (card) card->DeselectSlot();
    m_selectedSlots.clear();
    if (weaponList) weaponList->Dispose();
    if (dismantleResourcesList) dismantleResourcesList->Dispose();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

DismantleScreen* BuildDismantleScreen(Transform* screens) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<DismantleScreen>("DismantleScreen", screens, "DISMANTLE", rt);
    // The alpha of 0.82 lets a little of what lies behind the screen show through.
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.82f);
    rt->GetComponent<Image>()->transform()->SetAsFirstSibling();
    // The list stretches with the frame and leaves room for the returns panel: it starts 24 from
    // the left and is 620 narrower than the frame, so it ends 596 from the right edge. The panel
    // begins 584 from that edge (560 wide plus a margin of 24), which leaves a gap of 12. Change
    // these numbers together.
    screen->weaponList =
        BuildWeaponsList(rt, {{0, 0}, {1, 1}, {0, 0.5f}, {24, -50}, {-620, -180}}, 4, 0.82f, false);
    Image* side = Panel("Returns", rt, {{1, 0}, {1, 1}, {1, 0.5f}, {-24, -50}, {560, -180}}, Palette::Panel);
    Label("Caption", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-40, 44}}, "DISMANTLE RETURNS",
          28, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Paragraph("Help", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-40, 100}},
              "Choose the one-star weapons to dismantle. Their resources come back to you.", 24);
    screen->dismantleResourcesList =
        BuildItemsList(side->transform(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {-40, 160}});
    ButtonParts go = MakeButton("Dismantle", side->transform(), At({0.5f, 0}, {0, 80}, {400, 90}),
                                "DISMANTLE", Palette::CallToAction, 32);
    go.label->color = Palette::Ink;
    go.button->onClick.Add(screen, &DismantleScreen::Dismantle);
    ButtonParts help =
        MakeButton("Help", side->transform(), At({1, 1}, {-50, -36}, {56, 48}), "?", Palette::Button, 26);
    help.button->onClick.Add(screen, &DismantleScreen::Help);
    // The label's game object is kept, not its text, because RefreshNoWeaponLabel switches the
    // whole object on and off.
    screen->noWeaponLabel = Label("NoWeapon", rt, At({0.35f, 0.5f}, {0, 0}, {900, 60}), "NO ONE-STAR WEAPONS",
                                  36, kCaption, TextAnchor::MiddleCenter, FontStyle::Bold)
                                ->gameObject();
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
