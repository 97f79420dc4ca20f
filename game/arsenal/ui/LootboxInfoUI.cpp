/*
 * Fills the crate popup in two modes that share the contents view, the action button and the
 * price. For a profile slot, Init draws the crate and the slot's state, then starts a
 * once-a-second refresh that moves the countdown and closes the popup when the crate is ready. For
 * a store package there is no slot and no refresh: the tap charges the price and opens the crate.
 * Each Init installs its own tap action for OnTap to run. The builder lays out the widgets and
 * leaves the popup hidden until an Init activates it.
 */
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/Profile.h"
#include "game/meta/LootboxPackage.h"
#include "game/render/VisualEffects.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

namespace {

// "x3" after its prefix; appended piece by piece, as GCC 12 warns falsely (-Wrestrict) on "x" + number.
std::string Count(int count, const char* prefix) {
    std::string text = prefix;
    text += std::to_string(count);
    return text;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T> void SetShown(const Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The result indexes the crate's per-act arrays, so it is held to 0..7: act 9 reads entry 7, and a
// missing profile reads entry 0.
int CurrentAct() {
    const int act = GameState::profile ? GameState::profile->currentAct : 0;
    return std::clamp(act, 0, 7);
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

std::string LootboxInfoUI::CreditsText(const Lootbox& crate, int act) {
    // The act is used as an index without a check, so callers must pass one in range;
    // UpdateLootboxInfo passes the clamped act.
    const int min = crate.creditsMin[size_t(act)];
    const int max = crate.creditsMax[size_t(act)];
    if (min == max) return ExtMethods::ToShortString(min);
    return ExtMethods::ToShortString(min) + "-" + ExtMethods::ToShortString(max);
}

void LootboxInfoUI::UpdateLootboxInfo() {
    if (!m_lootbox) return;
    const Lootbox& crate = *m_lootbox;
    const size_t act = size_t(CurrentAct());
    if (lootboxTitle) lootboxTitle->text = Upper(crate.name);
    if (lootboxSubtitle) lootboxSubtitle->text = crate.subtitle();
    if (lootboxImage) lootboxImage->sprite = SpriteManager::GetLootboxSprite(crate.resourceName);
    // The leading line break puts the count on the second line, level with "cards" in the two-line
    // caption "Weapon\ncards".
    if (values1) values1->text = Count(crate.cardsCount[act], "\nx");
    if (creditsValue && creditsValue->amount) creditsValue->amount->text = CreditsText(crate, int(act));
    // Names and counts go to two separate labels and stay aligned because both strings get the
    // same line breaks. With no rares, 2 epics and 1 legendary, content is "\nEpics\nLegendary"
    // and values is "\nx2\nx1": the first line stays blank in both.
    std::string content, values;
    if (crate.rareCount[act] >= 1) {
        content += "Rares";
        values += Count(crate.rareCount[act], "x");
    }
    if (crate.epicCount[act] > 0) {
        content += "\nEpics";
        values += Count(crate.epicCount[act], "\nx");
    }
    if (crate.legendaryCount[act] > 0) {
        content += "\nLegendary";
        values += Count(crate.legendaryCount[act], "\nx");
    }
    if (content2) content2->text = content;
    if (values2) values2->text = values;
}

// The slot is held as a plain pointer, so it must outlive its use here. A null slot still shows
// the popup, but the crate and slot updates return early and the tap does nothing.
void LootboxInfoUI::Init(LootboxSlot* slot) {
    m_slot = slot;
    m_lootbox = slot ? slot->lootbox : nullptr;
    gameObject()->SetActive(true);
    UpdateLootboxInfo();
    UpdateSlotInfo();
    // Stopping the earlier loop first keeps a second Init from leaving two refreshes running.
    // UpdateSlotInfo may just have closed the popup for a ready crate, hence the check that the
    // object is still active before a new loop starts.
    StopCoroutine(m_refresh);
    if (gameObject()->activeInHierarchy()) m_refresh = StartCoroutine(RefreshRoutine());
    m_onTapAction = [this] { SlotAction(); };
}

// The loop has no exit of its own; it ends through StopCoroutine in either Init, in Dispose or in
// OnDisable. It waits in real time, so a changed game time scale does not slow the countdown.
Routine LootboxInfoUI::RefreshRoutine() {
    for (;;) {
        co_await Wait::Realtime(1.0f);
        UpdateSlotInfo();
    }
}

void LootboxInfoUI::UpdateSlotInfo() {
    if (!m_slot) return;
    // The status is stored because SlotAction later chooses what a tap does by it.
    m_status = m_slot->UpdateStatus();
    switch (m_status) {
    // A ready crate has nothing left to wait or pay for here, so the popup closes, whether this is
    // found on opening or by a later refresh.
    case LootboxSlotStatus::ReadyToBeOpened:
        Hide();
        break;
    case LootboxSlotStatus::UnlockingInProgress:
        SetShown(anotherUnlockPanel, false);
        SetShown(timerPanel, true);
        SetShown(timer, true);
        if (timer) timer->text = ExtMethods::ToNiceString(m_slot->timeLeft());
        SetShown(loadingAnimation, true);
        if (buttonText) buttonText->text = kOpenNow;
        SetShown(forceOpenCost, true);
        if (forceOpenCost) forceOpenCost->Init(m_slot->forceOpenCost());
        break;
    case LootboxSlotStatus::LootboxInSlot:
        SetShown(timer, false);
        SetShown(loadingAnimation, false);
        // A waiting crate has two faces. If its unlock can start, the panel shows the full opening
        // duration and the button carries no price; otherwise the notice about another crate
        // replaces the timer and the button offers opening at a price. Each branch sets both
        // panels, since the previous refresh may have shown the other face.
        if (m_slot->unlockingCanBeStarted()) {
            if (buttonText) buttonText->text = kStartUnlock;
            SetShown(timer, true);
            if (timer && m_lootbox) timer->text = ExtMethods::ToNiceString(m_lootbox->openingDuration);
            SetShown(anotherUnlockPanel, false);
            SetShown(timerPanel, true);
            SetShown(forceOpenCost, false);
        } else {
            SetShown(anotherUnlockPanel, true);
            SetShown(timerPanel, false);
            if (buttonText) buttonText->text = kOpenNow;
            SetShown(timer, false);
            SetShown(forceOpenCost, true);
            if (forceOpenCost) forceOpenCost->Init(m_slot->forceOpenCost());
        }
        break;
    case LootboxSlotStatus::Empty:
        break;
    }
}

// Follows the status of the last refresh, so the tap matches what the popup displays. Whether
// unlocking can start is asked again at the tap.
void LootboxInfoUI::SlotAction() {
    if (!m_slot) return;
    switch (m_status) {
    case LootboxSlotStatus::UnlockingInProgress:
        // The popup closes only if the forced opening succeeds; on false it stays up with its
        // price.
        if (m_slot->ForceOpenLootbox()) Hide();
        break;
    case LootboxSlotStatus::LootboxInSlot:
        if (m_slot->unlockingCanBeStarted()) {
            m_slot->StartUnlocking();
            Hide();
        } else if (m_slot->ForceOpenLootbox()) {
            Hide();
        }
        break;
    default:
        break;
    }
}

void LootboxInfoUI::Init(std::shared_ptr<LootboxPackage> package) {
    // Clearing the slot makes UpdateSlotInfo and SlotAction return at once, and stopping the loop
    // ends the refresh of a slot shown before.
    m_slot = nullptr;
    StopCoroutine(m_refresh);
    m_lootbox = package ? package->lootbox : nullptr;
    gameObject()->SetActive(true);
    UpdateLootboxInfo();
    SetShown(timerPanel, false);
    SetShown(anotherUnlockPanel, false);
    if (buttonText) buttonText->text = kOpenNow;
    SetShown(forceOpenCost, true);
    if (forceOpenCost && package && package->price) forceOpenCost->Init(*package->price);
    // The lambda holds its own shared_ptr to the package, so the price and crate stay alive until
    // the tap. The checks run left to right: a missing package or price, or a failed charge,
    // returns with the popup still open and no crate opened.
    m_onTapAction = [this, package] {
        if (!package || !package->price || !package->price->Charge()) return;
        Hide();
        if (UI::OpenLootbox) UI::OpenLootbox->Show(package->lootbox);
    };
}

void LootboxInfoUI::OnTap() {
    // The action may hide the popup, which clears it: run a copy.
    if (auto action = m_onTapAction) action();
}

void LootboxInfoUI::Hide() {
    Close();
}

void LootboxInfoUI::Dispose() {
    StopCoroutine(m_refresh);
}

// Hiding the popup ends the refresh; it resumes with the next slot Init, not with mere
// reactivation.
void LootboxInfoUI::OnDisable() {
    StopCoroutine(m_refresh);
    PopupBase::OnDisable();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

LootboxInfoUI* BuildLootboxInfoUI(Transform* popups, UI& ui) {
    // Modal hands back two objects: the panel that holds the widgets, and through this argument
    // the root, which carries the popup component and is switched on and off as a whole.
    GameObject* root = nullptr;
    Image* panel = Modal("LootboxInfoPopup", popups, {1100, 640}, root);
    auto* popup = root->AddComponent<LootboxInfoUI>();
    Transform* p = panel->transform();
    popup->lootboxTitle = Label("Title", p, At({0.5f, 1}, {120, -56}, {760, 56}), "", 42, Palette::Accent,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->lootboxSubtitle =
        Label("Subtitle", p, At({0.5f, 1}, {120, -104}, {760, 36}), "", 24, Palette::Dim);
    popup->lootboxImage = Icon(p, At({0, 1}, {170, -200}, {240, 240}), nullptr);

    // Contents: cards on the left, the better cards beside them, the credits range under both.
    popup->content1 = Label("Content1", p, At({0.5f, 0.5f}, {-20, 90}, {220, 80}), "Weapon\ncards", 28,
                            Palette::Text, TextAnchor::UpperLeft);
    popup->values1 = Label("Values1", p, At({0.5f, 0.5f}, {130, 90}, {100, 80}), "", 28, Palette::Amber,
                           TextAnchor::UpperLeft, FontStyle::Bold);
    popup->content2 = Label("Content2", p, At({0.5f, 0.5f}, {260, 90}, {180, 110}), "", 28, Palette::Text,
                            TextAnchor::UpperLeft);
    popup->values2 = Label("Values2", p, At({0.5f, 0.5f}, {410, 90}, {100, 110}), "", 28, Palette::Amber,
                           TextAnchor::UpperLeft, FontStyle::Bold);
    ItemUI* credits = BuildItemView(p, "Credits");
    RT(credits)->SetAnchoredPosition({-330, -110});
    credits->SetSprite(ItemType::credits);
    // This item view is only a display of the credits range, so its own button is switched off.
    credits->button->SetInteractable(false);
    popup->creditsValue = credits;

    Image* timerPanel = Panel("TimerPanel", p, At({0.5f, 0.5f}, {180, -90}, {520, 80}), Palette::Panel);
    Label("Caption", timerPanel->transform(), At({0, 0.5f}, {110, 0}, {200, 40}), "UNLOCK TIME", 22,
          Palette::Dim);
    popup->timer = Label("Timer", timerPanel->transform(), At({1, 0.5f}, {-150, 0}, {260, 44}), "", 30,
                         Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    Image* spinner = Icon(timerPanel->transform(), At({0, 0.5f}, {-24, 0}, {30, 30}),
                          Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    spinner->color = Palette::Accent;
    spinner->gameObject()->AddComponent<Rotate>()->speed = Vector3(0, 0, -180);
    popup->loadingAnimation = spinner->gameObject();
    popup->timerPanel = timerPanel->gameObject();
    // Has the same position and size as the timer panel, so the two must not be visible together;
    // UpdateSlotInfo shows one and hides the other.
    Image* another = Panel("AnotherUnlock", p, At({0.5f, 0.5f}, {180, -90}, {520, 80}), Palette::Panel);
    Label("Text", another->transform(), Fill(12), "Another crate is unlocking", 26, Palette::Amber,
          TextAnchor::MiddleCenter);
    popup->anotherUnlockPanel = another->gameObject();
    another->gameObject()->SetActive(false);

    ButtonParts action = MakeButton("Action", p, At({0.5f, 0}, {0, 80}, {460, 96}), "", Palette::CallToAction, 34);
    action.button->onClick.Add(popup, &LootboxInfoUI::OnTap);
    popup->buttonText = action.label;
    // Moves the caption left to make room for the price at the button's right edge.
    RT(action.label)->SetAnchoredPosition({-60, 0});
    ItemUI* cost = BuildItemView(action.image->transform(), "Cost");
    cost->isPrice = true;
    RT(cost)->SetAnchorMin({1, 0.5f});
    RT(cost)->SetAnchorMax({1, 0.5f});
    RT(cost)->SetAnchoredPosition({-80, 0});
    RT(cost)->SetSizeDelta({110, 84});
    RT(cost->image.get())->SetSizeDelta({40, 40});
    RT(cost->image.get())->SetAnchoredPosition({0, -24});
    // The price lies on top of the action button. With its own button disabled and its plate
    // ignoring raycasts, a tap on the plate reaches the action.
    cost->button->SetInteractable(false);
    cost->GetComponent<Image>()->raycastTarget = false;
    popup->forceOpenCost = cost;

    ButtonParts close = MakeButton("X", p, At({1, 1}, {-50, -50}, {64, 64}), "X");
    close.button->onClick.Add(static_cast<PopupBase*>(popup), &PopupBase::Close);
    ui.lootboxInfoPopup = popup;
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
