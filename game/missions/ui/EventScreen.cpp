/*
 * Runs the screen of one combat event: choosing a tier, seeing its weapon requirements and reward,
 * and starting or resetting it. Show packs the event into the settings, Init reads it back and
 * picks a tier, and SaveState writes the choice there for a return to the screen. The rest hangs
 * on m_currentTier: the toggles change it, UpdateVisuals redraws from it, and StartCombat and
 * ResetTier act on it. BuildEventScreen makes the widgets once and connects the buttons; Dispose
 * destroys only the event's scene.
 */
#include "game/missions/ui/EventScreen.h"

#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponSetRequirements.h"
#include "game/arsenal/WeaponTag.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/content/EventContent.h"
#include "game/foundation/Price.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/WeaponReward.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/activities/CombatEventTierSettings.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Grimward {

namespace {
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
void SetActive(Component* c, bool state) {
    if (c) c->gameObject()->SetActive(state);
}
} // namespace

void EventScreen::Show(std::shared_ptr<CombatEvent> combatEvent) {
    auto settings = std::make_shared<EventScreenSettings>();
    settings->combatEvent = std::move(combatEvent);
    // -1 stands for no choice yet; Init then asks the event for its top available tier.
    settings->selectedTier = -1;
    m_settings = settings;
    ShowThisScreen();
}

void EventScreen::Init() {
    auto settings = std::dynamic_pointer_cast<EventScreenSettings>(m_settings);
    m_combatEvent = settings ? settings->combatEvent : nullptr;
    if (!m_combatEvent) return;
    if (eventTitle) eventTitle->text = Upper(m_combatEvent->name);
    if (description) description->text = m_combatEvent->description;
    // A scene left from an earlier opening is removed before this event's own takes its place.
    if (m_scene) Object::Destroy(m_scene.get());
    m_scene = m_combatEvent->GetScene();
    if (m_scene) m_scene->transform()->SetParent(transform(), true);
    // Once per screen: each opening used to add the three handlers again.
    if (!m_togglesSubscribed) {
        // The callback passes only on or off, not which toggle, so each tier needs its own
        // handler; a further tier would need one more here.
        if (tierToggles[0]) tierToggles[0]->onValueChanged.Add(this, &EventScreen::SetTier0);
        if (tierToggles[1]) tierToggles[1]->onValueChanged.Add(this, &EventScreen::SetTier1);
        if (tierToggles[2]) tierToggles[2]->onValueChanged.Add(this, &EventScreen::SetTier2);
        m_togglesSubscribed = true;
    }
    // A tier saved by SaveState wins over the event's suggestion. The next line turns anything
    // outside 0 to tiersCount - 1 into 0, so that it can index the toggles and the tiers: -1 and
    // tiersCount both give 0.
    const int tier = settings->selectedTier >= 0 ? settings->selectedTier : m_combatEvent->TopTierAvailable();
    m_currentTier = tier < 0 || tier >= CombatEvent::tiersCount ? 0 : tier;
    if (tierToggles[size_t(m_currentTier)]) tierToggles[size_t(m_currentTier)]->SetIsOn(true);
    // Called directly as well, because SetIsOn on a toggle that is already on need not report a
    // change, and a new event would then stay undrawn.
    UpdateVisuals();
}

void EventScreen::SaveState() {
    if (auto settings = std::dynamic_pointer_cast<EventScreenSettings>(m_settings))
        settings->selectedTier = m_currentTier;
}

void EventScreen::Dispose() {
    if (m_scene) Object::Destroy(m_scene.get());
    // The reference goes before the unload, so this screen no longer holds on to the scene.
    m_scene = nullptr;
    Resources::UnloadUnusedAssets();
}

void EventScreen::SetTier(int tier, bool on) {
    // A change of tier also reports the toggle that went off; acting on that would select the old
    // tier again.
    if (!on) return;
    m_currentTier = tier;
    UpdateVisuals();
}
void EventScreen::SetTier0(bool on) {
    SetTier(0, on);
}
void EventScreen::SetTier1(bool on) {
    SetTier(1, on);
}
void EventScreen::SetTier2(bool on) {
    SetTier(2, on);
}

void EventScreen::StartCombat() {
    if (!m_combatEvent) return;
    // Requirements are tested at the tap, as UpdateVisuals leaves the start button usable when
    // they are not met; the player then gets the message.
    if (m_combatEvent->TierRequirementsMet(m_currentTier))
        m_combatEvent->StartHiveGrid(m_currentTier);
    else if (UI::ShortMessage)
        UI::ShortMessage->Show(kNoWeaponsMessage, ZVMessageType::Warning);
}

void EventScreen::ResetTier() {
    // When the event's ResetTier returns false the screen stays as drawn, with no message from
    // here.
    if (!m_combatEvent || !m_combatEvent->ResetTier(m_currentTier)) return;
    if (UI::ShortMessage) UI::ShortMessage->Show(kResetMessage, ZVMessageType::Normal);
    UpdateVisuals();
}

void EventScreen::UpdateVisuals() {
    if (!m_combatEvent) return;
    // Relies on Init and the three toggle handlers to keep m_currentTier within range.
    const auto& tier = m_combatEvent->tiers[size_t(m_currentTier)];
    const bool completed = tier->completed;
    // Start and reset share one place on the screen, so one shows exactly when the other does not;
    // the price and the crystal count belong to the reset.
    SetActive(startButton.get(), !completed);
    // The run screen opens the tier; without it the start cannot work.
    if (startButton) startButton->SetInteractable(UI::TheHive != nullptr);
    SetActive(resetButton.get(), completed);
    SetActive(crystals.get(), completed);
    if (completed && resetPrice) resetPrice->Init(tier->resetPrice());

    // Requirements split two ways: an exact weapon takes the next free card, a class only adds to
    // the text. Of exact, class, exact, the two exact ones fill cards 0 and 1 without a gap and
    // the text gets one entry.
    size_t filled = 0;
    std::string classes;
    for (const WeaponRequirement& requirement : tier->weaponRequirements) {
        if (!requirement.exactType) {
            classes +=
                (classes.empty() ? "" : ", ") + std::string("any ") + std::string(EnumName(requirement.tag));
            continue;
        }
        // Exact requirements beyond the last card are passed over, but the loop goes on since a
        // class may still follow.
        if (filled >= card.size()) continue;
        if (card[filled]) {
            card[filled]->gameObject()->SetActive(true);
            card[filled]->Init(requirement, nullptr);
        }
        ++filled;
    }
    // Cards that the previous tier used and this one does not have to be hidden.
    for (size_t i = filled; i < card.size(); ++i) SetActive(card[i].get(), false);
    // Enum names cannot hold spaces, so their underscores are turned into spaces for display.
    for (char& c : classes)
        if (c == '_') c = ' ';
    if (classRequirements) classRequirements->text = classes.empty() ? "" : "Also needed: " + classes;
    if (requirementsMet) requirementsMet->SetActive(tier->TierRequirementsMet());

    if (rewardUI && tier->reward && !tier->reward->reward.empty()) {
        // The view has room for one reward: the first weapon if there is one, else the first
        // entry. Crystals followed by a weapon show the weapon.
        std::shared_ptr<Reward> shown = tier->reward->reward.front();
        for (const auto& reward : tier->reward->reward)
            if (std::dynamic_pointer_cast<WeaponReward>(reward)) {
                shown = reward;
                break;
            }
        rewardUI->Init(*shown);
    }
}

namespace {

// A requirement card: the model's picture, its minimum rank and level, the plate green when owned.
WeaponCard* BuildRequirementCard(Transform* parent, Vector2 at) {
    using namespace UIKit;
    BuildScope scope;
    Image* plate =
        Panel("RequirementCard", parent, At({0.5f, 0.5f}, at, {280, 340}), Palette::PanelLight, false);
    auto* card = plate->gameObject()->AddComponent<WeaponCard>();
    card->reqColorA = Color(0.08f, 0.22f, 0.14f, 0.95f);
    card->reqColorB = Color(0.24f, 0.08f, 0.08f, 0.95f);
    card->lockedColor = Color(0.9f, 0.92f, 0.95f, 1);
    Transform* t = plate->transform();
    card->image = Icon(t, At({0.5f, 1}, {0, -120}, {220, 180}), nullptr);
    card->image->raycastTarget = false;
    card->starsRank = Icon(t, At({0.5f, 0}, {0, 80}, {160, 40}), nullptr);
    card->starsRank->raycastTarget = false;
    card->level =
        Label("Level", t, At({0.5f, 0}, {0, 34}, {240, 34}), "", 24, Palette::Text, TextAnchor::MiddleCenter);
    card->levelPrefix = "LV ";
    return card;
}

} // namespace

EventScreen* BuildEventScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    EventContent::Register();
    RectTransform* rt = nullptr;
    Text* title = nullptr;
    // A light shade: the event's hangar shows through.
    auto* screen = ActivityScreenFrame::Build<EventScreen>("EventScreen", screens, "", rt, &title, 0.15f);
    // Built with an empty title; Init writes the event's name into it.
    screen->eventTitle = title;
    screen->description = Label("Description", rt, At({0.5f, 1}, {0, -160}, {1500, 90}), "", 26, Palette::Dim,
                                TextAnchor::MiddleCenter);
    screen->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    screen->description->raycastTarget = false;

    // Tiers, left.
    Image* tiers = Panel("Tiers", rt, At({0, 0.5f}, {230, 10}, {380, 560}), Palette::Panel);
    tiers->raycastTarget = false;
    Label("Caption", tiers->transform(), At({0.5f, 1}, {0, -40}, {340, 40}), "TIER", 28, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    auto* group = tiers->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < CombatEvent::tiersCount; ++i) {
        // Plates are 116 high and 140 apart, leaving 24 between them: i 0, 1 and 2 give y -140,
        // -280 and -420.
        Image* plate = Panel(std::string("Tier") + std::to_string(i), tiers->transform(),
                             At({0.5f, 1}, {0, -140 - 140 * float(i)}, {320, 116}), Palette::Button);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        Image* check = Panel("Check", plate->transform(), Fill(-6), Palette::Amber, false);
        check->raycastTarget = false;
        // First in the sibling order, so the amber check is drawn beneath the labels added after
        // it.
        check->transform()->SetAsFirstSibling();
        toggle->graphic = check;
        // The group links the toggles so that choosing one tier releases the other, matching the
        // single m_currentTier.
        toggle->SetGroup(group);
        Label("Name", plate->transform(), At({0.5f, 0.5f}, {0, 18}, {300, 44}),
              "TIER " + std::to_string(i + 1), 34, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        Label("Stars", plate->transform(), At({0.5f, 0.5f}, {0, -26}, {300, 34}),
              std::to_string(i + 1) + "-STAR WEAPONS", 22, Palette::Amber, TextAnchor::MiddleCenter)
            ->raycastTarget = false;
        screen->tierToggles[size_t(i)] = toggle;
    }

    // Requirements, centre.
    Image* needs = Panel("Requirements", rt, At({0.5f, 0.5f}, {-10, 10}, {1000, 560}), Palette::Panel);
    needs->raycastTarget = false;
    Label("Caption", needs->transform(), At({0.5f, 1}, {0, -40}, {900, 40}), "REQUIRED WEAPONS", 28,
          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    // Cards 280 wide at x -310, 0 and 310 leave 30 between them.
    for (int i = 0; i < 3; ++i)
        screen->card[size_t(i)] = BuildRequirementCard(needs->transform(), Vector2(-310 + 310 * float(i), 0));
    screen->classRequirements = Label("Classes", needs->transform(), At({0.5f, 0}, {-120, 36}, {620, 36}), "",
                                      24, Palette::Text, TextAnchor::MiddleLeft);
    screen->classRequirements->raycastTarget = false;
    Image* met = Panel("RequirementsMet", needs->transform(), At({0.5f, 0}, {320, 36}, {300, 44}),
                       Color(0.2f, 0.65f, 0.3f, 1), false);
    met->raycastTarget = false;
    Label("Text", met->transform(), Fill(), "REQUIREMENTS MET", 24, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    screen->requirementsMet = met->gameObject();

    // Reward, right.
    Image* reward = Panel("Reward", rt, At({1, 0.5f}, {-250, 10}, {420, 560}), Palette::Panel);
    reward->raycastTarget = false;
    Label("Caption", reward->transform(), At({0.5f, 1}, {0, -40}, {380, 40}), "REWARD", 28, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    ItemUI* rewardView = BuildItemView(reward->transform(), "RewardItem", true);
    dynamic_cast<RectTransform*>(rewardView->transform())->SetAnchoredPosition(Vector2(0, 0));
    rewardView->transform()->SetLocalScale(Vector3(1.6f, 1.6f, 1));
    screen->rewardUI = rewardView;

    // Start or reset, bottom.
    ButtonParts start =
        MakeButton("Start", rt, At({0.5f, 0}, {0, 150}, {420, 100}), "START", Palette::Amber, 38);
    start.label->color = Palette::Ink;
    start.button->onClick.Add(screen, &EventScreen::StartCombat);
    screen->startButton = start.button;
    ButtonParts reset = MakeButton("Reset", rt, At({0.5f, 0}, {0, 150}, {420, 100}), "RESET TIER",
                                   Color(0.55f, 0.38f, 0.08f, 1), 34);
    reset.button->onClick.Add(screen, &EventScreen::ResetTier);
    screen->resetButton = reset.button;
    // A child of the reset button, so it appears and vanishes with it and UpdateVisuals only has
    // to fill in the price.
    ItemUI* price = BuildItemView(reset.button->transform(), "ResetPrice");
    price->isPrice = true;
    auto* priceRt = dynamic_cast<RectTransform*>(price->transform());
    priceRt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    priceRt->SetAnchoredPosition(Vector2(110, 0));
    screen->resetPrice = price;
    screen->crystals = Counter(rt, At({0.5f, 0}, {560, 150}, {240, 72}), ItemType::crystals);
    // The screen starts out as for an uncompleted tier; UpdateVisuals brings these two up for a
    // completed one.
    reset.button->gameObject()->SetActive(false);
    screen->crystals->gameObject()->SetActive(false);

    ui.eventScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
