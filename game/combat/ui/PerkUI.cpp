/*
 * Lets the player choose one of the offered perks, with two popups around the same kind of card
 * list. A tap goes from the card's button through PerkUI::OnTap to PerkListUI::PerkSelected, which
 * marks the card and passes its perk to the popup. The Alt popup hands that perk on and closes at
 * once, while the Basic one shows its text and waits for the TAKE button. The builders at the end
 * create these objects in code and leave both popups hidden until their Init.
 */
#include "game/combat/ui/PerkUI.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/combat/battle/Perk.h"
#include "game/ui/SpriteManager.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/UIKit.h"

namespace Grimward {

// Resets the selection visuals, then adds one card per perk beside the prototype. Cards are
// appended to content, so Dispose must run before the next Init or the earlier cards stay in the
// row.
void PerkListUI::Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkSelected) {
    if (selection) selection->gameObject()->SetActive(false);
    if (name && description) {
        name->gameObject()->SetActive(false);
        description->gameObject()->SetActive(false);
    }
    if (perkUIproto && perkUIFactory) {
        Transform* parent = perkUIproto->transform()->parent();
        for (const auto& perk : perks) {
            PerkUI* card = perkUIFactory(parent);
            card->Init(perk, [this](PerkUI* tapped) { PerkSelected(tapped); });
            card->gameObject()->SetActive(true);
            content.push_back(card);
        }
        perkUIproto->gameObject()->SetActive(false);
    }
    m_perkSelected = std::move(onPerkSelected);
}

// Runs on each tap, so a second tap moves the one shared marker to the new card and reports again.
// Whether a tap is final is up to the callback.
void PerkListUI::PerkSelected(PerkUI* card) {
    if (!card) return;
    m_selectedPerk = card->perk;
    if (selection) {
        selection->gameObject()->SetActive(true);
        selection->SetParent(card->transform(), false);
        selection->SetLocalPosition(Vector3::zero);
        selection->SetAsFirstSibling(); // a glow behind the card's contents
    }
    if (name && description && m_selectedPerk) {
        name->gameObject()->SetActive(true);
        description->gameObject()->SetActive(true);
        name->text = m_selectedPerk->name;
        description->text = m_selectedPerk->description;
    }
    if (m_perkSelected) m_perkSelected(m_selectedPerk);
}

void PerkListUI::Dispose() {
    // The marker may be a child of a tapped card, so it goes back to the list before the cards are
    // destroyed, or it would go with them.
    if (selection) selection->SetParent(transform(), false);
    for (const auto& card : content)
        if (card) Object::Destroy(card->gameObject());
    content.clear();
}

// With a null perk the card keeps the picture and texts it already had.
void PerkUI::Init(std::shared_ptr<Perk> value, std::function<void(PerkUI*)> callback) {
    perk = std::move(value);
    m_callback = std::move(callback);
    if (image && perk) {
        // A perk without an icon of its own shows no picture at all.
        image->sprite = SpriteManager::GetSprite(*perk);
        image->gameObject()->SetActive(image->sprite != nullptr);
    }
    if (perkName && perk) perkName->text = perk->name;
    if (perkDescription && perk) perkDescription->text = perk->description;
}

void PerkUI::OnTap() {
    if (m_callback) m_callback(this);
}

void PerkSelectionPopupAlt::Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkTaken) {
    m_onPerkTaken = std::move(onPerkTaken);
    gameObject()->SetActive(true);
    // The bonus marker shows for exactly three perks, not for two or four.
    if (bonusPerk) bonusPerk->SetActive(perks.size() == 3);
    if (perkList)
        perkList->Init(perks, [this](std::shared_ptr<Perk> perk) { OnPerkPicked(std::move(perk)); });
}

void PerkSelectionPopupAlt::OnPerkPicked(std::shared_ptr<Perk> perk) {
    if (m_onPerkTaken) m_onPerkTaken(std::move(perk));
    if (perkList) perkList->Dispose();
    gameObject()->SetActive(false);
}

void PerkSelectionPopupBasic::Init(const std::vector<std::shared_ptr<Perk>>& perks,
                                   PerkCallback onPerkTaken) {
    m_onPerkTaken = std::move(onPerkTaken);
    gameObject()->SetActive(true);
    // TAKE stays hidden until a card is tapped, so the button cannot confirm before a choice is
    // made.
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(false);
    if (perkName) perkName->text = "";
    if (perkDescription) perkDescription->text = "";
    m_selectedPerk = nullptr;
    if (bonusPerk) bonusPerk->SetActive(perks.size() == 3);
    if (perkList)
        perkList->Init(perks, [this](std::shared_ptr<Perk> perk) { OnPerkPicked(std::move(perk)); });
}

// Only previews the perk: later taps replace it, and m_onPerkTaken is not called before
// PickAndClose.
void PerkSelectionPopupBasic::OnPerkPicked(std::shared_ptr<Perk> perk) {
    if (perk) {
        if (perkName) perkName->text = perk->name;
        if (perkDescription) perkDescription->text = perk->description;
    }
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(true);
    m_selectedPerk = std::move(perk);
}

// The selection is read from the list before Dispose runs on it; then the cards go and the popup
// hides.
void PerkSelectionPopupBasic::PickAndClose() {
    if (m_onPerkTaken && perkList) m_onPerkTaken(perkList->GetSelectedPerk());
    if (perkList) perkList->Dispose();
    gameObject()->SetActive(false);
}

// --- builders ---------------------------------------------------------------------------------

namespace {

using namespace UIKit;

// Builds one card, 300 by 380, whose texts stay empty until PerkUI::Init. The button is bound to
// this card's own OnTap, which is how the list learns which card was tapped.
PerkUI* BuildPerkCard(Transform* parent) {
    Image* plate = Panel("PerkCard", parent, At({0.5f, 0.5f}, {0, 0}, {300, 380}), Palette::PanelLight);
    auto* card = plate->gameObject()->AddComponent<PerkUI>();
    card->image = Icon(plate->transform(), At({0.5f, 1}, {0, -100}, {130, 130}), nullptr);
    // "Bonus Ranged Damage" and the like take two lines between the icon and the description, and
    // are set smaller only when two lines are not enough.
    card->perkName = Fit(Label("Name", plate->transform(), At({0.5f, 0}, {0, 172}, {270, 68}), "", 30,
                               Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold),
                         20, true);
    card->perkDescription = Label("Description", plate->transform(), At({0.5f, 0}, {0, 70}, {270, 110}), "",
                                  22, Palette::Text, TextAnchor::UpperCenter);
    card->perkDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    button->onClick.Add(card, &PerkUI::OnTap);
    return card;
}

GameObject* BonusMarker(Transform* parent) {
    Image* plate = Panel("BonusPerk", parent, At({0.5f, 1}, {0, -130}, {320, 48}), Palette::Amber, false);
    Label("Text", plate->transform(), Fill(), "BONUS PERK", 26, Palette::Panel, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    return plate->gameObject();
}

// Returns the root, which carries the popup component and is what gets hidden, and gives back
// through panel the area the contents are placed in.
GameObject* PopupFrame(Transform* parent, const char* name, Image*& panel) {
    GameObject* root = nullptr;
    panel = Modal(name, parent, {1100, 700}, root);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -60}, {900, 70}), "CHOOSE A PERK", 44, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    return root;
}

} // namespace

PerkListUI* BuildPerkList(Transform* parent, const std::string& name) {
    RectTransform* rt = Rect(name, parent, At({0.5f, 0.5f}, {0, -10}, {1000, 400}));
    auto* layout = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The layout only positions the cards and leaves their size alone. Three cards and two gaps
    // take 3 * 300 + 2 * 30 = 960 of the row's 1000.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    auto* list = rt->gameObject()->AddComponent<PerkListUI>();
    // The prototype is never copied: Init uses it to find the parent row, and the factory builds
    // each card afresh.
    PerkUI* proto = BuildPerkCard(rt);
    list->perkUIproto = proto;
    list->perkUIFactory = [](Transform* at) { return BuildPerkCard(at); };
    // The marker is an accent plate just larger than a card, drawn behind the card's contents.
    Image* marker = Panel("Selection", rt, At({0.5f, 0.5f}, {0, 0}, {320, 400}), Palette::Accent, false);
    marker->raycastTarget = false;
    // Until a card is tapped the marker is a child of the row, where the layout would otherwise
    // give it a card's place.
    marker->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    marker->gameObject()->SetActive(false);
    list->selection = static_cast<RectTransform*>(marker->transform());
    proto->gameObject()->SetActive(false);
    return list;
}

PerkSelectionPopupAlt* BuildPerkSelectionPopupAlt(Transform* parent) {
    Image* panel = nullptr;
    GameObject* root = PopupFrame(parent, "PerkSelectionPopupAlt", panel);
    auto* popup = root->AddComponent<PerkSelectionPopupAlt>();
    popup->perkList = BuildPerkList(panel->transform(), "PerkList");
    popup->bonusPerk = BonusMarker(panel->transform());
    root->SetActive(false);
    return popup;
}

// Adds to the shared frame and list the preview texts and the TAKE button, whose click runs
// PickAndClose, a step the Alt popup does without.
PerkSelectionPopupBasic* BuildPerkSelectionPopupBasic(Transform* parent) {
    Image* panel = nullptr;
    GameObject* root = PopupFrame(parent, "PerkSelectionPopupBasic", panel);
    auto* popup = root->AddComponent<PerkSelectionPopupBasic>();
    popup->perkList = BuildPerkList(panel->transform(), "PerkList");
    popup->bonusPerk = BonusMarker(panel->transform());
    popup->perkName = Label("PerkName", panel->transform(), At({0.5f, 0}, {-200, 90}, {560, 44}), "", 30,
                            Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->perkDescription =
        Label("PerkDescription", panel->transform(), At({0.5f, 0}, {-200, 50}, {560, 40}), "", 22,
              Palette::Text, TextAnchor::MiddleLeft);
    ButtonParts pick = MakeButton("PickPerkButton", panel->transform(), At({1, 0}, {-170, 70}, {260, 84}),
                                  "TAKE", Palette::Amber);
    pick.button->onClick.Add(popup, &PerkSelectionPopupBasic::PickAndClose);
    popup->PickPerkButton = pick.button;
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
