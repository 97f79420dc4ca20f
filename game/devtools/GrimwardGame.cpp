#include "game/devtools/GrimwardGame.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/PrototypeArt.h"
#include "game/devtools/GrimwardButton.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void GrimwardGame::Awake() {
    // The latest instance to wake becomes the shared one.
    ME = this;
}

void GrimwardGame::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so destroying an older instance
    // does not cut off a newer one.
    if (ME == this) ME = nullptr;
}

void GrimwardGame::Start() {
    UpdateVisuals();
}

void GrimwardGame::UpdateVisuals() {
    auto counter = [](Text* label, const char* name, int value) {
        // The name keeps the label's own colour and only the number is white, through a rich text
        // tag inside the string.
        if (label) label->text = std::string(name) + " <color=white>" + std::to_string(value) + "</color>";
    };
    counter(energyLabel.get(), "ENERGY", energy);
    counter(creditsLabel.get(), "CREDITS", credits());
    counter(crystalsLabel.get(), "CRYSTALS", crystals);
    for (auto& card : weaponCards)
        if (card) card->UpdateVisuals();
}

void GrimwardGame::StartLevel(int id) {
    // With no energy the call changes nothing but the purchase screen's visibility: the menu stays
    // open and currentLevelId keeps its value. Nothing is returned, so a caller that must know
    // whether the level started has to check the energy beforehand.
    if (energy == 0) {
        if (BuyEnergyScreen) BuyEnergyScreen->SetActive(true);
        return;
    }
    --energy; // the label catches up at the next menu or purchase
    HideAllWeapons();
    currentLevelId = id;
    if (menu) menu->SetActive(false);
}

void GrimwardGame::LevelCompleted(int creditsCollected) {
    if (MissionCompletedScreen) MissionCompletedScreen->SetActive(true);
    // The credits are added at once, but the counter in the bar shows them only after GoToMenu
    // refreshes it.
    m_credits += creditsCollected;
    if (creditsCollectedLabel)
        creditsCollectedLabel->text = "CREDITS COLLECTED: " + std::to_string(creditsCollected);
}

void GrimwardGame::LevelFailed() {
    // A failed level gives nothing back: the energy spent in StartLevel stays spent.
    if (MissionFailedScreen) MissionFailedScreen->SetActive(true);
}

void GrimwardGame::GoToMenu(bool win) {
    if (menu) menu->SetActive(true);
    const size_t next = size_t(currentLevelId) + 1;
    // Winning level index 0 enables button 1; winning the last of five gives next = 5, which the
    // size check rejects. The test for a negative id is needed because -1 plus one would wrap to 0
    // and pass the size check. Buttons are only ever enabled here, so replaying an early level
    // locks nothing.
    if (win && currentLevelId >= 0 && next < buttons.size() && buttons[next])
        buttons[next]->SetInteractable(true);
    UpdateVisuals();
}

void GrimwardGame::BuyEnergy() {
    // Too few crystals leaves both counters alone, so crystals cannot drop below zero through a
    // purchase.
    if (crystals < kEnergyPrice) return;
    crystals -= kEnergyPrice;
    energy += kEnergyRefill;
    UpdateVisuals();
}

void GrimwardGame::EquipWeapon(int slotId, int weaponId) {
    // Rejects an unknown weapon before the slot is touched, so a bad id keeps the weapon already
    // equipped.
    if (weaponId < 0 || size_t(weaponId) >= weapons.size()) return;
    EquipWeapon(slotId, weapons[size_t(weaponId)].get());
}

void GrimwardGame::EquipWeapon(int slotId, RangedWeapon* weapon) {
    if (slotId < 0) return;
    // The list grows on demand: equipping slot 2 in an empty list makes three entries, with slots
    // 0 and 1 left empty. A null weapon is accepted and empties the slot.
    if (size_t(slotId) >= equippedWeapons.size()) equippedWeapons.resize(size_t(slotId) + 1);
    equippedWeapons[size_t(slotId)] = weapon;
}

void GrimwardGame::UpgradeWeapon(int) {
    UpdateVisuals();
}

void GrimwardGame::UpgradeWeapon(RangedWeapon*) {
    UpdateVisuals();
}

void GrimwardGame::HideAllWeapons() {
    // Switches off the weapon objects themselves; what is equipped is held separately and does not
    // change.
    for (auto& w : weapons)
        if (w) w->gameObject()->SetActive(false);
}

// ---- weapon card and upgrade window ----

void WeaponCardProto::Start() {
    Toggle* toggle = GetComponent<Toggle>();
    // The listener is added here and not by the scene builder, so toggle changes made before Start
    // do not reach OnTap.
    if (toggle) toggle->onValueChanged.Add([this](bool on) { OnTap(on); });
    // The weapon is looked up once by index and kept, so the game's weapon list must be filled
    // before the card starts. With no game or an index out of range the card has no weapon.
    if (GrimwardGame::ME && weaponId >= 0 && size_t(weaponId) < GrimwardGame::ME->weapons.size())
        m_weapon = GrimwardGame::ME->weapons[size_t(weaponId)].get();
    // A card that is already on at the start counts as selected, so its very first tap opens the
    // upgrade window.
    m_selected = toggle && toggle->isOn();
}

void WeaponCardProto::OnTap(bool state) {
    if (!state) {
        m_selected = false;
        return;
    }
    // A repeated "on" means the selected card was tapped again. Tapping another card sends this
    // one "off" first or afterwards, which clears the flag, so coming back to it equips the weapon
    // without opening the window. The test must precede the assignment below, or the first tap
    // would open it too.
    if (m_selected) ShowUpgradeWindow();
    if (GrimwardGame::ME) GrimwardGame::ME->EquipWeapon(slotID, m_weapon.get());
    m_selected = true;
}

void WeaponCardProto::ShowUpgradeWindow() {
    if (UpgradeWindow) UpgradeWindow->Init(m_weapon.get(), image ? image->sprite : nullptr);
}

void WeaponUpgradeWindow::Init(RangedWeapon* weapon, const std::shared_ptr<Sprite>& sprite) {
    m_weapon = weapon;
    if (image) {
        image->sprite = sprite;
        // The size is reset to the sprite's own before it is doubled. Without the reset each
        // opening would double the previous result; with it a 200 by 100 sprite shows at 400 by
        // 200 every time.
        image->SetNativeSize();
        auto* rt = image->GetComponent<RectTransform>();
        rt->SetSizeDelta(rt->sizeDelta() * 2.0f);
    }
    // Shown last, once the weapon and the picture are in place.
    gameObject()->SetActive(true);
}

void WeaponUpgradeWindow::Upgrade() {
    if (GrimwardGame::ME) GrimwardGame::ME->UpgradeWeapon(m_weapon.get());
}

void GrimwardTutorial::LoadGame() {
    SceneManager::LoadScene("scene");
}

// ---- the scene ----

namespace {

using namespace UIKit;

GrimwardButton* SkinnedButton(Transform* parent, const std::string& name, const Place& p,
                              const std::string& text, Button*& button) {
    RectTransform* rt = Rect(name, parent, p);
    auto* skin = rt->gameObject()->AddComponent<GrimwardButton>();
    skin->glow = Panel("Glow", rt, Fill(-8), Color(1, 0.55f, 0.15f, 0.35f), false);
    skin->activeButton = Panel("Active", rt, Fill(), Color(1, 0.72f, 0.25f, 1), false);
    skin->simpleButton = Panel("Simple", rt, Fill(), Color(1, 1, 1, 1), false);
    skin->buttonLabel =
        Label("Label", rt, Fill(), text, 30, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    // A fully transparent image on the root serves as the button's target graphic, so the button's
    // own state tinting does not mix with the face colours that the skin sets.
    auto* hit = rt->gameObject()->AddComponent<Image>();
    hit->color = Color(0, 0, 0, 0);
    button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = hit;
    return skin;
}

// A full-screen panel with a title, a line and one or two buttons; hidden.
GameObject* ResultPanel(Transform* canvas, const std::string& name, const std::string& title, Text** line) {
    GameObject* root = nullptr;
    // Modal hands back the inner panel and sets root to the object that holds it. Content goes on
    // the panel, while root is what gets shown and hidden.
    Image* panel = Modal(name, canvas, {900, 520}, root);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -80}, {820, 70}), title, 50, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* t = Label("Line", panel->transform(), At({0.5f, 0.5f}, {0, 10}, {820, 60}), "", 32, Palette::Text,
                    TextAnchor::MiddleCenter);
    // Callers that never change the line pass null and leave it blank.
    if (line) *line = t;
    root->SetActive(false);
    return root;
}

// Keeps a level button's skin in step with whether it can be pressed.
class LevelButtonSkin : public Behaviour {
public:
    Button* button = nullptr;
    GrimwardButton* skin = nullptr;
    bool active = false;

protected:
    void Update() override {
        const bool now = button && button->interactable();
        // m_applied forces the first pass through. A button that starts locked already matches the
        // initial active = false, and without the flag it would never receive its Disabled look.
        // Later frames do work only when the state changes.
        if (now == active && m_applied) return;
        active = now;
        m_applied = true;
        if (skin) skin->SetState(now ? GrimwardButtonState::Normal : GrimwardButtonState::Disabled);
    }

private:
    bool m_applied = false;
};

} // namespace

void BuildEarlyShellScene(Scene&) {
    PrototypeStage stage = BuildPrototypeStage("EARLY SHELL", "NOTHING HERE IS SAVED");
    GameObject* gameGo = GameObject::Create("GrimwardGame");
    auto* game = gameGo->AddComponent<GrimwardGame>();
    gameGo->AddComponent<GrimwardTutorial>();

    // The weapons on offer, shown on the stage until a level starts.
    GameObject* weaponsGo = GameObject::Create("Weapons");
    // The order matters: a weapon's position in this list is the weaponId used by the cards below,
    // so both lists must name the weapons in the same order.
    for (const char* name : {"Pistol", "Rifle", "Sniper"}) {
        GameObject* w = GameObject::Create(name, weaponsGo->transform());
        game->weapons.emplace_back(w->AddComponent<RangedWeapon>());
    }

    Transform* c = stage.canvas;
    Image* bar = Panel("Counters", c, At({1, 1}, {-560, -55}, {1040, 80}), Palette::Panel);
    // The three counters start blank and get their text when the game's Start calls UpdateVisuals.
    game->energyLabel = Label("Energy", bar->transform(), At({0, 0.5f}, {170, 0}, {320, 60}), "", 30,
                              Palette::Amber, TextAnchor::MiddleCenter);
    game->creditsLabel = Label("Credits", bar->transform(), At({0.5f, 0.5f}, {0, 0}, {320, 60}), "", 30,
                               Palette::Amber, TextAnchor::MiddleCenter);
    game->crystalsLabel = Label("Crystals", bar->transform(), At({1, 0.5f}, {-170, 0}, {320, 60}), "", 30,
                                Palette::Accent, TextAnchor::MiddleCenter);

    RectTransform* menu = Rect("Menu", c, Fill());
    game->menu = menu->gameObject();
    Label("Levels", menu, At({0.5f, 0.5f}, {0, 300}, {900, 50}), "LEVELS", 30, Palette::Dim,
          TextAnchor::MiddleCenter);

    // The stand-in for a level: it reports a win or a loss as the level would.
    GameObject* levelRoot = nullptr;
    Image* level = Modal("Level", c, {900, 460}, levelRoot);
    Text* levelTitle = Label("Title", level->transform(), At({0.5f, 1}, {0, -80}, {820, 70}), "", 46,
                             Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    Button* won =
        MakeButton("Won", level->transform(), At({0.5f, 0}, {-180, 100}, {300, 90}), "WON", Palette::Button)
            .button;
    Button* lost =
        MakeButton("Lost", level->transform(), At({0.5f, 0}, {180, 100}, {300, 90}), "LOST", Palette::Button)
            .button;
    // The handlers keep plain pointers to the game and the dialog, so both must live as long as
    // the buttons do.
    won->onClick.Add([game, levelRoot] {
        levelRoot->SetActive(false);
        // The reward grows with the level: index 0 pays 100 credits and index 4 pays 500.
        game->LevelCompleted(100 * (game->currentLevelId + 1));
    });
    lost->onClick.Add([game, levelRoot] {
        levelRoot->SetActive(false);
        game->LevelFailed();
    });
    levelRoot->SetActive(false);

    for (int i = 0; i < 5; ++i) {
        Button* b = nullptr;
        GrimwardButton* skin =
            SkinnedButton(menu, "Level" + std::to_string(i + 1),
                          At({0.5f, 0.5f}, {-520.0f + 260 * i, 210}, {220, 110}), std::to_string(i + 1), b);
        // Only the first level can be played at the start; GoToMenu enables the others one win at
        // a time. The skin component watches this flag, so nobody has to restyle the button.
        b->SetInteractable(i == 0);
        auto* follow = skin->gameObject()->AddComponent<LevelButtonSkin>();
        follow->button = b;
        follow->skin = skin;
        b->onClick.Add([game, i, levelRoot, levelTitle] {
            // Read before StartLevel, which spends one energy. With exactly 1 left the level does
            // start but the counter is 0 afterwards, so a later check would wrongly keep the
            // dialog closed.
            const bool hadEnergy = game->energy > 0;
            game->StartLevel(i);
            if (!hadEnergy) return;
            levelTitle->text = "LEVEL " + std::to_string(i + 1);
            levelRoot->SetActive(true);
        });
        // Added in level order, because GoToMenu finds the next button by level index.
        game->buttons.emplace_back(b);
    }

    // The upgrade window, opened by a second tap on a card.
    GameObject* windowRoot = nullptr;
    Image* window = Modal("UpgradeWindow", c, {1000, 640}, windowRoot);
    auto* upgrade = windowRoot->AddComponent<WeaponUpgradeWindow>();
    Label("Title", window->transform(), At({0.5f, 1}, {0, -60}, {900, 60}), "UPGRADE", 42, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    upgrade->image = Icon(window->transform(), At({0.5f, 0.5f}, {0, 30}, {100, 100}), nullptr);
    upgrade->weaponName = Label("Name", window->transform(), At({0.5f, 0.5f}, {0, -130}, {900, 40}), "", 28);
    upgrade->weaponDesription =
        Label("Description", window->transform(), At({0.5f, 0.5f}, {0, -170}, {900, 40}), "", 22);
    upgrade->upgradeCost = Label("Cost", window->transform(), At({0.5f, 0.5f}, {0, -200}, {900, 40}), "", 22);
    upgrade->weaponStats =
        Label("Stats", window->transform(), At({0.5f, 0.5f}, {0, -230}, {900, 40}), "", 22);
    upgrade->upgradeButton = MakeButton("Upgrade", window->transform(), At({0.5f, 0}, {-170, 70}, {300, 80}),
                                        "UPGRADE", Palette::Button)
                                 .button;
    // Upgrading leaves the window open; only the Close button hides it.
    upgrade->upgradeButton->onClick.Add([upgrade] { upgrade->Upgrade(); });
    MakeButton("Close", window->transform(), At({0.5f, 0}, {170, 70}, {300, 80}), "CLOSE", Palette::Button)
        .button->onClick.Add([windowRoot] { windowRoot->SetActive(false); });
    windowRoot->SetActive(false);

    // Three cards for the one slot, in a group that keeps one selected.
    Label("Cards", menu, At({0.5f, 0.5f}, {0, 60}, {900, 50}), "WEAPON (TAP THE SELECTED CARD TO UPGRADE)",
          26, Palette::Dim, TextAnchor::MiddleCenter);
    RectTransform* strip = Rect("Cards", menu, At({0.5f, 0.5f}, {0, -120}, {1000, 260}));
    auto* group = strip->gameObject()->AddComponent<ToggleGroup>();
    const char* cardNames[] = {"PISTOL", "RIFLE", "SNIPER"};
    for (int i = 0; i < 3; ++i) {
        Image* plate =
            Panel(cardNames[i], strip, At({0.5f, 0.5f}, {-320.0f + 320 * i, 0}, {280, 240}), Palette::Button);
        Image* check = Panel("Selected", plate->transform(), Fill(-6), Color(1, 0.72f, 0.2f, 0.5f), false);
        auto* card = plate->gameObject()->AddComponent<WeaponCardProto>();
        // All three cards share slot 0, so equipping one replaces the weapon of another.
        card->slotID = 0;
        card->weaponId = i;
        card->UpgradeWindow = upgrade;
        card->image = Icon(plate->transform(), At({0.5f, 0.5f}, {0, 25}, {200, 100}), PrototypeArt::Gun(i));
        Label("Name", plate->transform(), At({0.5f, 0}, {0, 30}, {260, 40}), cardNames[i], 26, Palette::Text,
              TextAnchor::MiddleCenter, FontStyle::Bold);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        toggle->graphic = check;
        // The first card is switched on quietly, since its weapon is not looked up until Start.
        // The matching equipment is set by the EquipWeapon call after the loop.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        game->weaponCards.emplace_back(card);
    }
    // Both arguments are int, so this picks the overload taking a weapon index; the second 0 means
    // the first weapon and not a null pointer.
    game->EquipWeapon(0, 0);

    GameObject* buyRoot = nullptr;
    Image* buy = Modal("BuyEnergyScreen", c, {900, 460}, buyRoot);
    Label("Title", buy->transform(), At({0.5f, 1}, {0, -80}, {820, 70}), "OUT OF ENERGY", 46, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // The amounts are written out in the text, so they have to be kept in step with kEnergyRefill
    // and kEnergyPrice by hand.
    Label("Line", buy->transform(), At({0.5f, 0.5f}, {0, 10}, {820, 60}), "10 ENERGY FOR 50 CRYSTALS", 30,
          Palette::Text, TextAnchor::MiddleCenter);
    MakeButton("Buy", buy->transform(), At({0.5f, 0}, {-180, 90}, {300, 90}), "BUY", Palette::Button)
        .button->onClick.Add([game, buyRoot] {
            // The screen closes whether or not the purchase went through, and the level must be
            // chosen again afterwards.
            game->BuyEnergy();
            buyRoot->SetActive(false);
        });
    MakeButton("Close", buy->transform(), At({0.5f, 0}, {180, 90}, {300, 90}), "CLOSE", Palette::Button)
        .button->onClick.Add([buyRoot] { buyRoot->SetActive(false); });
    buyRoot->SetActive(false);
    game->BuyEnergyScreen = buyRoot;

    Text* collected = nullptr;
    GameObject* completed = ResultPanel(c, "MissionCompletedScreen", "MISSION COMPLETED", &collected);
    game->MissionCompletedScreen = completed;
    game->creditsCollectedLabel = collected;
    GameObject* failed = ResultPanel(c, "MissionFailedScreen", "MISSION FAILED", nullptr);
    game->MissionFailedScreen = failed;
    // Both result panels get the same button, differing only in the win flag that it passes on to
    // GoToMenu.
    for (auto [panel, win] : {std::pair{completed, true}, std::pair{failed, false}}) {
        // The button goes on the root's last child, taken to be the inner panel that Modal made. A
        // child added to the root before this point would end up holding the button instead.
        Transform* body = panel->transform()->GetChild(panel->transform()->childCount() - 1);
        MakeButton("Continue", body, At({0.5f, 0}, {0, 90}, {340, 90}), "CONTINUE", Palette::Button)
            .button->onClick.Add([game, panel, win] {
                // The panel is hidden before the menu returns, so the two are not left open
                // together.
                panel->SetActive(false);
                game->GoToMenu(win);
            });
    }

    // The tutorial stub's scene is not shipped: its button stays disabled.
    Button* tutorial = MakeButton("Tutorial", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {300, 70}), "TUTORIAL",
                                  Palette::Button, 26)
                           .button;
    tutorial->SetInteractable(false);
}

} // namespace Grimward
