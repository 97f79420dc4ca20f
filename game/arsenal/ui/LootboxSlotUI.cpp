/*
 * Shows the profile's crate slots on the hub and keeps them current. Each slot view binds to the
 * profile's slot by its id whenever it is enabled, then redraws once a second from the status the
 * slot reports. A tap follows the last drawn status: a waiting or unlocking crate goes to the info
 * popup, a ready one is opened directly. Around the views, a panel checks once a second whether a
 * slot holds a crate and shows or hides the whole row. The builders at the end create the views
 * and attach them to the hub.
 */
#include "game/arsenal/ui/LootboxSlotUI.h"
#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ItemUI.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Grimward {

namespace {

template <class T> void SetShown(const Ref<T>& ref, bool shown) {
    if (!ref) return;
    // A GameObject is switched directly, a component through its object. The branch must be
    // resolved at compile time, since each call is valid for just one of the two kinds of type.
    if constexpr (std::is_same_v<T, GameObject>)
        ref->SetActive(shown);
    else
        ref->gameObject()->SetActive(shown);
}

} // namespace

// A span of 90 minutes is 1.5 hours and reads "2h"; 20 minutes reads "0h".
std::string LootboxSlotUI::HoursText(TimeSpan span) {
    // Rounded half away from zero, as the "0" number format does.
    return std::to_string(std::llround(span.TotalHours())) + "h";
}

// Leaves m_slot null when there is no profile, no crate data or the id is out of range; Refresh
// then draws the slot as empty and OnTap ignores it. The pointer does not own the slot, which
// belongs to the profile's data.
void LootboxSlotUI::BindSlot() {
    const auto& profile = GameState::profile;
    m_slot = nullptr;
    if (profile && profile->lootboxes && slotID >= 0 && slotID < ProfileLootboxes::kSlots)
        m_slot = profile->lootboxes->lootboxSlots[size_t(slotID)].get();
}

void LootboxSlotUI::Awake() {
    BindSlot();
    // Remembers a crate that is there from the start, so that the first OnEnable does not flash
    // for it.
    m_lootbox = m_slot ? m_slot->lootbox : nullptr;
}

void LootboxSlotUI::OnEnable() {
    // A loaded or new profile replaces the slots: follow the current one.
    BindSlot();
    // Flashes when the slot held no crate at the last look and holds one now, as when a crate was
    // won while this view was hidden. The comparison needs the old m_lootbox, so it has to come
    // before the next line updates it.
    if (!m_lootbox && m_slot && m_slot->lootbox && flash) flash->Play(0);
    m_lootbox = m_slot ? m_slot->lootbox : nullptr;
    Refresh();
    m_routine = StartCoroutine(RefreshRoutine());
}

void LootboxSlotUI::OnDisable() {
    StopCoroutine(m_routine);
}

Routine LootboxSlotUI::RefreshRoutine() {
    for (;;) {
        co_await Wait::Realtime(1.0f);
        Refresh();
    }
}

// Switches the state-dependent parts off, then lets the case for the current status turn its own
// back on. The timeLeftBG plate is not part of that reset, so each case has to set it; a new
// status must do the same.
void LootboxSlotUI::Refresh() {
    SetShown(slotEmpty, false);
    SetShown(tapToUnlock, false);
    SetShown(durationBG, false);
    SetShown(openButton, false);
    SetShown(forceUnlockCost, false);
    SetShown(readyToOpen, false);
    SetShown(readyToOpenGlow, false);
    SetShown(lootbox, true);
    if (shadow) shadow->color = Color(0, 0, 0, 0.5f);
    // A missing slot counts as Empty, which is why the other cases can use m_slot without a check.
    m_status = m_slot ? m_slot->UpdateStatus() : LootboxSlotStatus::Empty;
    const auto crate = m_slot ? m_slot->lootbox : nullptr;
    if (lootbox && crate) lootbox->sprite = SpriteManager::GetLootboxSprite(crate->resourceName);
    switch (m_status) {
    case LootboxSlotStatus::Empty:
        if (bg) bg->color = emptyColor;
        if (shadow) shadow->color = Color(0, 0, 0, 0.25f);
        SetShown(slotEmpty, true);
        SetShown(lootbox, false);
        SetShown(timeLeftBG, false);
        break;
    case LootboxSlotStatus::LootboxInSlot:
        if (bg) bg->color = defaultColor;
        SetShown(tapToUnlock, true);
        SetShown(durationBG, true);
        if (unlockingDuration) unlockingDuration->text = HoursText(m_slot->timeLeft());
        SetShown(timeLeftBG, false);
        break;
    case LootboxSlotStatus::UnlockingInProgress:
        if (bg) bg->color = unlockingColor;
        if (timeLeft) timeLeft->text = ExtMethods::ToNiceString(m_slot->timeLeft());
        SetShown(openButton, true);
        SetShown(forceUnlockCost, true);
        if (forceUnlockCost) forceUnlockCost->Init(m_slot->forceOpenCost());
        SetShown(timeLeftBG, true);
        break;
    case LootboxSlotStatus::ReadyToBeOpened:
        if (bg) bg->color = unlockedColor;
        SetShown(readyToOpen, true);
        SetShown(readyToOpenGlow, true);
        SetShown(timeLeftBG, false);
        break;
    }
}

// Uses the status stored by the last Refresh, so a tap does what the tile currently displays.
void LootboxSlotUI::OnTap() {
    if (!m_slot) return;
    switch (m_status) {
    case LootboxSlotStatus::LootboxInSlot:
    case LootboxSlotStatus::UnlockingInProgress:
        if (UI::LootboxInfo) UI::LootboxInfo->Init(m_slot);
        break;
    case LootboxSlotStatus::ReadyToBeOpened:
        m_slot->OpenLootbox();
        // Forgetting the opened crate lets the next one flash when the view is enabled again; the
        // immediate Refresh spares the wait for the timer.
        m_lootbox = nullptr;
        Refresh();
        break;
    case LootboxSlotStatus::Empty:
        break;
    }
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

namespace {

// Shows the slot row while a slot holds a crate; checks every real second.
class LootboxSlotsPanel : public Behaviour {
public:
    // A child of the panel's object and not that object itself, so hiding it leaves the panel
    // enabled and Watch able to show it again.
    Ref<GameObject> row;

    void Check() {
        const auto& profile = GameState::profile;
        // Stays false without a profile or crate data, which hides the row.
        bool any = false;
        if (profile && profile->lootboxes)
            for (const auto& slot : profile->lootboxes->lootboxSlots) any = any || (slot && slot->lootbox);
        // Touches the row only on a change, so the checks in between do not set the same state
        // again.
        if (row && row->activeSelf() != any) row->SetActive(any);
    }

protected:
    void OnEnable() override {
        Check();
        StartCoroutine(Watch());
    }

private:
    Routine Watch() {
        for (;;) {
            co_await Wait::Realtime(1.0f);
            Check();
        }
    }
};

} // namespace

LootboxSlotUI* BuildLootboxSlotUI(Transform* row, int id, float x) {
    RectTransform* rt = Rect("LootboxSlot" + std::to_string(id), row, At({0.5f, 0.5f}, {x, 0}, {220, 250}));
    auto* view = rt->gameObject()->AddComponent<LootboxSlotUI>();
    view->slotID = id;
    view->emptyColor = Color(0.08f, 0.1f, 0.13f, 0.7f);
    view->defaultColor = Color(0.12f, 0.17f, 0.22f, 1);
    view->unlockingColor = Color(0.1f, 0.22f, 0.28f, 1);
    view->unlockedColor = Color(0.34f, 0.25f, 0.06f, 1);
    // From here on the children are added from back to front, as later siblings draw over earlier
    // ones: shadow, background, glow, crate picture, texts and plates, and last the flash.
    Image* shadow =
        Panel("Shadow", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, -6}, {0, 0}}, Color(0, 0, 0, 0.5f), false);
    shadow->raycastTarget = false;
    view->shadow = shadow;
    Image* bg = Panel("Bg", rt, Fill(), view->defaultColor, false);
    view->bg = bg;
    Image* glow = Panel("ReadyGlow", rt, Fill(-8), Color(1, 0.75f, 0.25f, 0.35f), false);
    glow->raycastTarget = false;
    view->readyToOpenGlow = glow;
    Image* icon = Icon(rt, At({0.5f, 0.5f}, {0, 20}, {150, 150}), nullptr);
    icon->raycastTarget = false;
    view->lootbox = icon;
    view->slotEmpty = Label("Empty", rt, Fill(), "EMPTY\nSLOT", 26, Palette::Locked, TextAnchor::MiddleCenter,
                            FontStyle::Bold);
    view->tapToUnlock = Label("TapToUnlock", rt, At({0.5f, 1}, {0, -22}, {210, 32}), "TAP TO UNLOCK", 20,
                              Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* duration =
        Panel("DurationBG", rt, At({0.5f, 0}, {0, 32}, {120, 44}), Color(0, 0, 0, 0.55f), false);
    duration->raycastTarget = false;
    view->durationBG = duration;
    view->unlockingDuration = Label("Duration", duration->transform(), Fill(), "", 28, Palette::Text,
                                    TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* left = Panel("TimeLeftBG", rt, At({0.5f, 1}, {0, -24}, {200, 40}), Color(0, 0, 0, 0.55f), false);
    left->raycastTarget = false;
    view->timeLeftBG = left;
    view->timeLeft = Label("TimeLeft", left->transform(), Fill(), "", 24, Palette::Text,
                           TextAnchor::MiddleCenter, FontStyle::Bold);
    // Despite its name this is a plain picture with a caption and a price; it ignores raycasts,
    // and the tap is handled by the button on the whole tile.
    Image* open = Panel("OpenButton", rt, At({0.5f, 0}, {0, 32}, {190, 48}), Palette::CallToAction, false);
    open->raycastTarget = false;
    Label("Text", open->transform(), At({0, 0.5f}, {52, 0}, {90, 40}), "OPEN", 22, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    view->openButton = open->gameObject();
    ItemUI* cost = BuildItemView(open->transform(), "Cost");
    cost->isPrice = true;
    RT(cost)->SetAnchorMin({1, 0.5f});
    RT(cost)->SetAnchorMax({1, 0.5f});
    RT(cost)->SetAnchoredPosition({-50, 0});
    RT(cost)->SetSizeDelta({90, 46});
    RT(cost->image.get())->SetSizeDelta({30, 30});
    RT(cost->image.get())->SetAnchoredPosition({-24, -23});
    RT(cost->amount.get())->SetSizeDelta({50, 40});
    RT(cost->amount.get())->SetAnchoredPosition({18, 23});
    cost->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    cost->GetComponent<Image>()->raycastTarget = false;
    cost->button->SetInteractable(false);
    view->forceUnlockCost = cost;
    view->readyToOpen = Label("Ready", rt, At({0.5f, 0}, {0, 32}, {210, 44}), "READY!", 30, Palette::Amber,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    // One button serves the whole tile, with bg as its target graphic. The plates and pictures
    // placed over bg here have raycastTarget off so that they do not take its taps.
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    button->onClick.Add(view, &LootboxSlotUI::OnTap);
    auto* reaction = rt->gameObject()->AddComponent<ButtonReaction>();
    Image* flashImage = Panel("Flash", rt, Fill(), Color(1, 1, 1, 0.6f), false);
    flashImage->raycastTarget = false;
    auto* group = flashImage->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    reaction->cg = group;
    reaction->image = bg;
    flashImage->gameObject()->SetActive(false);
    view->flash = reaction;
    return view;
}

void BuildHubLootboxSlots(MainScreen& hub) {
    // Falls back to the hub's own transform when it has no menu body.
    Transform* body = hub.MainMenuUI ? hub.MainMenuUI->transform() : hub.transform();
    RectTransform* holder = Rect("LootboxSlots", body, At({0.5f, 1}, {0, -290}, {980, 300}));
    auto* panel = holder->gameObject()->AddComponent<LootboxSlotsPanel>();
    RectTransform* row = Rect("Row", holder, Fill());
    Label("Caption", row, At({0.5f, 1}, {0, 6}, {900, 34}), "CRATES", 24, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int i = 0; i < ProfileLootboxes::kSlots; ++i)
        BuildLootboxSlotUI(row, i, -360 + 240 * float(i))->transform()->SetSiblingIndex(i + 1);
    panel->row = row->gameObject();
    // The row starts hidden while its holder stays on; the panel's Check shows it once a slot has
    // a crate.
    row->gameObject()->SetActive(false);
}

} // namespace Grimward
