/*
 * Runs the planning step before a battle: it shows the enemies of up to three rooms, puts a weapon
 * card in each room and hands the chosen set to a callback. Show stores the request in m_settings,
 * and Init turns it into columns, cards and rating lines. Which weapon belongs to which room is
 * read from the drop slots, and GetSlotWeapon decides whether it counts, for the ratings and for
 * START alike. The builder at the end creates the object tree and wires the members that these
 * methods use.
 */
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/CombatPlanningDemonSlot.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponScrollPicker.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/story/StoryManager.h"
#include "game/ui/ScrollWheel.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"
#include "game/ui/ZVButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Grimward {

namespace {

// A run's room is offered only what the run carries: every other weapon is listed here.
struct PlanningSettings : ScreenSettings {
    std::vector<std::shared_ptr<Weapon>> unavailable;
};

// Compares by pointer, so an equal weapon held in another object does not count as owned. Null is
// not owned.
bool Owned(const std::shared_ptr<Weapon>& weapon) {
    return weapon && std::find(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), weapon) !=
                         WeaponManager::ALL.end();
}

} // namespace

// This form leaves weaponArray empty, so no card can read "Already used"; its restrictions travel
// in the derived settings and come back out in Init.
void CombatPlanningScreen::Show(std::shared_ptr<Level> level, SetCallback selectedWeaponsCallback,
                                std::shared_ptr<WeaponSet> lastSelectedWeapons,
                                const std::string& cinematicName, Weapons unavailableWeapons) {
    auto settings = std::make_shared<PlanningSettings>();
    settings->level = std::move(level);
    settings->weaponSetCallback = std::move(selectedWeaponsCallback);
    settings->weaponSet = std::move(lastSelectedWeapons);
    settings->string1 = cinematicName;
    settings->unavailable = std::move(unavailableWeapons);
    m_settings = std::move(settings);
    ShowThisScreen();
}

// This form uses the plain settings, so the unavailable list stays empty and no cinematic name is
// passed on.
void CombatPlanningScreen::Show(std::shared_ptr<Level> level, Weapons disabledWeapons,
                                std::shared_ptr<WeaponSet> lastSelectedWeapons,
                                SetCallback selectedWeaponsCallback) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->level = std::move(level);
    m_settings->weaponArray = std::move(disabledWeapons);
    m_settings->weaponSet = std::move(lastSelectedWeapons);
    m_settings->weaponSetCallback = std::move(selectedWeaponsCallback);
    ShowThisScreen();
}

// Asks the room's drop slot which card it holds now instead of reading slot[roomIndex], because
// slot keeps the cards in the order they were built. Null for an index outside 0 to kRooms - 1, an
// empty room, or a held object that is not a weapon card.
CombatPlanningWeaponSlot* CombatPlanningScreen::WeaponSlotFromRoomIndex(int roomIndex) const {
    if (roomIndex < 0 || roomIndex >= kRooms || !roomSlots[size_t(roomIndex)]) return nullptr;
    GameObject* held = roomSlots[size_t(roomIndex)]->assignedObject();
    return held ? held->GetComponent<CombatPlanningWeaponSlot>() : nullptr;
}

bool CombatPlanningScreen::Disabled(const Weapon* weapon) const {
    return std::any_of(m_disabledWeapons.begin(), m_disabledWeapons.end(),
                       [weapon](const std::shared_ptr<Weapon>& w) { return w.get() == weapon; });
}

bool CombatPlanningScreen::Unavailable(const Weapon* weapon) const {
    return std::any_of(m_unavailableWeapons.begin(), m_unavailableWeapons.end(),
                       [weapon](const std::shared_ptr<Weapon>& w) { return w.get() == weapon; });
}

// Joins both lists for the automatic pick, which has no use for the reason. A weapon found in both
// appears twice, which does not matter for an exclusion.
CombatPlanningScreen::Weapons CombatPlanningScreen::Excluded() const {
    Weapons excluded = m_disabledWeapons;
    excluded.insert(excluded.end(), m_unavailableWeapons.begin(), m_unavailableWeapons.end());
    return excluded;
}

// The order matters: the level and both lists come first, then InitEnemies sets enemiesCount, then
// the cards get their weapons. The bonus and power lines go through GetSelectedWeapons, which
// reads all of these, so calling them earlier would rate the previous state.
void CombatPlanningScreen::Init() {
    m_level = m_settings ? m_settings->level : nullptr;
    m_disabledWeapons.clear();
    m_unavailableWeapons.clear();
    // A weapon dismantled since it was listed must neither block nor reach a battle.
    if (m_settings)
        for (const auto& weapon : m_settings->weaponArray)
            if (Owned(weapon)) m_disabledWeapons.push_back(weapon);
    // The cast gives null for settings made by the other Show, and the unavailable list then stays
    // empty.
    if (const auto* planning = dynamic_cast<const PlanningSettings*>(m_settings.get()))
        for (const auto& weapon : planning->unavailable)
            if (Owned(weapon)) m_unavailableWeapons.push_back(weapon);
    if (levelName) levelName->text = m_level ? m_level->name : "";
    InitEnemies();
    InitEquipedWeapons();
    if (recommendedPower)
        recommendedPower->text =
            "RECOMMENDED POWER " + ArsenalText::Whole(m_level ? m_level->requiredDPS : 0);
    ShowBonusDamage();
    ShowPowerEstimate();
    PlayCinematic();
    EventManager::TriggerEvent(ZVEvent::LoadOutOpened);
}

void CombatPlanningScreen::InitEnemies() {
    const int columns = static_cast<int>(enemySlots.size());
    // Clamped to the columns that exist: a level with five rooms on three columns gives 3. Without
    // a level the count is 0, so every column is emptied and hidden below.
    enemiesCount = m_level ? std::min(static_cast<int>(m_level->roomSpecies.size()), columns) : 0;
    for (int i = 0; i < enemiesCount; ++i) {
        const auto& room = m_level->roomSpecies[size_t(i)];
        if (room.empty() || !enemySlots[size_t(i)]) continue;
        enemySlots[size_t(i)]->gameObject()->SetActive(true);
        // Removes the models of the previous opening, since Init only adds to them.
        enemySlots[size_t(i)]->Dispose();
        enemySlots[size_t(i)]->Init(room, m_level->requiredDPS);
    }
    for (int i = enemiesCount; i < columns; ++i)
        if (enemySlots[size_t(i)]) {
            enemySlots[size_t(i)]->Dispose();
            enemySlots[size_t(i)]->Hide();
        }
}

void CombatPlanningScreen::InitEquipedWeapons() {
    // Works on a copy, so the removals and additions below do not reach the set the caller passed
    // in.
    WeaponSet loadout = WeaponSet::CopyOf(m_settings ? m_settings->weaponSet.get() : nullptr);
    // A weapon that is no longer owned leaves its slot empty, and the pass below then looks for a
    // replacement.
    for (const auto& weapon : loadout.ToArray())
        if (weapon && !Owned(weapon)) loadout.RemoveWeapon(weapon);
    static const std::vector<WeaponTag> kNoTags;
    // Both branches are named vectors, so the reference binds to one of them without making a
    // copy. The empty list is static to give the case without a level something to refer to.
    const std::vector<WeaponTag>& required = m_level ? m_level->requiredWeaponsTags : kNoTags;
    // Only missing slot types are looked up: a last set with a sidearm and a primary asks for a
    // special alone. Weapons carried over are not checked against the excluded lists here, so one
    // that was already used stays on its card and gets its reason from SetSlotStatus.
    for (WeaponTag slotTag : {WeaponTag::Sidearm, WeaponTag::Primary, WeaponTag::Special})
        if (!loadout.GetWeapon(slotTag))
            loadout.AddWeapon(WeaponManager::GetBestWeapon(slotTag, Excluded(), required));
    for (int room = 0; room < kRooms; ++room)
        if (CombatPlanningWeaponSlot* card = WeaponSlotFromRoomIndex(room))
            card->Init(room, loadout[room],
                       [this](CombatPlanningWeaponSlot* tapped) { OpenWeaponSelectionPopup(tapped); });
    // Cards show their reason at once, so a refused start has a visible cause.
    for (int room = 0; room < kRooms; ++room)
        if (CombatPlanningWeaponSlot* card = WeaponSlotFromRoomIndex(room)) SetSlotStatus(*card);
}

// Null means more than an empty room: a weapon that is locked, lacks the required tags, was
// already used or is unavailable also counts as none. SetSlotStatus tests the same conditions to
// put the reason on the card, so a rule added to one must be added to the other, or START would
// refuse without a visible cause.
std::shared_ptr<Weapon> CombatPlanningScreen::GetSlotWeapon(int roomIndex) const {
    CombatPlanningWeaponSlot* card = WeaponSlotFromRoomIndex(roomIndex);
    if (!card || !card->weapon) return nullptr;
    const auto& weapon = card->weapon;
    if (weapon->locked()) return nullptr;
    if (m_level && !m_level->requiredWeaponsTags.empty() && !weapon->HasTags(m_level->requiredWeaponsTags))
        return nullptr;
    if (Disabled(weapon.get()) || Unavailable(weapon.get())) return nullptr;
    return weapon;
}

std::shared_ptr<WeaponSet> CombatPlanningScreen::GetSelectedWeapons() const {
    // One or two enemies limit the set to that many rooms. Any other count, including 0, takes all
    // three.
    const int rooms = enemiesCount == 1 ? 1 : enemiesCount == 2 ? 2 : 3;
    std::vector<std::shared_ptr<Weapon>> weapons;
    // Nulls are kept so that the position in the list stays the room number: with two enemies and
    // a locked weapon in room 0, the list is null followed by the weapon of room 1.
    for (int room = 0; room < rooms; ++room) weapons.push_back(GetSlotWeapon(room));
    return std::make_shared<WeaponSet>(weapons);
}

// Changes the card alone. The bonus line and the estimate are not recalculated here, as they are
// in OnWeaponSelected.
void CombatPlanningScreen::SetRoomWeapon(int roomIndex, std::shared_ptr<Weapon> weapon) {
    if (CombatPlanningWeaponSlot* card = WeaponSlotFromRoomIndex(roomIndex))
        card->SetWeapon(std::move(weapon));
}

// Goes through the cards themselves rather than the rooms, so a card is reached even if no drop
// slot holds it at the moment.
void CombatPlanningScreen::WeaponSlotsTapEnabled(bool state) {
    for (auto& card : slot)
        if (card) card->TapEnabled(state);
}

// Sets the flag on both sides, the room and the panel it holds now. The panel is looked up at the
// time of the call, so a card that arrives later keeps its own flag.
void CombatPlanningScreen::SetDraggableActive(int roomIndex, bool state) {
    if (roomIndex < 0 || roomIndex >= kRooms || !roomSlots[size_t(roomIndex)]) return;
    DropSlot& room = *roomSlots[size_t(roomIndex)];
    room.disabled = !state;
    if (DraggablePanel* panel = room.m_childPanel.get()) panel->disabled = !state;
}

// Logs by room order, passing over rooms whose weapon does not count.
void CombatPlanningScreen::debug_log_slot_order() const {
    for (int room = 0; room < kRooms; ++room)
        if (auto weapon = GetSlotWeapon(room)) Debug::Log(ToString(weapon->slotType));
}

void CombatPlanningScreen::OpenWeaponSelectionPopup(CombatPlanningWeaponSlot* card) {
    if (!card || !card->weapon || !weaponPicker) return;
    // Remembered before the picker opens, because its callback passes only the weapon and
    // OnWeaponSelected needs to know which card to change.
    m_selectedSlot = card;
    const std::vector<WeaponTag>* required =
        m_level && !m_level->requiredWeaponsTags.empty() ? &m_level->requiredWeaponsTags : nullptr;
    // An absent restriction is passed as null, not as an empty list. The pointers refer to this
    // screen's own lists and the level's tags, not to copies.
    weaponPicker->Init(card->weapon, required, m_disabledWeapons.empty() ? nullptr : &m_disabledWeapons,
                       [this](std::shared_ptr<Weapon> weapon) { OnWeaponSelected(std::move(weapon)); },
                       m_unavailableWeapons.empty() ? nullptr : &m_unavailableWeapons);
}

void CombatPlanningScreen::OnWeaponSelected(std::shared_ptr<Weapon> weapon) {
    // The card is held through a Ref, so it is checked again when the choice arrives. The lines
    // below are refreshed in either case, and the outside hook runs last, when the labels already
    // show the new choice.
    if (CombatPlanningWeaponSlot* card = m_selectedSlot.get()) {
        card->SetWeapon(std::move(weapon));
        SetSlotStatus(*card);
    }
    ShowBonusDamage();
    ShowPowerEstimate();
    if (onWeaponSelected) onWeaponSelected();
}

// The first matching reason wins, so a weapon that is both locked and already used reads "Locked".
// A weapon that passes every test leaves the card untouched.
void CombatPlanningScreen::SetSlotStatus(CombatPlanningWeaponSlot& card) {
    const auto& weapon = card.weapon;
    if (!weapon) return;
    if (weapon->locked())
        card.DisableSlot("Locked");
    else if ((m_level && !m_level->requiredWeaponsTags.empty() &&
              !weapon->HasTags(m_level->requiredWeaponsTags)) ||
             Unavailable(weapon.get()))
        card.DisableSlot("Not Available");
    else if (Disabled(weapon.get()))
        card.DisableSlot("Already used");
}

std::string CombatPlanningScreen::BonusDamageText(const WeaponSet& set) {
    int winner = 0;
    WeaponTag winnerTag = WeaponTag::Impact;
    // A type needs at least two weapons to count, so two slash and one impact give the x2 line for
    // slash. Should two types both reach two, the later one in this list wins, even over a higher
    // count.
    for (WeaponTag type : {WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash}) {
        const int count = set.Count(type);
        if (count >= 2) {
            winner = count;
            winnerTag = type;
        }
    }
    if (winner == 0) return "SET BONUS <color=white>NO SET SELECTED</color>";
    // The colour tag opened here is closed by the " x3" or " x2" piece that follows, so each
    // return has to add its own closing tag.
    const std::string head = "<color=white>" + ToUpper(ToString(winnerTag));
    if (winner >= 3)
        return head + " x3</color> SET BONUS <color=white>+25%</color> <color=yellow>DAMAGE</color>";
    return head + " x2</color> SET BONUS <color=white>+15%</color> <color=yellow>DAMAGE</color>";
}

// The weakest weapon decides, since each one faces a room of its own. With 100 required and powers
// of 130, 95 and 110 the gap is 5, which reads UNRELIABLE. A lowest power of 100 gives a gap of 0
// and SEEMS OK, while 80 gives exactly 20 and already reads UNDERPOWERED.
std::string CombatPlanningScreen::PowerEstimateText(const WeaponSet& set, float requiredDPS) {
    float lowest = std::numeric_limits<float>::infinity();
    bool any = false;
    for (const auto& weapon : set)
        if (weapon) {
            lowest = std::min(lowest, weapon->stats.power());
            any = true;
        }
    // Without this test an empty set would keep the infinite starting value, the gap would be
    // minus infinity and the text would read SEEMS OK.
    if (!any) return "<color=red>N/A</color>";
    const float d = requiredDPS - lowest;
    if (d <= 0) return "<color=lime>SEEMS OK</color>";
    if (d < 20) return "<color=cyan>UNRELIABLE</color>";
    return "<color=red>UNDERPOWERED</color>";
}

void CombatPlanningScreen::ShowBonusDamage() {
    // The set is a temporary that lives until the end of this statement, long enough because the
    // text comes back as a string of its own. Weapons that do not count are already null in it, so
    // three slash weapons with one locked show the x2 bonus.
    if (bonusDamage) bonusDamage->text = BonusDamageText(*GetSelectedWeapons());
}

void CombatPlanningScreen::ShowPowerEstimate() {
    if (powerEstimate)
        powerEstimate->text = PowerEstimateText(*GetSelectedWeapons(), m_level ? m_level->requiredDPS : 0);
}

void CombatPlanningScreen::PlayCinematic() {
    StoryManager* story = GameState::ME ? GameState::ME->storyManager.get() : nullptr;
    if (!story || !m_level) return;
    const std::string cinematic = m_settings ? m_settings->string1 : std::string();
    // The level's own loadout cinematic goes first. The one named by the caller gets its turn only
    // when this call returns false.
    if (story->PlayCinematic(m_level->uid + kLoadoutQuestSuffix, nullptr)) return;
    if (!cinematic.empty()) story->PlayCinematic(cinematic, nullptr);
}

// Checks before it takes anything: first the weapons, then the energy, and only then is the price
// charged and the set handed over. A start refused for either reason costs nothing and leaves the
// screen as it was.
void CombatPlanningScreen::StartBattle() {
    auto loadout = GetSelectedWeapons();
    bool valid = false;
    // Each room with an enemy needs a weapon that counts. A count of 0 falls to the default and
    // stays invalid, although GetSelectedWeapons would still have collected three rooms.
    switch (enemiesCount) {
    case 1:
        valid = GetSlotWeapon(0) != nullptr;
        break;
    case 2:
        valid = GetSlotWeapon(0) && GetSlotWeapon(1);
        break;
    case 3:
        valid = GetSlotWeapon(0) && GetSlotWeapon(1) && GetSlotWeapon(2);
        break;
    default:
        break;
    }
    if (!valid) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kInvalidMessage, ZVMessageType::Warning);
        return;
    }
    if (m_level && m_level->requiredEnergy) {
        const Price& price = *m_level->requiredEnergy;
        // Tested apart from Charge so that a shortage leads to the currency prompt for the missing
        // item and ends the start here.
        if (!price.chargeAvailable()) {
            UI::IncufficientCurrency(price.item().itemType);
            return;
        }
        price.Charge();
    }
    // The event follows the callback, so its listeners run after the set has been delivered. It is
    // sent even when no callback was given.
    if (m_settings && m_settings->weaponSetCallback) m_settings->weaponSetCallback(loadout);
    EventManager::TriggerEvent(ZVEvent::CombatStarted);
}

void CombatPlanningScreen::Dispose() {
    // Only the models go; the columns stay, and InitEnemies fills them again at the next opening.
    for (auto& column : enemySlots)
        if (column) column->Dispose();
    // A lesson's "Tap to start." points at this screen's START: tapped past, it would float over the
    // battle's HUD.
    if (UI::Tutorial && UI::Tutorial->StartMainCampaign)
        UI::Tutorial->StartMainCampaign->gameObject()->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Everything is built once and left inactive, to be filled by Init at each opening. The order of
// creation is also the drawing order among siblings, so moving a block can put it behind another.
CombatPlanningScreen* BuildCombatPlanningScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<CombatPlanningScreen>("CombatPlanningScreen", screens, "LOADOUT PLANNING", rt);
    screen->levelName = Label("LevelName", rt, At({0.5f, 1}, {0, -64}, {900, 50}), "", 34, Palette::Text,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->recommendedPower = Label("Recommended", rt, At({0.5f, 1}, {0, -130}, {900, 40}), "", 28,
                                     Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);

    // The stage behind the enemy columns: models stand on anchors seen by a camera of their own.
    GameObject* stage = GameObject::Create("PlanningStage", rt);
    // Placed in world coordinates after parenting, far below the origin. As a child of the screen,
    // the stage with its camera and light is active only while the screen is.
    stage->transform()->SetPosition(Vector3(0, -400, 0));
    GameObject* camGo = GameObject::Create("PlanningCamera", stage->transform());
    auto* camera = camGo->AddComponent<Camera>();
    // Clears depth but not colour, so the models are drawn over what cameras of lower depth have
    // already rendered.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = 4;
    camera->fieldOfView = 40;
    camGo->transform()->SetLocalPosition(Vector3(0, 1.4f, -9));
    camGo->transform()->SetLocalRotation(Quaternion::Euler(6, 0, 0));
    GameObject* lightGo = GameObject::Create("StageLight", stage->transform());
    auto* light = lightGo->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(0.8f, 0.85f, 1, 1);
    lightGo->transform()->SetRotation(Quaternion::Euler(40, -20, 0));

    // Shared by the enemy columns and the drop slots, so each room's card sits under its enemy.
    // Columns 500 wide at steps of 560 leave gaps of 60. The array needs an entry for each of the
    // kRooms rooms.
    const float columnX[] = {-560, 0, 560};
    for (int i = 0; i < CombatPlanningScreen::kRooms; ++i) {
        Image* column = Panel("Room" + std::to_string(i), rt, At({0.5f, 0.5f}, {columnX[i], 170}, {500, 420}),
                              Color(0.05f, 0.07f, 0.1f, 0.22f));
        column->raycastTarget = false;
        auto* demon = column->gameObject()->AddComponent<CombatPlanningDemonSlot>();
        Label("Room", column->transform(), At({0.5f, 1}, {0, -26}, {460, 34}),
              "ROOM " + std::to_string(i + 1), 22, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform* info = Rect("Info", column->transform(), Fill());
        // The whole column is the panel, not just the Info rect, so Hide also removes the frame
        // and the room number.
        demon->infoPanel = column->gameObject();
        demon->enemyName = Label("Enemy", info, At({0.5f, 1}, {0, -66}, {460, 44}), "", 32, Palette::Text,
                                 TextAnchor::MiddleCenter, FontStyle::Bold);
        demon->power = Label("Power", info, At({0, 0}, {110, 70}, {200, 80}), "", 30, Palette::Dim,
                             TextAnchor::MiddleCenter);
        demon->range = Label("Range", info, At({1, 0}, {-110, 70}, {200, 80}), "", 30, Palette::Dim,
                             TextAnchor::MiddleCenter);
        demon->rangeIcon = Icon(info, At({1, 0}, {-110, 140}, {44, 44}), nullptr);
        Label("Weak", info, At({0.5f, 0}, {0, 150}, {200, 30}), "WEAK TO", 20, Palette::Dim,
              TextAnchor::MiddleCenter);
        demon->damageType = Icon(info, At({0.5f, 0}, {0, 100}, {56, 56}), nullptr);
        column->gameObject()->SetActive(false);
        // Model anchors in the stage, spread in front of the column.
        for (int a = 0; a < 3; ++a) {
            GameObject* anchor = GameObject::Create("Anchor", stage->transform());
            // Columns are 3.2 apart and models 0.8 apart. For the first room the x values are
            // -4.0, -3.2 and -2.4, and the middle model has z 1 instead of 0, a step further from
            // the camera at -9.
            anchor->transform()->SetLocalPosition(
                Vector3(float(i - 1) * 3.2f + float(a - 1) * 0.8f, 0, float(a % 2)));
            demon->anchors.emplace_back(anchor->transform());
        }
        for (int a = 0; a < 2; ++a) {
            GameObject* anchor = GameObject::Create("DogAnchor", stage->transform());
            // Two places, 0.5 to either side of the column's centre: the third room gets x 2.7 and
            // 3.7.
            anchor->transform()->SetLocalPosition(
                Vector3(float(i - 1) * 3.2f + float(a) * 1.0f - 0.5f, 0, 2.5f));
            demon->dogAnchors.emplace_back(anchor->transform());
        }
        // Added in room order, since InitEnemies pairs column i with roomSpecies i.
        screen->enemySlots.emplace_back(demon);
    }

    // Rooms hold the cards; the cards are siblings drawn over them so a drag can carry one anywhere.
    RectTransform* rooms = Rect("RoomSlots", rt, Fill());
    RectTransform* cards = Rect("WeaponCards", rt, Fill());
    for (int i = 0; i < CombatPlanningScreen::kRooms; ++i) {
        // The card is 20 smaller than its drop slot both ways and shares its centre, which leaves
        // a rim of 10 where the slot's colour shows.
        const Place place = At({0.5f, 0.5f}, {columnX[i], -245}, {380, 300});
        Image* frame = Panel("DropSlot" + std::to_string(i), rooms,
                             At({0.5f, 0.5f}, {columnX[i], -245}, {400, 320}), Color(1, 1, 1, 1), false);
        auto* drop = frame->gameObject()->AddComponent<DropSlot>();
        drop->containerImage = frame;
        drop->normalColor = Color(0.2f, 0.55f, 0.65f, 0.35f);
        drop->highlightColor = Color(1, 0.922f, 0.016f, 0.8f);
        // The panel was created white, so the resting colour has to be applied once by hand.
        frame->color = drop->normalColor;
        screen->roomSlots[size_t(i)] = drop;
        CombatPlanningWeaponSlot* card = BuildCombatPlanningWeaponSlot(cards, "WeaponCard" + std::to_string(i), place);
        auto* panel = card->gameObject()->AddComponent<DraggablePanel>();
        // Card i starts out in room i. After that, the room's drop slot is what
        // WeaponSlotFromRoomIndex asks.
        panel->parentSlot = drop;
        screen->slot[size_t(i)] = card;
    }

    Image* lines = Panel("Rating", rt, At({0.5f, 0}, {-200, 70}, {1100, 100}), Palette::Panel);
    lines->raycastTarget = false;
    screen->bonusDamage = Label("SetLine", lines->transform(), At({0.5f, 1}, {0, -28}, {1060, 40}), "", 26,
                                Palette::Dim, TextAnchor::MiddleCenter);
    screen->powerEstimate = Label("Estimate", lines->transform(), At({0.5f, 0}, {0, 28}, {1060, 40}), "", 28,
                                  Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts start =
        MakeButton("Start", rt, At({1, 0}, {-220, 70}, {360, 96}), "START", Palette::CallToAction, 38);
    start.button->onClick.Add(screen, &CombatPlanningScreen::StartBattle);
    // The cast is unchecked and relies on MakeButton creating a ZVButton.
    screen->StartButton = static_cast<ZVButton*>(start.button);
    screen->weaponPicker = BuildWeaponPicker(rt);
    // The wheel of planning cards: part of the screen, opened by nothing in the game.
    {
        GameObject* wheelRoot = nullptr;
        Image* wheelPanel = Modal("WeaponScrollPicker", rt, {520, 820}, wheelRoot);
        auto* wheelPicker = wheelRoot->AddComponent<WeaponScrollPicker>();
        wheelPicker->weaponTypeLabel =
            Label("Title", wheelPanel->transform(), At({0.5f, 1}, {0, -40}, {480, 50}), "", 32,
                  Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform* view =
            Rect("Wheel", wheelPanel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-40, -120}});
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = ListContent<VerticalLayoutGroup>(
            scroll, view, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 0}}, 12, TextAnchor::UpperCenter);
        wheelPicker->picker = view->gameObject()->AddComponent<ScrollWheel>();
        // Captures nothing, so the picker can keep it and call it after this builder has returned.
        const auto slotFactory = [](Transform* at) {
            BuildScope slotScope;
            return BuildCombatPlanningWeaponSlot(at, "WheelSlot", At({0.5f, 1}, {0, 0}, {380, 300}));
        };
        // The template comes from the same factory as later cards, so both have the same layout.
        // It is switched off at once to keep it from showing as an entry of the wheel.
        CombatPlanningWeaponSlot* slotTemplate = slotFactory(content);
        slotTemplate->gameObject()->SetActive(false);
        wheelPicker->slotTemplate = slotTemplate;
        wheelPicker->slotFactory = slotFactory;
        wheelRoot->SetActive(false);
        screen->weaponScrollPicker = wheelPicker;
    }
    ui.combatPlanningScreen = screen;
    // Switched off last, after all parts are attached and the UI has its pointer; ShowThisScreen
    // is the way in from Show.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
