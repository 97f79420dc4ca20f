/*
 * Assembles the story's screens in code: each builder lays out rectangles under the canvas or the
 * tutorial overlay, fills in the fields of the popup components, hands the result to the UI or the
 * Tutorial object and leaves it inactive. Control comes back through the click handlers, which
 * call a popup's own method, open or leave the weapon page, or move the StoryEngine on with Next.
 * The tutorial overlay has to exist before BuildStoryUI runs, because the tutorial objects become
 * its children.
 */
#include "game/story/ui/StoryScreensBuilder.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/content/CinematicSets.h"
#include "game/content/StoryVoice.h"
#include "game/foundation/ItemType.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/story/ui/StoryActionButton.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/StoryEngine.h"
#include "game/story/ui/StoryTitlePopup.h"
#include "game/ui/BlinkingUI.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

using namespace UIKit;

const Color kLetterbox(0, 0, 0, 0.92f);

// The popup finds its controls through the Ref fields filled here. The root goes inactive only at
// the end, when the fields, the handlers and the voice are in place.
void BuildDialogBox(Transform* canvas, UI& ui) {
    RectTransform* rt = Rect("StoryDialog", canvas, Fill());
    GameObject* root = rt->gameObject();
    // Taps go to the box alone while a line shows.
    root->AddComponent<RaycastTarget>();
    auto* box = root->AddComponent<StoryDialogPopup>();
    // Letterbox bars make the set read as a film.
    Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}}, kLetterbox, false);
    Panel("BottomBar", rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}}, kLetterbox, false);

    // With positions read as centres, the 1760 wide plate splits into two columns: the line spans
    // 40 to 1200 from the left edge (620 plus or minus 580) and the buttons 1220 to 1720 (1470
    // plus or minus 250). Widening one means moving the other, or the text runs under the buttons.
    Image* plate = Panel("Plate", rt, At({0.5f, 0}, {0, 200}, {1760, 300}), Palette::PanelLight);
    Transform* p = plate->transform();
    box->characterName = Label("Name", p, At({0, 1}, {330, -44}, {600, 50}), "", 36, Palette::Amber,
                               TextAnchor::MiddleLeft, FontStyle::Bold);
    // The size 32 equals the popup's kLineSize, the largest it may choose. Wrapping is on because
    // the whole line has to fit this box of 1160 by 196.
    Text* line =
        Label("Line", p, At({0, 1}, {620, -172}, {1160, 196}), "", 32, Palette::Text, TextAnchor::UpperLeft);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    line->lineSpacing = 1.1f;
    auto* typer = line->gameObject()->AddComponent<RichTextTyper>();
    typer->label = line;
    box->dialogLine = typer;

    // Makes one hidden button with a wrapping label and stores both through the reference
    // parameters, so the same code fills the reply fields and the action fields.
    auto reply = [&](const char* name, float y, Ref<Button>& button, Ref<Text>& label, const Color& color) {
        ButtonParts parts = MakeButton(name, p, At({1, 0.5f}, {-290, y}, {500, 86}), "", color, 26);
        parts.label->horizontalOverflow = HorizontalWrapMode::Wrap;
        button = parts.button;
        label = parts.label;
        parts.button->gameObject()->SetActive(false);
    };
    // Replies and actions use the same two places, so only one set can be on show at a time. The
    // centres are 104 apart and a button is 86 high, which leaves a gap of 18.
    reply("Reply1", 52, box->ReplyButton1, box->Reply1label, Palette::Button);
    reply("Reply2", -52, box->ReplyButton2, box->Reply2label, Palette::Button);
    reply("Action1", 52, box->ActionButton1, box->Action1label, Color(0.45f, 0.1f, 0.08f, 1));
    reply("Action2", -52, box->ActionButton2, box->Action2label, Color(0.45f, 0.1f, 0.08f, 1));
    // Both replies call the same method, so the popup is not told which one was picked; the
    // actions have a method each because their callbacks differ. The handlers come after the calls
    // above, which fill the Refs used here.
    box->ReplyButton1->onClick.Add(box, &StoryDialogPopup::ButtonPressed);
    box->ReplyButton2->onClick.Add(box, &StoryDialogPopup::ButtonPressed);
    box->ActionButton1->onClick.Add(box, &StoryDialogPopup::FirstActionPressed);
    box->ActionButton2->onClick.Add(box, &StoryDialogPopup::SecondActionPressed);

    // The caption is a child of the dialog's root with a switch of its own: it can be seen only
    // while the dialog is open, and it starts off so that a plain line shows without it. Only the
    // task's name changes; the title is fixed text.
    RectTransform* caption = Rect("NewTaskCaption", rt, At({0.5f, 1}, {0, -190}, {1000, 120}));
    Panel("Plate", caption, Fill(), Palette::Panel);
    Label("Title", caption, At({0.5f, 1}, {0, -28}, {900, 36}), "NEW TASK", 26, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    box->newTaskName = Label("Task", caption, At({0.5f, 0}, {0, 38}, {900, 50}), "", 34, Palette::Amber,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    box->newTaskCaption = caption->gameObject();
    caption->gameObject()->SetActive(false);

    // The voice does not start by itself. It loops because playback may begin up to
    // kVoiceRandomStart seconds into the clip, and a line can last longer than what is left.
    auto* voice = root->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->loop = true;
    voice->clip = StoryVoice::Clip();
    box->audioSource = voice;

    ui.storyDialogPopup = box;
    root->SetActive(false);
}

// The backing and the texts stay at full strength; the fade is done by the black cover alone,
// which carries the CanvasGroup. Alpha 1 hides the title and alpha 0 shows it.
void BuildTitleCard(Transform* canvas, UI& ui) {
    RectTransform* rt = Rect("StoryTitle", canvas, Fill());
    auto* card = rt->gameObject()->AddComponent<StoryTitlePopup>();
    Panel("Back", rt, Fill(), Color(0, 0, 0, 1), false);
    card->title = Label("Title", rt, At({0.5f, 0.5f}, {0, 40}, {1600, 110}), "", 84, Palette::Amber,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    card->subtitle = Label("Subtitle", rt, At({0.5f, 0.5f}, {0, -50}, {1600, 60}), "", 36, Palette::Dim,
                           TextAnchor::MiddleCenter);
    // The cover over the card: opaque first, then it clears to show the title.
    RectTransform* cover = Rect("Fade", rt, Fill());
    Panel("Black", cover, Fill(), Color(0, 0, 0, 1), false);
    card->fade = cover->gameObject()->AddComponent<CanvasGroup>();
    ui.storyTitlePopup = card;
    rt->gameObject()->SetActive(false);
}

// The StoryActionButton component sits on the button's own object, so switching that object off
// takes the control and the component together.
void BuildActionButton(Transform* canvas, UI& ui) {
    ButtonParts parts =
        MakeButton("StoryAction", canvas, At({0.5f, 0}, {0, 420}, {520, 110}), "", Palette::Amber, 38);
    parts.label->color = Palette::Ink;
    auto* action = parts.button->gameObject()->AddComponent<StoryActionButton>();
    action->button = parts.button;
    action->text = parts.label;
    ui.storyActionButton = action;
    parts.button->gameObject()->SetActive(false);
}

// A pointer of the guided tutorial: a text plate with an arrow. By default its tap hides it and the
// quest goes on (the next step acts, never the real button under it); with `press` its tap does what
// the control it names does, and the quest's own condition goes on.
GameObject* Pointer(Transform* parent, const char* name, const Place& place, const std::string& text,
                    StoryEngine& engine, bool pointsUp = false, std::function<void()> press = nullptr) {
    RectTransform* rt = Rect(name, parent, place);
    Panel("Plate", rt, Fill(), Color(0.1f, 0.3f, 0.35f, 0.95f));
    Label("Text", rt, Fill(12), text, 28, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The arrow stands 34 units outside the plate, above the top edge or below the bottom one, so
    // the text keeps the whole plate.
    Label("Arrow", rt, pointsUp ? At({0.5f, 1}, {0, 34}, {80, 60}) : At({0.5f, 0}, {0, -34}, {80, 60}),
          pointsUp ? "^" : "v", 48, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    auto* button = rt->gameObject()->AddComponent<Button>();
    GameObject* go = rt->gameObject();
    // The handler outlives this call, so it keeps copies: the object, the press action and a plain
    // pointer to the engine. The engine has to live as long as the pointers do.
    StoryEngine* e = &engine;
    button->onClick.Add([go, e, press] {
        // Hiding comes first: if Next or the press action switches this same pointer on again, a
        // later hide would undo it.
        go->SetActive(false);
        if (press)
            press();
        else
            e->Next();
    });
    rt->gameObject()->AddComponent<BlinkingUI>();
    go->SetActive(false);
    return go;
}

// A hint over the weapon page: it goes with the page, however the player leaves it.
class WeaponPageHint : public Behaviour {
protected:
    // Looks at the page each frame, so the page needs no knowledge of its hints. A missing page
    // counts as closed, and activeInHierarchy also catches a page whose parent was switched off.
    // The hint only turns itself off; something else has to switch it on again.
    void Update() override {
        WeaponUpgradeScreen* page = UI::WeaponUpgrade.get();
        if (!page || !page->gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
    }
};

// A marker the loadout tutorials switch on: no control of its own, the quest's condition goes on.
GameObject* Marker(Transform* parent, const char* name, const Place& place, const std::string& text) {
    RectTransform* rt = Rect(name, parent, place);
    auto* plate = Panel("Plate", rt, Fill(), Color(0.3f, 0.25f, 0.05f, 0.6f));
    // Neither the plate nor the text takes taps, so a press or a drag goes through the marker to
    // the control it covers. Leaving either one on would block the very button the lesson points
    // at.
    plate->raycastTarget = false;
    Text* label =
        Label("Text", rt, Fill(8), text, 26, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    label->raycastTarget = false;
    rt->gameObject()->AddComponent<BlinkingUI>();
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The outer rectangle fills the parent and carries the RaycastTarget kept in popup->rt, while the
// visible plate is a child at the given place. Catching taps across the screen can thus be
// switched apart from the bubble itself.
TutorialPopup* Bubble(Transform* parent, const char* name, const Place& place) {
    RectTransform* rt = Rect(name, parent, Fill());
    auto* popup = rt->gameObject()->AddComponent<TutorialPopup>();
    popup->rt = rt->gameObject()->AddComponent<RaycastTarget>();
    RectTransform* plate = Rect("Bubble", rt, place);
    Panel("Plate", plate, Fill(), Palette::PanelLight);
    // The text's anchors start at 35% of the plate's height to stay clear of the button: on a
    // plate 220 high that is 77, while the OK button, 60 high and centred at 44, reaches 74.
    popup->label = Label("Text", plate, {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, "", 28,
                         Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts ok = MakeButton("Ok", plate, At({0.5f, 0}, {0, 44}, {260, 60}), "OK", Palette::Amber, 28);
    ok.label->color = Palette::Ink;
    popup->button = ok.button;
    rt->gameObject()->SetActive(false);
    return popup;
}

TutorialLoadoutPopup* LoadoutPanel(Transform* parent, const char* name, const Place& place) {
    RectTransform* rt = Rect(name, parent, Fill());
    auto* popup = rt->gameObject()->AddComponent<TutorialLoadoutPopup>();
    popup->rt = rt->gameObject()->AddComponent<RaycastTarget>();
    // A tap anywhere while the panel locks input, or on the panel itself, continues.
    rt->gameObject()->AddComponent<Button>()->onClick.Add(popup, &TutorialLoadoutPopup::OnTap);
    RectTransform* panel = Rect("Panel", rt, place);
    Panel("Plate", panel, Fill(), Palette::PanelLight);
    panel->gameObject()->AddComponent<Button>()->onClick.Add(popup, &TutorialLoadoutPopup::OnTap);
    popup->panel = panel;
    popup->label = Label("Text", panel, {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -16}}, "", 28,
                         Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The action text takes the lower 35%, where a bubble has its OK button; here the whole panel
    // is the button.
    popup->action = Label("Action", panel, {{0, 0}, {1, 0.35f}, {0.5f, 0.5f}, {0, 0}, {-36, -8}}, "", 24,
                          Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->action->horizontalOverflow = HorizontalWrapMode::Wrap;
    rt->gameObject()->SetActive(false);
    return popup;
}

GameObject* FirstRewardScreen(Transform* parent, StoryEngine& engine) {
    // Modal fills root and returns the panel for the content. The handler below copies root, so it
    // has to be made after that call.
    GameObject* root = nullptr;
    Image* panel = Modal("FirstRewardScreen", parent, {900, 620}, root);
    Transform* p = panel->transform();
    Label("Title", p, At({0.5f, 1}, {0, -60}, {800, 60}), "FIRST REWARD", 46, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Icon(p, At({0.5f, 0.5f}, {0, 40}, {360, 220}), SpriteManager::GetSprite(ItemType::w_pistol01));
    Label("Text", p, At({0.5f, 0.5f}, {0, -110}, {800, 60}), "Barret's pistol is yours now.", 30,
          Palette::Text, TextAnchor::MiddleCenter);
    ButtonParts take = MakeButton("Take", p, At({0.5f, 0}, {0, 70}, {320, 84}), "TAKE", Palette::Amber, 34);
    take.label->color = Palette::Ink;
    StoryEngine* e = &engine;
    take.button->onClick.Add([root, e] {
        root->SetActive(false);
        e->Next();
    });
    root->SetActive(false);
    return root;
}

void BuildTutorialObjects(Transform* canvas, UI& ui, StoryEngine& engine) {
    // Without an overlay the tutorial objects have no parent and no fields to be kept in, so none
    // are made.
    Tutorial* tut = ui.tutorialOverlay.get();
    if (!tut) return;
    Transform* t = tut->transform();
    // Objects another builder made stay; the story fills in the rest.
    if (!tut->FirstRewardScreen) tut->FirstRewardScreen = FirstRewardScreen(t, engine);
    // The rifle lesson's pointers press what they name: the rifle's card, the page's BACK. The step
    // places the first one over the card.
    if (!tut->OpenPrimaryButton)
        tut->OpenPrimaryButton = Pointer(t, "OpenPrimaryButton", At({0.5f, 0.5f}, {0, 260}, {620, 90}),
                                         "Open your assault rifle", engine, false, [] {
                                             // The rifle is looked up at the tap, not while
                                             // building. If the weapon or the page is missing, the
                                             // tap just hides the pointer and the engine is not
                                             // advanced.
                                             auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
                                             if (rifle && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(rifle);
                                         });
    // The weapon page's upgrade lesson: a marker over the level tab's button, then a pointer home.
    if (!tut->WeaponUpgrade) {
        tut->WeaponUpgrade =
            Marker(t, "WeaponUpgrade", At({1, 0}, {-323, 340}, {540, 64}), "TAP TO LEVEL UP YOUR RIFLE");
        tut->WeaponUpgrade->AddComponent<WeaponPageHint>();
    }
    if (!tut->WeaponCloseAll) {
        tut->WeaponCloseAll = Pointer(t, "WeaponCloseAll", At({1, 1}, {-200, -190}, {380, 90}),
                                      "Done. Back to the base", engine, true, [] {
                                          // Back is called only while the weapon page is the
                                          // current screen; otherwise the tap hides the pointer
                                          // and leaves the screens alone.
                                          if (UI::WeaponUpgrade && UI::WeaponUpgrade->isCurrent())
                                              UI::WeaponUpgrade->Back();
                                      });
        tut->WeaponCloseAll->AddComponent<WeaponPageHint>();
    }
    // From here to VivadoviStart the pointers pass no press action, so their tap calls Next on the
    // engine.
    if (!tut->ShipmentsPurchase)
        tut->ShipmentsPurchase = Pointer(t, "ShipmentsPurchase", At({0.5f, 0}, {300, 330}, {520, 90}),
                                         "Open ten shipments", engine);
    if (!tut->RavenOne)
        tut->RavenOne =
            Pointer(t, "RavenOne", At({0.5f, 0.5f}, {-540, 220}, {520, 90}), "Pick a cargo ship", engine);
    if (!tut->RavenItem)
        tut->RavenItem =
            Pointer(t, "RavenItem", At({0.5f, 0.5f}, {-440, 330}, {380, 90}), "Choose the cargo", engine);
    if (!tut->RavenSend)
        tut->RavenSend =
            Pointer(t, "RavenSend", At({0.5f, 0}, {170, 330}, {520, 90}), "Send the ship", engine);
    if (!tut->ArgentTowerStart)
        tut->ArgentTowerStart = Pointer(t, "ArgentTowerStart", At({0.5f, 0}, {0, 330}, {520, 90}),
                                        "Start the tower floor", engine);
    if (!tut->VivadoviStart)
        tut->VivadoviStart =
            Pointer(t, "VivadoviStart", At({0.5f, 0}, {0, 330}, {520, 90}), "Enter the Vivadovi", engine);
    if (!tut->CombatPlanningSwapA)
        tut->CombatPlanningSwapA =
            Marker(t, "CombatPlanningSwapA", At({0.5f, 0.5f}, {-420, -120}, {560, 70}), "DRAG INTO ROOM 1");
    if (!tut->CombatPlanningSwapB)
        tut->CombatPlanningSwapB =
            Marker(t, "CombatPlanningSwapB", At({0.5f, 0.5f}, {0, -120}, {560, 70}), "DRAG INTO ROOM 2");
    if (!tut->BlinkingPower)
        tut->BlinkingPower = Marker(t, "BlinkingPower", At({0.5f, 1}, {0, -230}, {520, 70}), "ENEMY POWER");
    // Bubbles and loadout panels are built with empty labels, so their text has to be set on the
    // popup before the player sees it.
    if (!tut->ChooseWeaponButton)
        tut->ChooseWeaponButton = Bubble(t, "ChooseWeaponButton", At({0.5f, 0.5f}, {-420, 220}, {620, 220}));
    if (!tut->StartMainCampaign)
        tut->StartMainCampaign = Bubble(t, "StartMainCampaign", At({1, 0}, {-420, 320}, {560, 200}));
    if (!tut->CombatPlanningEnemy)
        tut->CombatPlanningEnemy =
            LoadoutPanel(t, "CombatPlanningEnemy", At({0.5f, 1}, {0, -300}, {760, 220}));
    if (!tut->CombatPlanningGear)
        tut->CombatPlanningGear = LoadoutPanel(t, "CombatPlanningGear", At({0.5f, 0}, {0, 300}, {860, 220}));
    if (!tut->Level21Tutorial)
        tut->Level21Tutorial = LoadoutPanel(t, "Level21Tutorial", At({0.5f, 1}, {0, -300}, {900, 220}));
    (void)canvas;
}

} // namespace

// Call it once, after ui.tutorialOverlay is set. A second call would build another dialog box,
// title card and action button and point the UI at them, while the tutorial fields already filled
// would be kept.
void BuildStoryUI(Transform* canvas, UI& ui, StoryEngine& engine) {
    CinematicSets::Register();
    BuildDialogBox(canvas, ui);
    BuildTitleCard(canvas, ui);
    BuildActionButton(canvas, ui);
    BuildTutorialObjects(canvas, ui, engine);
}

} // namespace Grimward
