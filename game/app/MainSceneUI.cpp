/*
 * Assembles the main scene's interface in code: the rarity colours, the story objects, the event
 * system and one canvas, then the screens and popups on it. The UI component on that canvas is the
 * shared registry: builders store what they make in its fields, and other code finds it there.
 * BuildMainSceneUI sets the order, running some builders at once through BuildNow and leaving
 * others to BuildLater, while the helpers above it make the popups, the tutorial overlay, the
 * toast and the fader. The order of calls matters, because it decides the layering and because
 * later builders use the hub made by the first.
 */
#include "game/app/MainSceneUI.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/content/ArmoryModels.h"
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
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/EventScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/IntellOperationsScreen.h"
#include "game/missions/ui/NoRestScreen.h"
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
#include "game/ui/MainScreen.h"
#include "game/ui/MessagePopup.h"
#include "game/ui/PlayerLevelUpPopup.h"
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
#include "engine/ui/Text.h"
#include "game/missions/ui/LevelPanel.h"

#include <string>

namespace Grimward {

namespace {

using namespace UIKit;

// Makes seven shared popups, six of them to one pattern: Modal returns the panel that holds the
// widgets and hands back the root through its last argument. The component and the active flag
// belong to the root, so showing or hiding a popup means switching the root, not the panel. Each
// root is switched off only after its component is wired and entered in ui.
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
    // Each button is 380 wide and sits 220 off the centre, so they cover -410 to -30 and 30 to
    // 410. That leaves 60 between them and 90 to either edge of the 1000 wide panel.
    ButtonParts left =
        MakeButton("Left", dialog->transform(), At({0.5f, 0}, {-220, 70}, {380, 84}), "CANCEL");
    ButtonParts right = MakeButton("Right", dialog->transform(), At({0.5f, 0}, {220, 70}, {380, 84}), "OK",
                                   Color(0.55f, 0.38f, 0.08f, 1));
    // The component keeps the labels, so a dialog can reword its buttons; CANCEL and OK are just
    // the starting texts.
    box->buttonCancelLabel = left.label;
    box->buttonOkLabel = right.label;
    left.button->onClick.Add(box, &DialogBoxPopup::OnLeftButtonTap);
    right.button->onClick.Add(box, &DialogBoxPopup::OnRightButtonTap);
    ItemUI* price = BuildItemView(dialog->transform(), "Price");
    price->isPrice = true;
    dynamic_cast<RectTransform*>(price->transform())->SetAnchoredPosition(Vector2(-80, -70));
    box->price = price;
    box->resource = Counter(dialog->transform(), At({0.5f, 0.5f}, {120, -70}, {220, 64}), ItemType::credits);
    // The price and the credits counter are switched off on their own, so activating the dialog
    // root does not bring them up. A dialog that asks for payment has to turn them on itself.
    price->gameObject()->SetActive(false);
    box->resource->gameObject()->SetActive(false);
    ui.dialogBoxPopup = box;
    dialogRoot->SetActive(false);

    // Help popup.
    GameObject* helpRoot = nullptr;
    // The text below stretches with this 1100 x 640 panel, less 120 x 260: that gives 980 x 380,
    // raised by 10. So 120 units stay free above it for the title and 140 below it for the button.
    // Resizing the panel resizes the text, but not those margins.
    Image* help = Modal("HelpPopup", parent, {1100, 640}, helpRoot);
    auto* helpPopup = helpRoot->AddComponent<HelpPopup>();
    helpPopup->title = Label("Title", help->transform(), At({0.5f, 1}, {0, -56}, {1000, 60}), "", 38,
                             Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Between the title and OK, set smaller when a long help runs over.
    helpPopup->text =
        Fit(Label("Text", help->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-120, -260}}, "", 28,
                  Palette::Text, TextAnchor::MiddleCenter),
            18, true);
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
    // The click comes long after this function has returned, so the lambda holds its own copy of
    // the root pointer. It switches the root off directly and does not go through
    // PopupBase::Close, unlike the help popup's button.
    GameObject* messageObject = messageRoot;
    messageOk.button->onClick.Add([messageObject] { messageObject->SetActive(false); });
    ui.messagePopup = messagePopup;
    messageRoot->SetActive(false);

    // Player level-up.
    GameObject* levelRoot = nullptr;
    Image* level = Modal("PlayerLevelUp", parent, {700, 360}, levelRoot);
    auto* levelUp = levelRoot->AddComponent<PlayerLevelUpPopup>();
    // The title is fixed, so its label is not handed to the component; the level line below starts
    // empty and is.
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
    // This title does have a starting text, yet the component keeps the label, so the wording can
    // be changed for a particular occasion.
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
    // The item and weapon pictures share one centre, the weapon's being wider (220 against 180).
    // Both start without a sprite, and showing both at once would draw one over the other.
    infoPopup->itemImage = Icon(info->transform(), At({0, 1}, {140, -170}, {180, 180}), nullptr);
    infoPopup->weaponImage = Icon(info->transform(), At({0, 1}, {140, -170}, {220, 180}), nullptr);
    infoPopup->description = Label("Description", info->transform(), At({0.5f, 0.5f}, {120, 20}, {700, 240}),
                                   "", 26, Palette::Text, TextAnchor::UpperLeft);
    infoPopup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The longest descriptions shrink to fit rather than lose their last lines.
    infoPopup->description->resizeTextForBestFit = true;
    // The upper limit of 26 equals the label's own size, so best fit can only shrink the text. A
    // short description stays at 26, and a long one goes down step by step to 18 at the smallest.
    infoPopup->description->resizeTextMinSize = 18;
    infoPopup->description->resizeTextMaxSize = 26;
    ButtonParts infoOk = MakeButton("Ok", info->transform(), At({0.5f, 0}, {0, 60}, {340, 76}), "OK");
    infoOk.button->onClick.Add(infoPopup, &ItemInfoPopup::OnTap);
    infoPopup->okButton = infoOk.button->gameObject();
    infoPopup->okButtonText = infoOk.label;
    // BUY has exactly the place and size of OK and calls the same OnTap. The popup keeps both
    // objects and both labels so that it can show one variant at a time; with both active they
    // would cover each other.
    ButtonParts infoBuy = MakeButton("Buy", info->transform(), At({0.5f, 0}, {0, 60}, {340, 76}), "BUY",
                                     Color(0.55f, 0.38f, 0.08f, 1));
    infoBuy.button->onClick.Add(infoPopup, &ItemInfoPopup::OnTap);
    infoPopup->buyButton = infoBuy.button->gameObject();
    infoPopup->buyButtonText = infoBuy.label;
    // The buy variant's price, beside its button.
    infoPopup->price = BuildItemView(info->transform(), "Price");
    infoPopup->price->isPrice = true;
    // Anchored to the bottom centre like the button, so the position that follows is measured from
    // the same point. The button is 340 wide and its left edge lies at -170, which puts the price
    // 120 further left, at -290.
    dynamic_cast<RectTransform*>(infoPopup->price->transform())
        ->SetAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
    dynamic_cast<RectTransform*>(infoPopup->price->transform())->SetAnchoredPosition(Vector2(-290, 80));
    infoPopup->price->gameObject()->SetActive(false);
    ButtonParts infoClose = MakeButton("X", info->transform(), At({1, 1}, {-50, -50}, {64, 64}), "X");
    // The X leaves through Close alone, so dismissing the popup this way does not run OnTap.
    infoClose.button->onClick.Add(infoPopup, &PopupBase::Close);
    ui.itemInfoPopup = infoPopup;
    infoRoot->SetActive(false);

    // Big message.
    RectTransform* big = Rect("BigMessage", parent, At({0.5f, 0.5f}, {0, 120}, {1600, 160}));
    auto* bigMessage = big->gameObject()->AddComponent<BigMessagePopup>();
    // The shadow is a second label, shifted 4 right and 4 down, and is made first so that the
    // amber text is drawn over it. Both start empty, so a new message has to be written to text1
    // and text2 alike.
    bigMessage->text2 = Label("Shadow", big, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {4, -4}, {0, 0}}, "", 72,
                              Color(0, 0, 0, 0.7f), TextAnchor::MiddleCenter, FontStyle::Bold);
    bigMessage->text1 =
        Label("Text", big, Fill(), "", 72, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.bigMessagePopup = bigMessage;
    big->gameObject()->SetActive(false);
}

// Makes the full-size tutorial layer and its general-purpose bubble. The layer itself stays
// active, and just the bubble inside it is switched off until needed.
void BuildTutorialOverlay(Transform* parent, UI& ui) {
    RectTransform* rt = Rect("Tutorial", parent, Fill());
    auto* tutorial = rt->gameObject()->AddComponent<Tutorial>();
    GameObject* bubbleRoot = nullptr;
    Image* bubble = Modal("BasicPopup", rt, {900, 260}, bubbleRoot);
    // The root's own image is the backdrop around the bubble. At a quarter opacity it leaves the
    // interface being explained visible.
    bubbleRoot->GetComponent<Image>()->color = Color(0, 0, 0, 0.25f);
    auto* popup = bubbleRoot->AddComponent<TutorialPopup>();
    popup->rt = bubbleRoot->AddComponent<RaycastTarget>();
    // Takes the upper 70% of the 260 high bubble: 182 units, less 24, gives 158, and the width is
    // 900 less 48, or 852. The lowest 78 units are left to the button.
    popup->label = Label("Text", bubble->transform(), {{0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -24}},
                         "", 30, Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    // No click handler is bound here, unlike in the popups above: the component receives the
    // button itself.
    popup->button =
        MakeButton("Continue", bubble->transform(), At({0.5f, 0}, {0, 50}, {280, 64}), "CONTINUE").button;
    tutorial->BasicPopup = popup;
    bubbleRoot->SetActive(false);
    // Called once BasicPopup is set, so the tutorial handed over already has its general bubble.
    BuildHiveTutorials(rt, *tutorial);
    ui.tutorialOverlay = tutorial;
}

// Makes the short message plate and the dark sheet that covers the screen during a change of
// activity. The toast is switched off until used, while the sheet stays active and is merely
// transparent.
void BuildToastAndFader(Transform* parent, UI& ui) {
    RectTransform* toast = Rect("ShortMessage", parent, At({0.5f, 1}, {0, -170}, {1100, 96}));
    auto* group = toast->gameObject()->AddComponent<CanvasGroup>();
    // Taps go through the toast to the controls beneath it, so a message never holds up play.
    group->blocksRaycasts = false;
    auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
    popup->group = group;
    // Shadow, plate and label are created in drawing order, back to front. The shadow has the
    // toast's full size and is shifted 6 right and 6 down, so it shows along two edges of the
    // plate.
    RectTransform* shadowRt = Rect("Shadow", toast, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, -6}, {0, 0}});
    popup->shadow = shadowRt->gameObject()->AddComponent<Image>();
    popup->shadow->sprite = PanelSprite();
    // Sliced keeps the sprite's borders at their own thickness while its middle stretches to the
    // 1100 x 96 plate; a simple image would distort the corners.
    popup->shadow->type = Image::Type::Sliced;
    RectTransform* plateRt = Rect("Plate", toast, Fill());
    popup->plate = plateRt->gameObject()->AddComponent<Image>();
    popup->plate->sprite = PanelSprite();
    popup->plate->type = Image::Type::Sliced;
    // A long message takes two lines, set smaller, inside the plate.
    popup->label = Fit(
        Label("Label", toast, Fill(16), "", 32, Color(0, 0, 0, 1), TextAnchor::MiddleCenter, FontStyle::Bold),
        20, true);
    // Darker shadows keep the bright plates readable over the hub.
    popup->NormalShadowColor = Color(0.35f, 0.28f, 0.02f, 0.8f);
    popup->WarningShadowColor = Color(0.3f, 0.02f, 0.02f, 0.8f);
    ui.shortMessagePopup = popup;
    toast->gameObject()->SetActive(false);

    // Created after the toast, so the sheet also covers a message that is still showing.
    RectTransform* fade = Rect("ActivitySwitcher", parent, Fill());
    auto* black = fade->gameObject()->AddComponent<Image>();
    black->color = Color(0.01f, 0.015f, 0.02f, 1);
    // The darkness comes from the group's alpha, not from the image's colour, which stays opaque.
    // At 0 the sheet is invisible; at 1 it hides what lies beneath it.
    fade->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    ui.activitySwitcher = fade->gameObject()->AddComponent<ActivitySwitcher>();
}

} // namespace

// Builds the interface once and leaves the results in root. Objects that others depend on come
// first: the story components before the hub that points to them, and the canvas with its UI
// registry before any screen.
void BuildMainSceneUI(GameState& root) {
    // Comes before any widget is made, because the builders below ask for sprites as they go.
    PlaceholderSprites::Register();

    GameObject* colorsGo = GameObject::Create("UIColors");
    auto* colors = colorsGo->AddComponent<UIColors>();
    colors->common = Color(0.72f, 0.76f, 0.8f, 1);
    colors->rare = Color(0.3f, 0.6f, 1, 1);
    colors->epic = Color(0.7f, 0.35f, 1, 1);
    colors->legendary = Color(1, 0.7f, 0.15f, 1);
    // Each glow repeats its rarity's colour at half opacity. The pairs are written out separately,
    // so a changed rarity colour has to be changed here as well.
    colors->commonGlow = Color(0.72f, 0.76f, 0.8f, 0.5f);
    colors->rareGlow = Color(0.3f, 0.6f, 1, 0.5f);
    colors->epicGlow = Color(0.7f, 0.35f, 1, 0.5f);
    colors->legendaryGlow = Color(1, 0.7f, 0.15f, 0.5f);

    GameObject* story = GameObject::Create("StoryManager");
    auto* storyManager = story->AddComponent<StoryManager>();
    auto* storyScenes = story->AddComponent<StoryScenesManager>();
    // The cinematic set behind the hub is the story's: the saved scene, or the hangar by default.
    auto* storyEngine = story->AddComponent<StoryEngine>();
    // The three story components share one object but are linked by hand: the manager points to
    // the engine, and the engine to the scenes. Attach follows because it takes the manager and
    // the engine with these links in place.
    storyEngine->storyScenes = storyScenes;
    storyManager->storyEngine = storyEngine;
    Story::Attach(*storyManager, *storyEngine);

    // Taps reach the interface through this object together with the GraphicRaycaster on the
    // canvas; without either of them no button would respond.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    InterfaceSounds::Create();
    RenderContent::BuildMainScene(root);

    GameObject* canvasGo = GameObject::Create("Canvas");
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    // Sizes and positions throughout are in units of a 1920 x 1080 screen. At 3840 x 2160 the
    // scale is 2, so the 1100 wide toast covers 2200 pixels.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    // Halfway between following the width and following the height, so a screen of another shape
    // does not scale by one side alone.
    scaler->SetMatchWidthOrHeight(0.5f);
    // Sits beside the standard scaler on the same canvas and is kept in a variable, because the
    // main menu is given it further down.
    auto* wideScaler = canvasGo->AddComponent<ZVCanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    auto* ui = canvasGo->AddComponent<UI>();

    RectTransform* screens = Rect("Screens", canvasRt, Fill());
    // Both parents can receive children long after this function ends: most late screens go under
    // Screens, and the crate builder is given the canvas too. They are announced before the first
    // BuildNow or BuildLater, so that late arrivals can take their intended place among their
    // siblings.
    ui->KeepOrder(screens);
    ui->KeepOrder(canvasRt);
    // The late builders run after this function has returned, so they must not capture its local
    // variables by reference. Capturing u that way is an exception, since it refers to the
    // component on the canvas and not to a local object; screens and canvasRt are pointers and are
    // copied.
    UI& u = *ui;
    // The weapon models' templates (cheap: each is built when instantiated) are asked for by the
    // armory, the weapon page and the workshop, whichever of them is opened first.
    ArmoryModels::Register();
    // The first frame builds the hub and what it shows (its bar, popups, the story's boxes, the
    // toast); every other screen is built the first time it is asked for, in the place in the
    // hierarchy it has here. Each later builder names the entries it fills.
    MainScreen* hub = nullptr;
    // Sets hub, which the task screens, the main menu and the crate slots below all use, so this
    // has to stay ahead of them. Capturing everything by reference suits BuildNow, whose work is
    // done while these locals still exist.
    u.BuildNow([&] {
        hub = BuildMainScreen(screens, u);
        hub->storyManager = storyManager;
        hub->storyScenes = storyScenes;
    });
    // The arguments are a name, the builder, and then the registry entries it fills. The entries
    // listed have to match those the builder assigns, since it is through them that the first
    // request finds its builder.
    u.BuildLater(
        "find item",
        [screens, &u] {
            RectTransform* finder = Rect("FindItemScreen", screens, Fill());
            auto* findItem = finder->gameObject()->AddComponent<FindItemScreen>();
            Label("Nothing", finder, Fill(), "NO MISSION REWARDS THIS ITEM YET", 34, Palette::Dim,
                  TextAnchor::MiddleCenter);
            // Fetches the label just made by its position, so it must remain the first child of
            // the finder; anything added before it would be taken for the notice.
            findItem->nothingFound = finder->GetChild(0)->gameObject();
            // The function itself is handed over, not called: the screen makes its level panels
            // when it has results to show.
            findItem->levelPanelFactory = BuildLevelPanel;
            u.findItemScreen = findItem;
            finder->gameObject()->SetActive(false);
        },
        u.findItemScreen);
    u.BuildLater(
        "character",
        [screens, &u] {
            // Only the root and its component are made here, with no widgets.
            RectTransform* character = Rect("CharacterScreen", screens, Fill());
            u.characterScreen = character->gameObject()->AddComponent<CharacterScreen>();
            character->gameObject()->SetActive(false);
        },
        u.characterScreen);
    // Built now: its objects (the combat templates, the time manager) serve other screens too, and
    // the developer's sandbox battles run on its hero.
    u.BuildNow([&] {
        BuildBattleObjects(screens, u);
        BuildCombatSandbox(u);
    });
    // One builder serves five entries, so the first request for any of them builds the whole
    // group. The same holds for the other groups listed below with several entries.
    u.BuildLater(
        "arsenal", [screens, &u] { BuildArsenalScreens(screens, u); }, u.armoryScreen,
        u.equippedWeaponsScreen, u.weaponSelectionScreen, u.prepareToBattleAltScreen, u.combatPlanningScreen);
    u.BuildLater(
        "weapon page", [screens, &u] { BuildWeaponPageScreens(screens, u); }, u.weaponUpgradeScreen,
        u.mergeScreen, u.weaponUnlockedScreen, u.skillTreeScreen, u.weaponInfoPopup);
    u.BuildLater(
        "weapon slot", [screens, &u] { BuildWeaponSlotScreen(screens, u); }, u.weaponSlotScreen);
    u.BuildLater(
        "run", [screens, &u] { BuildTheHiveScreen(screens, u); }, u.theHiveScreen);
    // Needs the hub, so it must follow the step that sets it. Made late, it would also have to
    // copy the pointer instead of capturing the local by reference.
    u.BuildNow([&] { BuildTaskScreens(screens, u, hub); });
    u.BuildLater(
        "vivadovi", [screens, &u] { BuildNoRestScreen(screens, u); }, u.vivadoviScreen);
    u.BuildLater(
        "tower", [screens, &u] { BuildArgentTowerScreen(screens, u); }, u.towerScreen);
    u.BuildLater(
        "challenges", [screens, &u] { BuildChallengesScreen(screens, u); }, u.challengesScreen);
    u.BuildLater(
        "base virav", [screens, &u] { BuildBaseViravScreen(screens, u); }, u.baseViravScreen);
    u.BuildLater(
        "warehouse", [screens, &u] { BuildWarehouseScreen(screens, u); }, u.warehouseScreen);
    u.BuildLater(
        "intel", [screens, &u] { BuildIntellOperationsScreen(screens, u); }, u.intelScreen);
    u.BuildLater(
        "cargo", [screens, &u] { BuildRavenScreen(screens, u); }, u.ravenScreen);
    u.BuildLater(
        "all events", [screens, &u] { BuildAllEventsScreen(screens, u); }, u.allEventsScreen);
    u.BuildLater(
        "event", [screens, &u] { BuildEventScreen(screens, u); }, u.eventScreen);
    u.BuildLater(
        "shipments", [screens, &u] { BuildSummonScreen(screens, u); }, u.summonScreen);
    u.BuildLater(
        "store", [screens, &u] { BuildStoreScreens(screens, u); }, u.storeScreen, u.bundleContentScreen,
        u.weaponBundleScreen);
    // The plain prepareToBattleScreen belongs to this group, while prepareToBattleAltScreen comes
    // with the arsenal; asking for one does not build the other.
    u.BuildLater(
        "world map", [screens, &u] { BuildWorldMap(screens, u); }, u.mapScreen, u.wikiScreen,
        u.battleContentScreen, u.prepareToBattleScreen, u.levelRefreshPopup);
    // Its activator destroys it on a device without the permission, at the first frame.
    u.BuildNow([&] { BuildCheatsScreen(screens, u); });
    u.BuildNow([&] {
        // The menu goes on the canvas itself, beside Screens and after it, so it is drawn over the
        // screens. The popups follow on the same parent and so lie above the menu.
        BuildMainMenu(canvasRt, u, hub)->zvCanvasScaler = wideScaler;
        BuildPopups(canvasRt, u);
        // Adds to the hub made by the first step rather than to the canvas, and therefore needs
        // hub to be set by now.
        BuildHubCrateSlots(*hub);
        ConnectCrateOpening();
    });
    // Declared between the popups and the topmost layers, and that is the place its canvas
    // children take even when they are built much later. Moving this call would move them in the
    // layering.
    u.BuildLater(
        "crates", [screens, canvasRt, &u] { BuildCrateScreens(screens, canvasRt, u, nullptr); },
        u.openLootboxScreen, u.lootboxInfoPopup);
    // The topmost layers, in drawing order: the tutorial goes over the energy popup, the story's
    // interface over the tutorial, and the toast and the dark sheet over those.
    u.BuildNow([&] {
        BuildPurchaseEnergyPopup(canvasRt, u);
        BuildTutorialOverlay(canvasRt, u);
        BuildStoryUI(canvasRt, u, *storyEngine);
        BuildToastAndFader(canvasRt, u);
        BuildDebugScreen(canvasRt, root);
    });

    // Filled in last, so the builders that are given root above, BuildMainScene and
    // BuildDebugScreen, run before these two fields are set here. Code they call while building
    // must not count on them.
    root.ui = ui;
    root.storyManager = storyManager;
}

} // namespace Grimward
