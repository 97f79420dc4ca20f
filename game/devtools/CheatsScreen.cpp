/*
 * Builds and runs an in-game developer panel that changes the player's profile, the render tier
 * and a few display switches. BuildCheatsScreen lays out the widgets, wires each button to a
 * member function of the screen and leaves the screen inactive beside a separate activator, which
 * polls for the opening gesture. Showing the screen relies on Init to look up its targets and
 * bring the labels and toggles in line with the current state. Handlers that change the inventory
 * work on the shared GameState::profile, while those that flip a switch rewrite the status labels
 * afterwards.
 */
#include "game/devtools/CheatsScreen.h"

#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/render/MusicPlayer.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

using namespace UIKit;

// ---- activator ----

void CheatsActivator::Start() {
    // The permission is read once, here, and Update() relies on the stored result, so a permission
    // granted later has no effect on this activator.
    m_cheatsEnabled = GameState::developerPermissionsOnDevice["allowCheatScreen"].AsBool();
    if (m_cheatsEnabled) return;
    // The identifier stays off the clipboard here: only the screen's own button copies it.
    Debug::Log(kDisabledLog);
    // The static references are cleared along with the objects, because other code here tests
    // UI::Cheats and UI::Console before using them.
    if (UI::Cheats) Object::Destroy(UI::Cheats->gameObject());
    UI::Cheats = nullptr;
    if (UI::Console) Object::Destroy(UI::Console->gameObject());
    UI::Console = nullptr;
    Object::Destroy(gameObject());
}

void CheatsActivator::Update() {
    // m_activated stays set while the screen is open, so holding the gesture for many frames calls
    // Show() once. CheatsScreen::Dispose() resets it through the activator's own Dispose(), which
    // arms the gesture again.
    if (m_activated || !m_cheatsEnabled || !UI::Cheats) return;
    const bool keys = Input::GetKey(KeyCode::Z) && Input::GetKey(KeyCode::X);
    // Either input is enough: both keys held together, or at least five fingers down.
    if (!keys && Input::touchCount() <= 4) return;
    m_activated = true;
    UI::Cheats->Show();
}

// ---- screen ----

void CheatsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void CheatsScreen::Init() {
    // The references are looked up only while they are empty, so one that is already set is kept
    // on later openings.
    if (!musicPlayer) musicPlayer = Object::FindObjectOfType<MusicPlayer>(true);
    // The world map's activity buttons.
    // The map is built the first time it is asked for: ask, do not search the scene.
    if (auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get())) {
        if (!vivadovi) vivadovi = map->vivadovi.get();
        if (!challenges) challenges = map->challenges.get();
    }
    if (UIDLabel) UIDLabel->text = SystemInfo::deviceUniqueIdentifier();
    // One of the two map buttons is enough to enable this control, since UnlockGameModes() checks
    // each of them separately.
    if (unlockGameModesButton) unlockGameModesButton->SetInteractable(vivadovi || challenges);
    if (showConsoleButton) showConsoleButton->SetInteractable(UI::Console.get() != nullptr);
    if (openLootboxButton) openLootboxButton->SetInteractable(UI::OpenLootbox.get() != nullptr);
    // The switches can change while the screen is closed, so labels and tier toggles are read
    // afresh from the live state instead of being remembered.
    SetToggleStates();
    InitTierToggle();
    UpdateTierLabel();
}

void CheatsScreen::Dispose() {
    if (cheatsActivator) cheatsActivator->Dispose();
}

// Adds one kind of item and saves the profile at once. Handlers that add several kinds go to the
// inventory directly, so that they can save once at the end.
void CheatsScreen::Grant(ItemType type, int amount) {
    GameState::profile->inventory->Add(type, amount);
    GameState::SaveProfile();
}

void CheatsScreen::RefillEnergy() {
    auto& inventory = *GameState::profile->inventory;
    const int cap = GameState::profile->maxEnergy();
    inventory.Add(ItemType::redEnergy, cap);
    inventory.Add(ItemType::yellowEnergy, cap);
}

void CheatsScreen::AddCredits() {
    Grant(ItemType::credits, 100000);
}
void CheatsScreen::AddWeaponXP() {
    Grant(ItemType::weaponXP, 100);
}
void CheatsScreen::AddCrystals() {
    Grant(ItemType::crystals, 1000);
}
void CheatsScreen::AddVivadoviOrbs() {
    Grant(ItemType::vivadoviOrbs, 5000);
}
void CheatsScreen::AddScrap() {
    Grant(ItemType::weaponScrap, 5000);
}
void CheatsScreen::AddMetal() {
    Grant(ItemType::metal, 100);
}
// Grants the amount nextLevelXP() reports at the moment of the press, so repeated presses follow
// the profile's current level.
void CheatsScreen::LevelUp() {
    Grant(ItemType::xp, GameState::profile->nextLevelXP());
}

void CheatsScreen::RemoveAllItems() {
    auto& inventory = *GameState::profile->inventory;
    // Walks the table of ItemType names, so an item type absent from that table would stay in the
    // inventory. Types with nothing held are skipped, and the others are removed by their full
    // amount.
    for (const auto& member : EnumNames<ItemType>::members)
        if (const int held = inventory.AmountOf(member.value); held > 0) inventory.Remove(member.value, held);
    GameState::SaveProfile();
}

void CheatsScreen::AddAllWeapons() {
    // One weapon is requested for every prototype in the database, whether or not the player
    // already owns that model.
    for (const auto& proto : WeaponManager::weaponDB) WeaponManager::AddWeapon(proto->shardType);
    GameState::SaveProfile();
}

void CheatsScreen::UnlockGameModes() {
    // The map buttons keep their own level requirement besides the activity's lock, so both have
    // to be lifted.
    if (vivadovi) vivadovi->levelUnlocked = 0;
    if (challenges) challenges->levelUnlocked = 0;
    // Both buttons take their lock from their activities: the activities themselves are opened,
    // or the map would still answer QUARANTINE.
    if (const auto& hub = GameState::Activities) {
        if (hub->vivadovi) hub->vivadovi->Unlock();
        if (hub->challenges) hub->challenges->Unlock();
    }
    // The redraw comes last, so that the buttons are drawn from the lowered requirement and the
    // opened activities. Either pointer may be null when the map lacks that button.
    for (MapButton* button : {vivadovi.get(), challenges.get()})
        if (button) button->UpdateVisuals();
}

void CheatsScreen::UnlockAllWeapons() {
    auto& inventory = *GameState::profile->inventory;
    // Only what a locked weapon lacks is granted. A price names its model's shards by the model's
    // own item, and adding that item creates another weapon of the model, so such a price is
    // waived rather than paid.
    const std::vector<std::shared_ptr<Weapon>> owned = WeaponManager::ALL;
    // The loop runs over a copy of the list, so a weapon created along the way neither disturbs
    // the iteration nor gets visited itself.
    for (const auto& weapon : owned) {
        if (!weapon || weapon->unlocked()) continue;
        // A price is payable when no entry asks for a positive amount of a weapon item. An empty
        // price therefore counts as payable and goes straight to Unlock() with nothing granted.
        const bool payable = std::none_of(weapon->unlockCost.begin(), weapon->unlockCost.end(), [](const Item& i) {
            return Item::IsWeapon(i.itemType) && i.amount > 0;
        });
        if (!payable) {
            weapon->debug_force_unlock();
            continue;
        }
        // Tops up to the price instead of adding all of it: with a cost of 50 and 20 held, 30 are
        // added. When enough is held already, the difference is zero or negative and nothing is
        // added.
        for (const Item& item : weapon->unlockCost)
            if (const int missing = item.amount - inventory.AmountOf(item.itemType); missing > 0)
                inventory.Add(item.itemType, missing);
        // The normal unlock runs after the top-up, because it is the path that expects the price
        // to be in the inventory.
        weapon->Unlock();
    }
    GameState::SaveProfile();
}

void CheatsScreen::AddMods() {
    // Both the mod factory and the profile's mod inventory must exist. If either is missing no
    // mods are generated, though the profile is still saved.
    if (GameState::Mods && GameState::profile->modInventory)
        for (int i = 0; i < 5; ++i) GameState::profile->modInventory->Add(GameState::Mods->GenerateMod());
    GameState::SaveProfile();
}

void CheatsScreen::AddLootboxes() {
    // These are the shards themselves, not finished crates; AddLootbox() is the handler that fills
    // a crate slot.
    auto& inventory = *GameState::profile->inventory;
    inventory.Add(ItemType::rareShards, 60);
    inventory.Add(ItemType::eliteShards, 60);
    inventory.Add(ItemType::armyShards, 1);
    GameState::SaveProfile();
}

void CheatsScreen::DebugLogInventoryContent() {
    const auto& inventory = *GameState::profile->inventory;
    for (const auto& member : EnumNames<ItemType>::members)
        Debug::Log(std::string(member.name) + " " + std::to_string(inventory.AmountOf(member.value)));
}

void CheatsScreen::ToggleDemoMode() {
    if (GameState::ME) GameState::ME->ToggleDemoMode();
    // The label is rewritten from GameState::IsDemoMode and not simply flipped, so it stays
    // correct even if there was no GameState instance to toggle.
    SetToggleStates();
}

void CheatsScreen::ToggleShowDebugInfo() {
    GameState::showDebugInfo = !GameState::showDebugInfo;
    SetToggleStates();
}

void CheatsScreen::ToggleFPS() {
    if (fps) fps->SetEnabled(!fps->enabled());
    SetToggleStates();
}

void CheatsScreen::ToggleOST() {
    if (musicPlayer) musicPlayer->showTrackName = !musicPlayer->showTrackName;
    SetToggleStates();
}

void CheatsScreen::ClearPlayerPrefs() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // The label must tell the truth; saving stays as it is, so a demo run still writes nothing.
    GameState::IsDemoMode = false;
    if (demoModeStatus) demoModeStatus->text = "OFF";
}

void CheatsScreen::ShowConsole() {
    if (UI::Console) UI::Console->Show();
}

void CheatsScreen::DeleteSaveFiles() {
    if (GameState::ME) GameState::ME->ClearSaves();
}

void CheatsScreen::CopyUIDToClipboard() {
    Clipboard::Set(SystemInfo::deviceUniqueIdentifier());
}

void CheatsScreen::OpenLootbox() {
    if (!UI::OpenLootbox) return;
    ItemsCollection choices;
    // Each of the three weapon types goes in with kOpenLootboxShards, so the player is offered
    // three choices of 5 shards. The collection is local and nothing is granted here; the crate
    // screen receives the choices.
    for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01})
        choices.Add(type, kOpenLootboxShards);
    UI::OpenLootbox->Show(choices);
}

void CheatsScreen::AddLootbox() {
    auto& slots = *GameState::profile->lootboxes;
    // A crate is drawn from the cycle only once a free slot is confirmed, so a press with full
    // slots does not request one from the manager.
    if (slots.lootboxSlotAvailable() && GameState::LootboxManager)
        slots.AddLootboxToSlot(GameState::LootboxManager->GetCycleLootbox());
    GameState::SaveProfile();
}

void CheatsScreen::IncreaseResolution() {
    if (auto* tiers = RenderPipeline::renderTier()) tiers->IncreaseResolution();
    UpdateTierLabel();
}

void CheatsScreen::DecreaseResolution() {
    if (auto* tiers = RenderPipeline::renderTier()) tiers->DecreaseResolution();
    UpdateTierLabel();
}

void CheatsScreen::SetTier(int tier, bool on) {
    // When the selection moves within the group, the toggle being left reports false as well. Only
    // the one switched on may choose a tier.
    if (!on) return;
    // The index is cast straight to RenderTier, so the order of the toggles and of their captions
    // has to match the order of that enum.
    if (auto* tiers = RenderPipeline::renderTier()) tiers->SetTier(RenderTier(tier));
    UpdateTierLabel();
}

void CheatsScreen::ToggleFilter() {
    auto* tiers = RenderPipeline::renderTier();
    if (!tiers) return;
    // Any mode other than Bilinear turns into Bilinear, so the first press from a third mode does
    // not lead to Point.
    tiers->filterMode = tiers->filterMode == FilterMode::Bilinear ? FilterMode::Point : FilterMode::Bilinear;
}

void CheatsScreen::SetToggleStates() {
    // A status label that was not built is skipped, and a missing fps or musicPlayer reads as OFF.
    auto label = [](const Ref<Text>& text, bool on) {
        if (text) text->text = on ? "ON" : "OFF";
    };
    label(demoModeStatus, GameState::IsDemoMode);
    label(debugInfoModeStatus, GameState::showDebugInfo);
    label(fpsStatus, fps && fps->enabled());
    label(ostStatus, musicPlayer && musicPlayer->showTrackName);
}

// Makes the toggles mirror the active tier without changing it. The group must allow an empty
// selection while all toggles are cleared, and gets its one-always-on rule back at the end.
// Clearing does raise onValueChanged, but SetTier() ignores false.
void CheatsScreen::InitTierToggle() {
    ToggleGroup* group = tierToggles[0] ? tierToggles[0]->group() : nullptr;
    if (group) group->allowSwitchOff = true;
    for (auto& toggle : tierToggles)
        if (toggle) toggle->SetIsOn(false);
    const auto* tiers = RenderPipeline::renderTier();
    const int tier = tiers ? int(tiers->renderTier) : -1;
    // Selecting without notification matters here: a normal SetIsOn(true) would call SetTier() and
    // apply the tier again each time the screen opens. A tier outside 0 to 7, including the -1
    // used when there is no tier manager, leaves every toggle off.
    if (tier >= 0 && tier < kTierCount && tierToggles[tier]) tierToggles[tier]->SetIsOnWithoutNotify(true);
    if (group) group->allowSwitchOff = false;
}

std::string CheatsScreen::TierLabel(float resolutionScale) {
    char buffer[32];
    // One decimal is kept, so a scale of 0.75 reads "Tier 0.8". The number is the resolution
    // scale, not the index of the tier.
    std::snprintf(buffer, sizeof buffer, "Tier %.1f", resolutionScale);
    return buffer;
}

void CheatsScreen::UpdateTierLabel() {
    const auto* tiers = RenderPipeline::renderTier();
    // Without a tier manager the label falls back to a scale of 1.0.
    if (resolution) resolution->text = TierLabel(tiers ? tiers->GetResolutionScale() : 1.0f);
}

// ---- layout ----

namespace {

constexpr float kColumnWidth = 330, kRowHeight = 74, kGap = 14;

// A column of buttons from the top of the panel, left to right.
// As many columns as the panel's width holds: four on 16:9, three on a narrower screen.
struct ButtonGrid {
    Transform* parent;

    explicit ButtonGrid(Transform* at) : parent(at) {
        // The panel's own body fills it behind the buttons; it is no cell of the grid.
        if (Transform* body = parent->Find("Body"))
            body->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = Vector2(kColumnWidth, kRowHeight);
        grid->spacing = Vector2(kGap, kGap);
        grid->constraint = GridLayoutGroup::Constraint::Flexible;
        grid->childAlignment = TextAnchor::UpperCenter;
        // The top padding puts the centre of the first row 70 units below the panel's edge: 70
        // minus half of 74 gives 33.
        grid->padding.top = int(70 - kRowHeight / 2);
    }
    Button* Add(const std::string& text, const Color& color = Palette::Button) {
        // The anchor and zero offset are only a starting place, since the grid layout on the
        // parent arranges its children. The size matches the grid's cellSize.
        ButtonParts b = MakeButton(text, parent, At({0.5f, 1}, {0, 0}, {kColumnWidth, kRowHeight}), text, color, 24);
        Fit(b.label, 16, false);
        return b.button;
    }
};

// Creates a caption and, beside it, the state label that is returned. "OFF" is a placeholder until
// SetToggleStates() writes the real state.
Text* StatusRow(Transform* parent, float y, const std::string& caption) {
    Label(caption, parent, At({0, 1}, {150, y}, {260, 44}), caption, 24, Palette::Dim);
    return Label(caption + "Status", parent, At({0, 1}, {330, y}, {90, 44}), "OFF", 26, Palette::Accent,
                 TextAnchor::MiddleCenter, FontStyle::Bold);
}

} // namespace

CheatsScreen* BuildCheatsScreen(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("CheatsScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    Panel("Backdrop", rt, Fill(), Color(0.02f, 0.03f, 0.04f, 0.96f), false);
    auto* screen = go->AddComponent<CheatsScreen>();
    screen->doNotRestore = true;

    Label("Title", rt, At({0, 1}, {290, -50}, {520, 60}), "DEVELOPER CHEATS", 40, Palette::Amber,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->UIDLabel = Label("UID", rt, At({0.5f, 1}, {120, -50}, {760, 40}), "", 22, Palette::Dim,
                             TextAnchor::MiddleCenter);
    screen->backButton = MakeButton("Back", rt, At({1, 1}, {-120, -50}, {180, 70}), "BACK").button;
    screen->backButton->onClick.Add([screen] { screen->Back(); });

    // Left column: the switches and their states.
    Image* side =
        Panel("Switches", rt, Place{{0, 0}, {0, 1}, {0, 0.5f}, {30, -50}, {420, -140}}, Palette::Panel);
    Transform* sideT = side->transform();
    screen->demoModeStatus = StatusRow(sideT, -40, "Demo mode");
    screen->debugInfoModeStatus = StatusRow(sideT, -90, "Debug info");
    screen->fpsStatus = StatusRow(sideT, -140, "Frame time");
    screen->ostStatus = StatusRow(sideT, -190, "Track name");
    struct Switch {
        const char* text;
        void (CheatsScreen::*handler)();
    };
    const Switch switches[] = {
        {"DEMO MODE", &CheatsScreen::ToggleDemoMode},    {"DEBUG INFO", &CheatsScreen::ToggleShowDebugInfo},
        {"FRAME TIME", &CheatsScreen::ToggleFPS},        {"TRACK NAME", &CheatsScreen::ToggleOST},
        {"TEXTURE FILTER", &CheatsScreen::ToggleFilter}, {"- RES", &CheatsScreen::DecreaseResolution},
        {"+ RES", &CheatsScreen::IncreaseResolution},
    };
    for (int i = 0; i < int(std::size(switches)); ++i) {
        // Two columns, filled row by row; the integer division keeps a pair on the same height.
        // Index 3 lands at x 310 and y -316.
        const float x = i % 2 == 0 ? 110 : 310, y = -250 - (i / 2) * 66;
        ButtonParts parts = MakeButton(switches[i].text, sideT, At({0, 1}, {x, y}, {190, 56}), switches[i].text,
                                       Palette::Button, 20);
        Fit(parts.label, 14, false);
        Button* b = parts.button;
        // The handler is copied into the lambda, because the local array is gone by the time the
        // button is pressed.
        b->onClick.Add([screen, h = switches[i].handler] { (screen->*h)(); });
    }
    // The seven switches leave the right half of their fourth row free, at y -250 - 3 * 66 = -448,
    // and the resolution label takes that place.
    screen->resolution = Label("Resolution", sideT, At({0, 1}, {310, -448}, {190, 56}), "Tier 1.0", 24,
                               Palette::Accent, TextAnchor::MiddleCenter);

    // Tier toggles, one group.
    static const char* kTiers[CheatsScreen::kTierCount] = {"LOWEST",    "LOW",  "BELOW MED", "MEDIUM",
                                                           "ABOVE MED", "HIGH", "ULTRA",     "NIGHTMARE"};
    auto* group = side->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < CheatsScreen::kTierCount; ++i) {
        // The same two-column scheme as above with a step of 60, so the last toggle, index 7, sits
        // at x 310 and y -710.
        const float x = i % 2 == 0 ? 110 : 310, y = -530 - (i / 2) * 60;
        Image* plate =
            Panel(std::string("Tier") + kTiers[i], sideT, At({0, 1}, {x, y}, {190, 50}), Palette::Button);
        Image* check = Panel("Check", plate->transform(), Fill(4), Color(0.30f, 0.85f, 0.95f, 0.45f), false);
        Label("Label", plate->transform(), Fill(), kTiers[i], 20, Palette::Text, TextAnchor::MiddleCenter);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        toggle->graphic = check;
        toggle->SetGroup(group);
        // The index is captured by value, so each toggle keeps its own tier after the loop has
        // moved on.
        toggle->onValueChanged.Add([screen, i](bool on) { screen->SetTier(i, on); });
        screen->tierToggles[i] = toggle;
    }

    // The grants, in the order of the handlers.
    Image* grants =
        Panel("Grants", rt, Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {225, -50}, {-510, -140}}, Palette::Panel);
    ButtonGrid grid(grants->transform());
    struct Cheat {
        const char* text;
        void (CheatsScreen::*handler)();
        bool live;
    };
    // Each row ties a caption to its handler, and the order of rows is the order of cells in the
    // grid. A row whose live flag is false still gets a button, but one that cannot be pressed.
    const Cheat table[] = {
        {"REFILL ENERGY", &CheatsScreen::RefillEnergy, true},
        {"+100000 CREDITS", &CheatsScreen::AddCredits, true},
        {"+100 WEAPON XP", &CheatsScreen::AddWeaponXP, true},
        {"REMOVE ALL ITEMS", &CheatsScreen::RemoveAllItems, true},
        {"+1000 CRYSTALS", &CheatsScreen::AddCrystals, true},
        {"+5000 ORBS", &CheatsScreen::AddVivadoviOrbs, true},
        {"+5000 SCRAP", &CheatsScreen::AddScrap, true},
        {"ALL WEAPONS", &CheatsScreen::AddAllWeapons, true},
        {"UNLOCK GAME MODES", &CheatsScreen::UnlockGameModes, true},
        {"UNLOCK ALL LEVELS", &CheatsScreen::UnlockAllLevels, false},
        {"UNLOCK ALL WEAPONS", &CheatsScreen::UnlockAllWeapons, true},
        {"LEVEL UP", &CheatsScreen::LevelUp, true},
        {"SWITCH DEBUG INFO", &CheatsScreen::SwitchDebugInfo, false},
        {"+5 MODS", &CheatsScreen::AddMods, true},
        {"+100 METAL", &CheatsScreen::AddMetal, true},
        {"+CRATE SHARDS", &CheatsScreen::AddLootboxes, true},
        {"RESET EVERYTHING", &CheatsScreen::ResetEverything, false},
        {"LOG INVENTORY", &CheatsScreen::DebugLogInventoryContent, true},
        {"CLEAR PREFERENCES", &CheatsScreen::ClearPlayerPrefs, true},
        {"CONSOLE", &CheatsScreen::ShowConsole, true},
        {"DELETE SAVE FILES", &CheatsScreen::DeleteSaveFiles, true},
        {"COPY DEVICE ID", &CheatsScreen::CopyUIDToClipboard, true},
        {"OPEN CRATE", &CheatsScreen::OpenLootbox, true},
        {"ADD CRATE", &CheatsScreen::AddLootbox, true},
        {"SANDBOX BATTLE", &CheatsScreen::StartSandboxBattle, false},
    };
    for (const auto& g : table) {
        Button* b = grid.Add(g.text);
        b->onClick.Add([screen, h = g.handler] { (screen->*h)(); });
        b->SetInteractable(g.live);
        // These three buttons are recognised by their handler and not by caption, so renaming a
        // caption does not break the link. Init() needs them to set their interactable state again
        // from the targets it finds, which overrides the live flag.
        if (g.handler == &CheatsScreen::UnlockGameModes) screen->unlockGameModesButton = b;
        if (g.handler == &CheatsScreen::ShowConsole) screen->showConsoleButton = b;
        if (g.handler == &CheatsScreen::OpenLootbox) screen->openLootboxButton = b;
    }

    // The frame-time display lives beside the screen, off until switched on here.
    GameObject* fpsGo = GameObject::Create("FPSDisplay", screens->parent());
    screen->fps = fpsGo->AddComponent<FPSDisplay>();
    screen->fps->SetEnabled(false);

    BuildLogViewerConsole(screens->parent(), ui);

    // The activator sits outside the screen's own object, which is deactivated below, because it
    // has to keep polling for the gesture while the screen is hidden.
    GameObject* activatorGo = GameObject::Create("CheatsActivator", screens->parent());
    screen->cheatsActivator = activatorGo->AddComponent<CheatsActivator>();

    ui.cheatsScreen = screen;
    // Deactivation comes after all the wiring, so the screen is returned complete but hidden,
    // until Show() is called.
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
