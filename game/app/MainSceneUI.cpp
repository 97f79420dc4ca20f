#include "game/app/MainSceneUI.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/content/InterfaceSounds.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RenderContent.h"
#include "game/devtools/CheatsScreen.h"
#include "game/devtools/DebugScreen.h"
#include "game/devtools/SandboxBattle.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemType.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/ui/CampaignProgressSlider.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/EventScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/IntellOperationsScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/RavenMainButton.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/missions/ui/WarehouseScreen.h"
#include "game/render/AudioManager.h"
#include "game/app/BattleObjects.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/story/ui/Story.h"
#include "game/ui/ActivitySwitcher.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/CharacterScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MessagePopup.h"
#include "game/ui/Notification.h"
#include "game/ui/PlayerLevelUpPopup.h"
#include "game/ui/RankUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVButton.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

namespace {

using namespace UIKit;

// The campaign card sits bottom centre above the menu; the hub's tutorial bubble stands just above it.
constexpr float kCampaignY = 300;
constexpr Vector2 kCampaignSize{760, 250};
constexpr Vector2 kTutorSize{820, 220};
constexpr float kTutorGap = 28;

MainScreen* BuildHub(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("MainScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* hub = go->AddComponent<MainScreen>();
    RectTransform* body = Rect("MainMenuUI", rt, Fill());
    hub->MainMenuUI = body->gameObject();

    // Top bar: title at the left, live currency counters at the right.
    Image* top = Panel("TopBar", body, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}},
          "GRIMWARD  //  VEYRAL BASE", 34, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::credits, ItemType::crystals, ItemType::yellowEnergy,
                                 ItemType::redEnergy};
    for (int i = 0; i < 4; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(3 - i), 0}, {230, 72}), counters[i]);

    // Player card.
    Image* card = Panel("PlayerPanel", body, At({0, 1}, {260, -300}, {460, 320}), Palette::Panel);
    card->raycastTarget = false;
    Label("Caption", card->transform(), At({0, 1}, {230, -34}, {420, 40}), "OPERATIVE", 22, Palette::Dim);
    // Labels with colour tags keep a white base: the tags tint it.
    hub->levelLabel = Label("Level", card->transform(), At({0, 1}, {230, -76}, {420, 48}), "LEVEL", 36,
                            Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    hub->xpSlider = Bar("XP", card->transform(), At({0, 1}, {230, -118}, {420, 16}), Palette::Accent);
    auto* rank = card->gameObject()->AddComponent<RankUI>();
    rank->image = Icon(card->transform(), At({0, 1}, {62, -186}, {84, 84}), nullptr);
    rank->rank = Label("Rank", card->transform(), At({0, 1}, {286, -168}, {310, 40}), "", 28, Palette::Text);
    rank->progress =
        Bar("RankProgress", card->transform(), At({0, 1}, {286, -204}, {310, 12}), Palette::Amber);
    hub->weaponsCountLabel =
        Label("Weapons", card->transform(), At({0, 1}, {230, -254}, {420, 36}), "", 26, Palette::Text);
    Label("SpeciesCaption", card->transform(), At({0, 1}, {230, -292}, {420, 32}), "SPECIES", 24,
          Palette::Dim);
    hub->unlockedSpecies =
        Label("Species", card->transform(), At({0, 1}, {360, -292}, {160, 32}), "", 24, Palette::Text);

    // Idle income card with its collect popup.
    Image* idle = Panel("IdlePanel", body, At({0, 1}, {260, -580}, {460, 190}), Palette::Panel);
    idle->raycastTarget = false;
    Label("Caption", idle->transform(), At({0, 1}, {230, -34}, {420, 40}), "IDLE INCOME", 22, Palette::Dim);
    hub->idleProgress =
        Bar("IdleProgress", idle->transform(), At({0, 1}, {230, -78}, {420, 18}), Palette::Amber);
    ButtonParts collect =
        MakeButton("IdleButton", idle->transform(), At({0, 1}, {230, -140}, {420, 70}), "VIEW INCOME");
    collect.button->onClick.Add(hub, &MainScreen::ShowIdleRewardPopup);

    // Campaign card, bottom centre above the menu.
    Image* campaign =
        Panel("CampaignPanel", body, At({0.5f, 0}, {0, kCampaignY}, kCampaignSize), Palette::Panel);
    campaign->raycastTarget = false;
    Label("Caption", campaign->transform(), At({0.5f, 1}, {-150, -36}, {420, 40}), "CAMPAIGN", 24,
          Palette::Dim, TextAnchor::MiddleLeft, FontStyle::Bold);
    hub->campaignLevel = Label("Level", campaign->transform(), At({0.5f, 1}, {260, -36}, {180, 44}), "", 34,
                               Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    Image* hard = Panel("Hard", campaign->transform(), At({0.5f, 1}, {60, -36}, {110, 36}),
                        Color(0.6f, 0.1f, 0.1f, 1), false);
    Label("Text", hard->transform(), Fill(), "HARD", 20, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    hub->campaignLevelHard = hard->gameObject();
    hard->gameObject()->SetActive(false);
    RectTransform* progress = Rect("ActProgress", campaign->transform(), At({0.5f, 1}, {0, -96}, {680, 36}));
    hub->actProgressSlider = progress->gameObject()->AddComponent<CampaignProgressSlider>();
    // The segment template: bottom-left anchored, full bar height.
    Image* segment = Icon(progress, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 36}}, nullptr);
    segment->raycastTarget = false;
    hub->actProgressSlider->level = segment;
    ButtonParts next = MakeButton("NextMission", campaign->transform(), At({0.5f, 0}, {0, 62}, {460, 84}),
                                  "NEXT MISSION", Color(0.55f, 0.38f, 0.08f, 1), 34);
    hub->NextMissionButton = next.button;
    ButtonParts act = MakeButton("NextAct", campaign->transform(), At({0.5f, 0}, {0, 62}, {460, 84}),
                                 "NEXT ACT", Color(0.55f, 0.38f, 0.08f, 1), 34);
    hub->NextActButton = act.button;
    act.button->gameObject()->SetActive(false);

    // Hub buttons, right column.
    struct Entry {
        const char* label;
        Ref<Button>* button;
        Ref<GameObject>* lockIcon;
    };
    const Entry entries[] = {
        {"TASKS", &hub->TasksButton, nullptr},
        {"LOADOUT", &hub->characterButton, nullptr},
        {"ARMORY", &hub->armoryButton, nullptr},
        {"MERGE", &hub->mergeButton, &hub->mergeLockedIcon},
        {"SHIPMENTS", &hub->summonButton, &hub->summonLockedIcon},
        {"WORLD MAP", &hub->mapButton, &hub->mapLockedIcon},
    };
    for (int i = 0; i < 6; ++i) {
        ButtonParts b = MakeButton(std::string("Hub_") + entries[i].label, body,
                                   At({1, 1}, {-220, -170 - 96 * float(i)}, {380, 80}), entries[i].label);
        *entries[i].button = b.button;
        if (entries[i].lockIcon)
            *entries[i].lockIcon = LockIcon(b.image->transform(), At({1, 1}, {-54, -2}, {96, 26}));
    }
    hub->questButton = nullptr;
    // The cargo ships summary, beside the button column.
    BuildRavenMainButton(body);
    GameObject* dot = Icon(hub->summonButton->transform(), At({1, 1}, {-8, -8}, {22, 22}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                          ->gameObject();
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    auto* badge = hub->summonButton->gameObject()->AddComponent<Notification>();
    badge->notification = dot;
    hub->summonNotification = badge;

    // Developer reset, shown only with the debug flag.
    ButtonParts reset = MakeButton("ResetLevel", body, At({1, 0}, {-160, 300}, {260, 60}), "RESET LEVEL",
                                   Color(0.3f, 0.1f, 0.1f, 1), 22);
    reset.button->onClick.Add(hub, &MainScreen::debug_reset_level);
    hub->ResetLevel = reset.button->gameObject();

    // Idle popup.
    GameObject* idleRoot = nullptr;
    Image* idlePanel = Modal("IdlePopup", rt, {980, 560}, idleRoot);
    Label("Title", idlePanel->transform(), At({0.5f, 1}, {0, -50}, {900, 56}), "IDLE INCOME", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    hub->idleTimer = Label("Timer", idlePanel->transform(), At({0.5f, 1}, {0, -110}, {900, 44}), "", 30,
                           Palette::Text, TextAnchor::MiddleCenter);
    hub->itemsList = BuildItemsList(idlePanel->transform(), At({0.5f, 0.5f}, {0, 10}, {900, 150}));
    hub->creditsPerMinute = Label("Credits", idlePanel->transform(), At({0.5f, 0}, {-280, 150}, {260, 40}),
                                  "", 28, Palette::Amber, TextAnchor::MiddleCenter);
    hub->weaponXPPerMinute = Label("WeaponXP", idlePanel->transform(), At({0.5f, 0}, {0, 150}, {260, 40}), "",
                                   28, Palette::Amber, TextAnchor::MiddleCenter);
    hub->metalPerMinute = Label("Metal", idlePanel->transform(), At({0.5f, 0}, {280, 150}, {260, 40}), "", 28,
                                Palette::Amber, TextAnchor::MiddleCenter);
    ButtonParts take = MakeButton("Collect", idlePanel->transform(), At({0.5f, 0}, {0, 70}, {400, 84}),
                                  "COLLECT", Color(0.55f, 0.38f, 0.08f, 1), 34);
    take.button->onClick.Add(hub, &MainScreen::CollectRewardAndClose);
    hub->idlePopup = idleRoot;
    idleRoot->SetActive(false);

    // The hub's own tutorial bubble.
    GameObject* tutorRoot = nullptr;
    Image* tutor = Modal("HubTutorial", rt, kTutorSize, tutorRoot);
    // A hint, not a lock: neither the clear shade nor the bubble takes a tap from the hub under it.
    tutorRoot->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    tutorRoot->GetComponent<Image>()->raycastTarget = false;
    tutor->raycastTarget = false;
    // Opaque: the hub's cards behind it would ghost through the words.
    if (Transform* body = tutor->transform()->Find("Body")) body->GetComponent<Image>()->color.a = 1;
    // Bottom-anchored like the campaign card it talks about, so a wide screen never slides it onto the card.
    auto* tutorRt = dynamic_cast<RectTransform*>(tutor->transform());
    tutorRt->SetAnchorMin({0.5f, 0});
    tutorRt->SetAnchorMax({0.5f, 0});
    tutorRt->SetAnchoredPosition({0, kCampaignY + kCampaignSize.y / 2 + kTutorGap + kTutorSize.y / 2});
    auto* tutorial = tutorRoot->AddComponent<TutorialPopup>();
    tutorial->label =
        Label("Text", tutor->transform(), Fill(24), "", 30, Palette::Text, TextAnchor::MiddleCenter);
    tutorial->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    hub->tutorialPopup = tutorial;
    tutorRoot->SetActive(false);

    ui.mainScreen = hub;
    go->SetActive(false);
    return hub;
}

MainMenu* BuildBottomMenu(Transform* parent, UI& ui, MainScreen* hub) {
    RectTransform* rt = Rect("MainMenu", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}});
    auto* menu = rt->gameObject()->AddComponent<MainMenu>();
    auto* bar = rt->gameObject()->AddComponent<Image>();
    bar->color = Color(0.03f, 0.04f, 0.06f, 0.96f);
    RectTransform* line = Rect("Line", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3}});
    line->gameObject()->AddComponent<Image>()->color = Palette::Rim;

    RectTransform* selection = Rect("Selection", rt, At({0, 0.5f}, {0, 0}, {240, 104}));
    auto* frame = selection->gameObject()->AddComponent<Image>();
    frame->sprite = PanelSprite();
    frame->type = Image::Type::Sliced;
    frame->color = Color(0.30f, 0.85f, 0.95f, 0.18f);
    frame->raycastTarget = false;

    struct Entry {
        const char* label;
        int unlockAfterLevel;
        ScreenBase* screen;
        bool lockedDuringAct1 = false;
    };
    // Main screens that do not exist yet stay locked until they do.
    const Entry entries[] = {{"STORE", 0, ui.storeScreen.get()},
                             {"ARMORY", 0, ui.armoryScreen.get()},
                             {"HUB", 0, hub},
                             {"MAP", 4, ui.mapScreen.get()},
                             {"EVENTS", 6, ui.allEventsScreen.get()},
                             {"CARGO", 4, ui.ravenScreen.get()},
                             // The hub's SHIPMENTS opens with act 2: the bar follows the same rule.
                             {"SHIPMENTS", 0, ui.summonScreen.get(), true}};
    const float width = 1.0f / 7.0f;
    for (int i = 0; i < 7; ++i) {
        RectTransform* slot =
            Rect(std::string("Menu_") + entries[i].label, rt,
                 {{width * float(i), 0}, {width * float(i + 1), 1}, {0.5f, 0.5f}, {0, 0}, {-12, -16}});
        auto* hit = slot->gameObject()->AddComponent<RaycastTarget>();
        (void)hit;
        auto* button = slot->gameObject()->AddComponent<MainMenuButton>();
        button->transition = Selectable::Transition::None;
        button->unlockAfterLevel = entries[i].unlockAfterLevel;
        button->lockedDuringAct1 = entries[i].lockedDuringAct1;
        button->screen = entries[i].screen;
        if (auto* armory = dynamic_cast<ArmoryScreen*>(entries[i].screen))
            button->onClick.Add(armory, &ArmoryScreen::Show);
        if (entries[i].screen == hub) button->onClick.Add(&ScreenBase::OpenHomeScreen);
        if (auto* map = dynamic_cast<GlobalMapScreen*>(entries[i].screen))
            button->onClick.Add([m = Ref<GlobalMapScreen>(map)] {
                if (m) m->Show();
            });
        if (auto* store = dynamic_cast<StoreSimpleScreen*>(entries[i].screen)) {
            button->onClick.Add([s = Ref<StoreSimpleScreen>(store)] {
                if (s) s->Show();
            });
        }
        if (auto* summon = dynamic_cast<SummonScreen*>(entries[i].screen)) {
            button->onClick.Add([s = Ref<SummonScreen>(summon)] {
                if (s) s->Show();
            });
        }
        if (auto* events = dynamic_cast<AllEventsScreen*>(entries[i].screen))
            button->onClick.Add([s = Ref<AllEventsScreen>(events)] {
                if (s) s->Show();
            });
        if (auto* cargo = dynamic_cast<RavenScreen*>(entries[i].screen))
            button->onClick.Add([s = Ref<RavenScreen>(cargo)] {
                if (s) s->Show();
            });
        button->label = Label("Label", slot, {{0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 8}, {0, 0}}, entries[i].label,
                              26, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
        button->defaultColor = Palette::Text;
        button->pressedColor = Palette::Accent;
        button->lockedColor = Palette::Locked;
        Image* mark = Icon(slot, At({0.5f, 1}, {0, -30}, {44, 44}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle));
        mark->color = Color(0.30f, 0.85f, 0.95f, 0.35f);
        button->lockedIcon = LockIcon(slot, At({0.5f, 1}, {0, -30}, {110, 30}));
        button->selection = selection;
        GameObject* dot =
            Icon(slot, At({1, 1}, {-24, -14}, {20, 20}), Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                ->gameObject();
        dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
        auto* badge = slot->gameObject()->AddComponent<Notification>();
        badge->notification = dot;
        if (auto* summon = dynamic_cast<SummonScreen*>(entries[i].screen)) badge->notifier = summon;
        if (auto* store = dynamic_cast<StoreSimpleScreen*>(entries[i].screen)) badge->notifier = store;
        if (auto* cargo = dynamic_cast<RavenScreen*>(entries[i].screen)) badge->notifier = cargo;
        dot->SetActive(false);
        menu->buttons.emplace_back(button);
    }
    RectTransform* blocker = Rect("MenuBlocker", rt, Fill());
    blocker->gameObject()->AddComponent<RaycastTarget>();
    menu->menuRaycastBlocker = blocker->gameObject();
    blocker->gameObject()->SetActive(false);
    ui.MainMenuPanel = menu;
    rt->gameObject()->SetActive(false);
    return menu;
}

void BuildPopups(Transform* parent, UI& ui) {
    // Dialog box.
    GameObject* dialogRoot = nullptr;
    Image* dialog = Modal("DialogBox", parent, {1000, 520}, dialogRoot);
    auto* box = dialogRoot->AddComponent<DialogBoxPopup>();
    box->headerLabel = Label("Header", dialog->transform(), At({0.5f, 1}, {0, -56}, {900, 60}), "", 38,
                             Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    box->messageLabel = Label("Message", dialog->transform(), At({0.5f, 0.5f}, {0, 30}, {880, 200}), "", 28,
                              Palette::Text, TextAnchor::MiddleCenter);
    box->messageLabel->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts left =
        MakeButton("Left", dialog->transform(), At({0.5f, 0}, {-220, 70}, {380, 84}), "CANCEL");
    ButtonParts right = MakeButton("Right", dialog->transform(), At({0.5f, 0}, {220, 70}, {380, 84}), "OK",
                                   Color(0.55f, 0.38f, 0.08f, 1));
    box->buttonCancelLabel = left.label;
    box->buttonOkLabel = right.label;
    left.button->onClick.Add(box, &DialogBoxPopup::OnLeftButtonTap);
    right.button->onClick.Add(box, &DialogBoxPopup::OnRightButtonTap);
    ItemUI* price = BuildItemView(dialog->transform(), "Price");
    price->isPrice = true;
    dynamic_cast<RectTransform*>(price->transform())->SetAnchoredPosition(Vector2(-80, -70));
    box->price = price;
    box->resource = Counter(dialog->transform(), At({0.5f, 0.5f}, {120, -70}, {220, 64}), ItemType::credits);
    price->gameObject()->SetActive(false);
    box->resource->gameObject()->SetActive(false);
    ui.dialogBoxPopup = box;
    dialogRoot->SetActive(false);

    // Help popup.
    GameObject* helpRoot = nullptr;
    Image* help = Modal("HelpPopup", parent, {1100, 640}, helpRoot);
    auto* helpPopup = helpRoot->AddComponent<HelpPopup>();
    helpPopup->title = Label("Title", help->transform(), At({0.5f, 1}, {0, -56}, {1000, 60}), "", 38,
                             Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    helpPopup->text =
        Label("Text", help->transform(), Fill(60), "", 28, Palette::Text, TextAnchor::MiddleCenter);
    helpPopup->text->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts helpOk = MakeButton("Close", help->transform(), At({0.5f, 0}, {0, 60}, {300, 76}), "OK");
    helpOk.button->onClick.Add(helpPopup, &PopupBase::Close);
    ui.helpPopup = helpPopup;
    helpRoot->SetActive(false);

    // Plain message popup.
    GameObject* messageRoot = nullptr;
    Image* message = Modal("MessagePopup", parent, {900, 420}, messageRoot);
    auto* messagePopup = messageRoot->AddComponent<MessagePopup>();
    messagePopup->headerLabel = Label("Header", message->transform(), At({0.5f, 1}, {0, -50}, {820, 56}), "",
                                      36, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    messagePopup->messageLabel = Label("Message", message->transform(), At({0.5f, 0.5f}, {0, 20}, {820, 160}),
                                       "", 28, Palette::Text, TextAnchor::MiddleCenter);
    ButtonParts messageOk =
        MakeButton("Button", message->transform(), At({0.5f, 0}, {0, 60}, {300, 76}), "OK");
    messagePopup->buttonLabel = messageOk.label;
    GameObject* messageObject = messageRoot;
    messageOk.button->onClick.Add([messageObject] { messageObject->SetActive(false); });
    ui.messagePopup = messagePopup;
    messageRoot->SetActive(false);

    // Player level-up.
    GameObject* levelRoot = nullptr;
    Image* level = Modal("PlayerLevelUp", parent, {700, 360}, levelRoot);
    auto* levelUp = levelRoot->AddComponent<PlayerLevelUpPopup>();
    Label("Title", level->transform(), At({0.5f, 1}, {0, -56}, {640, 56}), "LEVEL UP", 42, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    levelUp->levelLabel = Label("Level", level->transform(), At({0.5f, 0.5f}, {0, 10}, {640, 60}), "", 34,
                                Palette::Text, TextAnchor::MiddleCenter);
    ButtonParts levelOk = MakeButton("Close", level->transform(), At({0.5f, 0}, {0, 60}, {300, 76}), "OK");
    GameObject* levelObject = levelRoot;
    levelOk.button->onClick.Add([levelObject] { levelObject->SetActive(false); });
    ui.playerLevelUpPopup = levelUp;
    levelRoot->SetActive(false);

    // Items received.
    GameObject* itemsRoot = nullptr;
    Image* items = Modal("ItemsPopup", parent, {1100, 480}, itemsRoot);
    auto* itemsPopup = itemsRoot->AddComponent<ItemsPopup>();
    itemsPopup->Title = Label("Title", items->transform(), At({0.5f, 1}, {0, -50}, {1000, 56}),
                              "YOU RECEIVED", 38, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    itemsPopup->itemsList = BuildItemsList(items->transform(), At({0.5f, 0.5f}, {0, 10}, {1000, 150}));
    itemsPopup->itemsList->animatedAppearence = true;
    ButtonParts itemsOk = MakeButton("Close", items->transform(), At({0.5f, 0}, {0, 60}, {300, 76}), "OK");
    itemsOk.button->onClick.Add(itemsPopup, &PopupBase::Close);
    ui.itemsPopup = itemsPopup;
    itemsRoot->SetActive(false);

    // Item information.
    GameObject* infoRoot = nullptr;
    Image* info = Modal("ItemInfoPopup", parent, {1000, 560}, infoRoot);
    auto* infoPopup = infoRoot->AddComponent<ItemInfoPopup>();
    infoPopup->title = Label("Title", info->transform(), At({0.5f, 1}, {120, -56}, {700, 56}), "", 38,
                             Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    infoPopup->itemImage = Icon(info->transform(), At({0, 1}, {140, -170}, {180, 180}), nullptr);
    infoPopup->weaponImage = Icon(info->transform(), At({0, 1}, {140, -170}, {220, 180}), nullptr);
    infoPopup->description = Label("Description", info->transform(), At({0.5f, 0.5f}, {120, 20}, {700, 240}),
                                   "", 26, Palette::Text, TextAnchor::UpperLeft);
    infoPopup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The longest descriptions shrink to fit rather than lose their last lines.
    infoPopup->description->resizeTextForBestFit = true;
    infoPopup->description->resizeTextMinSize = 18;
    infoPopup->description->resizeTextMaxSize = 26;
    ButtonParts infoOk = MakeButton("Ok", info->transform(), At({0.5f, 0}, {0, 60}, {340, 76}), "OK");
    infoOk.button->onClick.Add(infoPopup, &ItemInfoPopup::OnTap);
    infoPopup->okButton = infoOk.button->gameObject();
    infoPopup->okButtonText = infoOk.label;
    ButtonParts infoBuy = MakeButton("Buy", info->transform(), At({0.5f, 0}, {0, 60}, {340, 76}), "BUY",
                                     Color(0.55f, 0.38f, 0.08f, 1));
    infoBuy.button->onClick.Add(infoPopup, &ItemInfoPopup::OnTap);
    infoPopup->buyButton = infoBuy.button->gameObject();
    infoPopup->buyButtonText = infoBuy.label;
    // The buy variant's price, beside its button.
    infoPopup->price = BuildItemView(info->transform(), "Price");
    infoPopup->price->isPrice = true;
    dynamic_cast<RectTransform*>(infoPopup->price->transform())
        ->SetAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
    dynamic_cast<RectTransform*>(infoPopup->price->transform())->SetAnchoredPosition(Vector2(-290, 80));
    infoPopup->price->gameObject()->SetActive(false);
    ButtonParts infoClose = MakeButton("X", info->transform(), At({1, 1}, {-50, -50}, {64, 64}), "X");
    infoClose.button->onClick.Add(infoPopup, &PopupBase::Close);
    ui.itemInfoPopup = infoPopup;
    infoRoot->SetActive(false);

    // Big message.
    RectTransform* big = Rect("BigMessage", parent, At({0.5f, 0.5f}, {0, 120}, {1600, 160}));
    auto* bigMessage = big->gameObject()->AddComponent<BigMessagePopup>();
    bigMessage->text2 = Label("Shadow", big, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {4, -4}, {0, 0}}, "", 72,
                              Color(0, 0, 0, 0.7f), TextAnchor::MiddleCenter, FontStyle::Bold);
    bigMessage->text1 =
        Label("Text", big, Fill(), "", 72, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.bigMessagePopup = bigMessage;
    big->gameObject()->SetActive(false);
}

void BuildTutorialOverlay(Transform* parent, UI& ui) {
    RectTransform* rt = Rect("Tutorial", parent, Fill());
    auto* tutorial = rt->gameObject()->AddComponent<Tutorial>();
    GameObject* bubbleRoot = nullptr;
    Image* bubble = Modal("BasicPopup", rt, {900, 260}, bubbleRoot);
    bubbleRoot->GetComponent<Image>()->color = Color(0, 0, 0, 0.25f);
    auto* popup = bubbleRoot->AddComponent<TutorialPopup>();
    popup->rt = bubbleRoot->AddComponent<RaycastTarget>();
    popup->label = Label("Text", bubble->transform(), {{0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -24}},
                         "", 30, Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->button =
        MakeButton("Continue", bubble->transform(), At({0.5f, 0}, {0, 50}, {280, 64}), "CONTINUE").button;
    tutorial->BasicPopup = popup;
    bubbleRoot->SetActive(false);
    BuildHiveTutorials(rt, *tutorial);
    ui.tutorialOverlay = tutorial;
}

void BuildToastAndFader(Transform* parent, UI& ui) {
    RectTransform* toast = Rect("ShortMessage", parent, At({0.5f, 1}, {0, -170}, {1100, 96}));
    auto* group = toast->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
    popup->group = group;
    RectTransform* shadowRt = Rect("Shadow", toast, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, -6}, {0, 0}});
    popup->shadow = shadowRt->gameObject()->AddComponent<Image>();
    popup->shadow->sprite = PanelSprite();
    popup->shadow->type = Image::Type::Sliced;
    RectTransform* plateRt = Rect("Plate", toast, Fill());
    popup->plate = plateRt->gameObject()->AddComponent<Image>();
    popup->plate->sprite = PanelSprite();
    popup->plate->type = Image::Type::Sliced;
    popup->label =
        Label("Label", toast, Fill(16), "", 32, Color(0, 0, 0, 1), TextAnchor::MiddleCenter, FontStyle::Bold);
    // Darker shadows keep the bright plates readable over the hub.
    popup->NormalShadowColor = Color(0.35f, 0.28f, 0.02f, 0.8f);
    popup->WarningShadowColor = Color(0.3f, 0.02f, 0.02f, 0.8f);
    ui.shortMessagePopup = popup;
    toast->gameObject()->SetActive(false);

    RectTransform* fade = Rect("ActivitySwitcher", parent, Fill());
    auto* black = fade->gameObject()->AddComponent<Image>();
    black->color = Color(0.01f, 0.015f, 0.02f, 1);
    fade->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    ui.activitySwitcher = fade->gameObject()->AddComponent<ActivitySwitcher>();
}

} // namespace

void BuildMainSceneUI(GameState& root) {
    PlaceholderSprites::Register();

    GameObject* colorsGo = GameObject::Create("UIColors");
    auto* colors = colorsGo->AddComponent<UIColors>();
    colors->common = Color(0.72f, 0.76f, 0.8f, 1);
    colors->rare = Color(0.3f, 0.6f, 1, 1);
    colors->epic = Color(0.7f, 0.35f, 1, 1);
    colors->legendary = Color(1, 0.7f, 0.15f, 1);
    colors->commonGlow = Color(0.72f, 0.76f, 0.8f, 0.5f);
    colors->rareGlow = Color(0.3f, 0.6f, 1, 0.5f);
    colors->epicGlow = Color(0.7f, 0.35f, 1, 0.5f);
    colors->legendaryGlow = Color(1, 0.7f, 0.15f, 0.5f);

    GameObject* story = GameObject::Create("StoryManager");
    auto* storyManager = story->AddComponent<StoryManager>();
    auto* storyScenes = story->AddComponent<StoryScenesManager>();
    // The cinematic set behind the hub is the story's: the saved scene, or the hangar by default.
    auto* storyEngine = story->AddComponent<StoryEngine>();
    storyEngine->storyScenes = storyScenes;
    storyManager->storyEngine = storyEngine;
    Story::Attach(*storyManager, *storyEngine);

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* sounds = GameObject::Create("AudioManager");
    sounds->AddComponent<AudioSource>();
    InterfaceSounds::Fill(*sounds->AddComponent<AudioManager>());
    RenderContent::BuildMainScene(root);

    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* wideScaler = canvasGo->AddComponent<ZVCanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    auto* ui = canvasGo->AddComponent<UI>();

    RectTransform* screens = Rect("Screens", canvasRt, Fill());
    MainScreen* hub = BuildHub(screens, *ui);
    hub->storyManager = storyManager;
    hub->storyScenes = storyScenes;

    RectTransform* finder = Rect("FindItemScreen", screens, Fill());
    auto* findItem = finder->gameObject()->AddComponent<FindItemScreen>();
    Label("Nothing", finder, Fill(), "NO MISSION REWARDS THIS ITEM YET", 34, Palette::Dim,
          TextAnchor::MiddleCenter);
    findItem->nothingFound = finder->GetChild(0)->gameObject();
    ui->findItemScreen = findItem;
    finder->gameObject()->SetActive(false);

    RectTransform* character = Rect("CharacterScreen", screens, Fill());
    ui->characterScreen = character->gameObject()->AddComponent<CharacterScreen>();
    character->gameObject()->SetActive(false);

    BuildBattleObjects(screens, *ui);
    BuildCombatSandbox(*ui);

    BuildArsenalScreens(screens, *ui);
    BuildWeaponPageScreens(screens, *ui);
    BuildWeaponSlotScreen(screens, *ui);
    BuildTheHiveScreen(screens, *ui);
    BuildTaskScreens(screens, *ui, hub);
    BuildNoRestScreen(screens, *ui);
    BuildArgentTowerScreen(screens, *ui);
    BuildChallengesScreen(screens, *ui);
    BuildBaseViravScreen(screens, *ui);
    BuildWarehouseScreen(screens, *ui);
    BuildIntellOperationsScreen(screens, *ui);
    BuildRavenScreen(screens, *ui);
    BuildAllEventsScreen(screens, *ui);
    BuildEventScreen(screens, *ui);
    BuildSummonScreen(screens, *ui);
    BuildStoreScreens(screens, *ui);
    BuildWorldMap(screens, *ui);
    BuildCheatsScreen(screens, *ui);
    BuildBottomMenu(canvasRt, *ui, hub)->zvCanvasScaler = wideScaler;
    BuildPopups(canvasRt, *ui);
    BuildCrateScreens(screens, canvasRt, *ui, hub);
    BuildPurchaseEnergyPopup(canvasRt, *ui);
    BuildTutorialOverlay(canvasRt, *ui);
    BuildStoryUI(canvasRt, *ui, *storyEngine);
    BuildToastAndFader(canvasRt, *ui);
    BuildDebugScreen(canvasRt, root);

    root.ui = ui;
    root.storyManager = storyManager;
}

} // namespace Grimward
