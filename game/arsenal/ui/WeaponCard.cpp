/*
 * Draws a weapon, a weapon requirement or an empty slot on one kind of card and reports taps
 * through a callback. The card keeps its weapon and its selected, disabled and notification states
 * apart from the widgets, so these can be set before the widgets exist. BuildElements creates the
 * widgets on demand, while DrawOn borrows those of another card; both end by replaying the stored
 * states. UpdateVisuals then repaints from the weapon, skipping absent widgets. The builder at the
 * end lays out the standard card and leaves it blank until one of the Init methods fills it.
 */
#include "game/arsenal/ui/WeaponCard.h"
#include "game/app/GameState.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIColors.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

// Tolerates an unset reference, since a layout may lack an element and a card that left its view
// has none.
void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

bool WeaponCard::unlocked() const {
    return m_weapon && m_weapon->unlocked();
}

bool WeaponCard::unlockAvailable() const {
    return m_weapon && m_weapon->unlockAvailable();
}

// Sizes are counted in bytes. With a limit of 16, a 20-byte name keeps its first 15 bytes and
// gains three dots, 18 in total; a 16-byte name stays whole. A limit below 1 turns cutting off.
std::string WeaponCard::CutName(const std::string& name, int maxLength) {
    if (static_cast<int>(name.size()) <= maxLength || maxLength < 1) return ToUpper(name);
    return ToUpper(name.substr(0, static_cast<size_t>(maxLength - 1)) + "...");
}

// An empty result means that the tag is not one of the three ranges; UpdateVisuals relies on it to
// leave the label alone.
std::string WeaponCard::RangeText(WeaponTag rangeTag) {
    switch (rangeTag) {
    case WeaponTag::Long_Range:
        return "MID-TO-LONG";
    case WeaponTag::Medium_Range:
        return "ALL RANGES";
    case WeaponTag::Short_Range:
        return "CLOSE-TO-MID";
    default:
        return {};
    }
}

void WeaponCard::Start() {
    HookButton();
}

// Can be called repeatedly: a button already found is not subscribed twice, and a card on a view
// keeps using the view's button, which DrawOn connected.
void WeaponCard::HookButton() {
    // Also at Init: a list card placed by this frame's layout answers a tap before its Start.
    if (m_button || m_view) return;
    m_button = GetComponent<Button>();
    if (m_button) m_button->onClick.Add(this, &WeaponCard::OnTap);
}

void WeaponCard::OnTap() {
    // Passes this card, not the view it may be drawn on, so the receiver gets the card that holds
    // the weapon.
    if (onTapCallback) onTapCallback(this);
}

void WeaponCard::MakeButtonInteractable(bool state) {
    // Remembered even when there is no button yet, because DrawOn applies it to the button of the
    // view.
    m_interactable = state;
    if (m_button) m_button->SetInteractable(state);
}

// Gives the card a new weapon and clears the selection, overlay and notification left by the
// previous one. The button is hooked before it is made interactable, so that there is a button to
// set, and the repaint comes last.
void WeaponCard::Init(std::shared_ptr<Weapon> weapon, Callback onTapWeaponCardCallback) {
    m_weapon = std::move(weapon);
    HookButton();
    MakeButtonInteractable(true);
    onTapCallback = std::move(onTapWeaponCardCallback);
    m_selected = false;
    m_selectionTint.reset();
    m_disabledShown = m_reasonShown = m_notificationShown = false;
    if (selection) {
        selection->gameObject()->SetActive(false);
        defaultSelectionColor = selection->color;
    }
    Show(disabled, false);
    Show(disabledText, false);
    Show(notification, false);
    UpdateVisuals();
}

// Runs the pending builder once; later calls find none and return. States set while the card had
// no widgets are painted at the end.
void WeaponCard::BuildElements() {
    if (!elementsBuilder) return;
    const auto build = std::move(elementsBuilder);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. Doing so
    // before the call also makes a nested BuildElements return at once.
    elementsBuilder = nullptr;
    build(*this);
    if (m_view) return; // drawn on a view, which showed everything
    if (selection) defaultSelectionColor = selection->color;
    ApplyStates();
}

// Makes this card paint on another card's widgets and take its taps, while weapon and states stay
// here. Drawing on itself or on the current view is a no-op. A different card already drawn on
// that view is not detached here, so it must leave first, or both would answer the same tap.
void WeaponCard::DrawOn(WeaponCard& view) {
    if (&view == this || m_view.get() == &view) return;
    LeaveView();
    // Copies just the base-class parts, the widget references and the look settings; the view's
    // weapon and states are not taken over.
    static_cast<WeaponCardElements&>(*this) = view;
    static_cast<WeaponCardLook&>(*this) = view;
    defaultSelectionColor = view.defaultSelectionColor;
    elementsBuilder = nullptr;
    m_view = &view;
    // After LeaveView this is either null or the card's own button, which must stop reporting taps
    // now that the view's button does.
    if (m_button) m_button->onClick.Remove(this, &WeaponCard::OnTap);
    m_button = view.GetComponent<Button>();
    if (m_button) {
        m_button->onClick.Add(this, &WeaponCard::OnTap);
        m_button->SetInteractable(m_interactable);
    }
    ApplyStates();
}

// Unsubscribes while m_button still points at the view's button, then drops the borrowed
// references so that later updates cannot paint on a view now used by another card. The card's own
// button is hooked again at the next HookButton, for example from Init with a weapon.
void WeaponCard::LeaveView() {
    if (!m_view) return;
    if (m_button) m_button->onClick.Remove(this, &WeaponCard::OnTap);
    m_button = nullptr;
    m_view = nullptr;
    static_cast<WeaponCardElements&>(*this) = WeaponCardElements{};
}

// Replays the stored states on widgets that have just been built or borrowed and may still show
// something else.
void WeaponCard::ApplyStates() {
    if (selection) {
        selection->color = m_selectionTint ? *m_selectionTint : defaultSelectionColor;
        selection->gameObject()->SetActive(m_selected);
    }
    Show(disabled, m_disabledShown);
    if (disabledText) {
        disabledText->gameObject()->SetActive(m_reasonShown);
        if (m_reasonShown) disabledText->text = m_reason;
    }
    Show(notification, m_notificationShown);
    UpdateVisuals();
    // Must follow UpdateVisuals, which sets the picture's colour from the unlocked state alone and
    // would undo the disabled look.
    if (m_disabledShown && image) image->color = lockedColor;
}

// Resolves the type to the player's owned weapon and hands over to the main Init; when there is
// none, the callback is dropped and the card hidden.
void WeaponCard::Init(ItemType shardsType, Callback onTap) {
    auto owned = WeaponManager::GetWeapon(shardsType);
    if (!owned) {
        // A crate view can outlive the weapon it names; an empty card would draw nonsense.
        Debug::LogError("No owned weapon of type " + std::string(EnumName(shardsType)) + " to show");
        gameObject()->SetActive(false);
        return;
    }
    Init(std::move(owned), std::move(onTap));
}

void WeaponCard::UpdateVisuals() {
    // An unbuilt card is drawn when its elements are built.
    if (!m_weapon || !elementsBuilt()) return;
    const Weapon& w = *m_weapon;
    const bool isUnlocked = w.unlocked();
    // Locked weapons are still drawn, with level, power and star rank hidden, but each repaint
    // logs an error.
    if (!isUnlocked) Debug::LogError(kLockedError);
    if (weaponName) weaponName->text = CutName(w.name, maxNameLength);
    if (rarity) {
        rarity->text = ToUpper(ToString(w.rarity));
        if (UIColors::ME) rarity->color = UIColors::ME->RarityColor(w.rarity);
    }
    if (rarityGlow && UIColors::ME) rarityGlow->color = UIColors::ME->RarityGlowColor(w.rarity);
    if (rarityPlate) {
        switch (w.rarity) {
        case WeaponTag::Epic:
            rarityPlate->color = epicColor;
            break;
        case WeaponTag::Rare:
            rarityPlate->color = rareColor;
            break;
        case WeaponTag::Legendary:
            rarityPlate->color = legendaryColor;
            break;
        // Common weapons and tags that are not a rarity share this colour.
        default:
            rarityPlate->color = commonColor;
            break;
        }
    }
    if (slot) slot->text = ToUpper(ToString(w.slotType));
    if (weaponType) weaponType->text = ArsenalText::TagTitle(w.weaponType);
    if (range) {
        // A tag outside the three ranges keeps whatever the label said.
        const std::string wording = RangeText(w.range);
        if (!wording.empty()) range->text = wording;
    }
    if (rangeIcon) {
        rangeIcon->gameObject()->SetActive(true);
        rangeIcon->sprite = SpriteManager::GetRangeSprite(w.range);
    }
    if (starsRank) {
        starsRank->gameObject()->SetActive(isUnlocked);
        if (isUnlocked) starsRank->sprite = SpriteManager::GetStarsRank(w.stars.level());
    }
    Show(lockedIcon, !isUnlocked);
    if (description) description->text = w.description();
    if (image) {
        // Shown first because an earlier weapon without a sprite may have left the picture hidden;
        // it is hidden again below if this one has none either.
        image->gameObject()->SetActive(true);
        image->sprite = SpriteManager::GetSprite(w.shardsType);
        if (!image->sprite) image->gameObject()->SetActive(false);
        image->color = isUnlocked ? normalColor : lockedColor;
    }
    if (damageType) damageType->sprite = SpriteManager::GetSprite(w.damageType);
    if (power) {
        power->gameObject()->SetActive(isUnlocked);
        if (isUnlocked)
            power->text = (addPowerText ? kPowerPrefix : "") + ArsenalText::Whole(w.stats.power());
    }
    if (level) {
        level->gameObject()->SetActive(isUnlocked);
        if (isUnlocked) level->text = levelPrefix + std::to_string(w.level.level());
    }
    if (tags) tags->text = ToUpper(ExtMethods::Flatten(w.tags, ", "));
    Show(unlockAvailableLabel, w.unlockAvailable());
    if (!stars.empty()) {
        // Dims the whole row before lighting the earned stars, so a reused card loses the stars of
        // its last weapon. Three stars light dots 0 to 2; a level above the number of dots lights
        // just the dots there are.
        for (auto& star : stars)
            if (star) star->color = starColorDisabled;
        if (isUnlocked)
            for (int i = 0; i < w.stars.level() && i < static_cast<int>(stars.size()); ++i)
                if (stars[size_t(i)]) stars[size_t(i)]->color = starColor;
    }
    const auto& profile = GameState::profile;
    // Without a profile or inventory the card counts zero shards.
    UpdateSlider(profile && profile->inventory ? profile->inventory->AmountOf(w.shardsType) : 0);
    if (shardType) {
        shardType->gameObject()->SetActive(GameState::showDebugInfo);
        if (GameState::showDebugInfo) shardType->text = std::string(EnumName(w.shardsType));
    }
}

// Updates the shard bar, its figures and the notice text. Without a slider none of them change,
// because the method returns first. With 15 shards of 20 needed the bar stands at 0.75 and the
// text reads 15/20.
void WeaponCard::UpdateSlider(int shardsAmount) {
    if (!shardsSlider || !m_weapon) return;
    std::string needText;
    if (m_weapon->starsCapReached()) {
        needText = "MAX";
        shardsSlider->SetValue(1);
        if (shardsSliderFill) shardsSliderFill->color = sliderFullColor;
    } else {
        const int need = m_weapon->shardsNeeded();
        const bool met = shardsAmount >= need;
        if (notificationText) {
            notificationText->gameObject()->SetActive(met);
            if (met)
                notificationText->text = m_weapon->unlocked() ? "Upgrade Available!" : "Unlock Available!";
        }
        // A price without shards needs none: the bar is full rather than a division by zero.
        shardsSlider->SetValue(need > 0 ? float(shardsAmount) / float(need) : 1.0f);
        if (shardsSliderFill) shardsSliderFill->color = met ? sliderFullColor : sliderColor;
        needText = std::to_string(need);
    }
    if (shards) shards->text = "<color=white>" + std::to_string(shardsAmount) + "</color>/" + needText;
    // Comes last and has the final say on visibility: a card with forceHideShards still computes
    // its bar but does not show it.
    shardsSlider->gameObject()->SetActive(!forceHideShards);
}

// Shows what a requirement asks for instead of an owned weapon, and leaves m_weapon untouched. The
// widgets are built first, since the lines below write to them directly and their contents are not
// stored for a later build.
void WeaponCard::Init(const WeaponRequirement& requirement, Callback onTapWeaponCardCallback) {
    BuildElements();
    // With nobody to report to, the button is switched off instead of accepting taps that do
    // nothing.
    if (!onTapWeaponCardCallback) MakeButtonInteractable(false);
    if (requirement.exactType) {
        if (image) {
            image->gameObject()->SetActive(true);
            image->sprite = SpriteManager::GetSprite(requirement.weaponType);
            image->color = lockedColor;
        }
    } else {
        // Any weapon type will do, so there is no picture; the damage icon appears only if the
        // requirement fixes that type.
        Show(image, false);
        if (damageType) {
            damageType->gameObject()->SetActive(requirement.exactDamageType);
            if (requirement.exactDamageType)
                damageType->sprite = SpriteManager::GetSprite(requirement.damageType);
        }
    }
    Show(power, false);
    if (starsRank) {
        starsRank->gameObject()->SetActive(true);
        starsRank->sprite = SpriteManager::GetStarsRank(requirement.minStars);
    }
    if (level) {
        // A minimum of 0 means no level condition, so the label is hidden rather than reading 0.
        const bool shown = requirement.minLevel > 0;
        level->gameObject()->SetActive(shown);
        if (shown) level->text = levelPrefix + ArsenalText::Whole(requirement.minLevel);
    }
    // Tints the image on the card's own object by whether a matching weapon is available.
    if (auto* own = GetComponent<Image>()) own->color = requirement.WeaponAvailable() ? reqColorA : reqColorB;
    onTapCallback = std::move(onTapWeaponCardCallback);
}

// Draws an empty slot that asks for a star rank and a damage type. As with a requirement, the
// widgets must exist first and a missing callback makes the card untappable.
void WeaponCard::InitAsPlaceholder(int starsCount, WeaponTag damage, Callback callback) {
    BuildElements();
    if (!callback) MakeButtonInteractable(false);
    if (starsRank) {
        starsRank->gameObject()->SetActive(true);
        starsRank->sprite = SpriteManager::GetStarsRank(starsCount);
    }
    if (damageType) damageType->sprite = SpriteManager::GetSprite(damage);
    // No weapon yet: the dark look of an empty slot, not the white of a plate waiting for a rarity.
    if (rarityPlate) rarityPlate->color = UIKit::Palette::Locked;
    if (rarityGlow) rarityGlow->color = UIKit::Palette::BarBack;
    Show(rangeIcon, false);
    Show(image, false);
    Show(level, false);
    onTapCallback = std::move(callback);
}

void WeaponCard::InitAsPlaceholder(int starsCount, WeaponTag damage, ItemType shard, Callback callback) {
    // The base placeholder hides the picture, so it has to run before the shard's sprite is shown.
    InitAsPlaceholder(starsCount, damage, std::move(callback));
    if (image) {
        image->gameObject()->SetActive(true);
        image->sprite = SpriteManager::GetSprite(shard);
        image->color = lockedColor;
    }
}

// Changes the look and the flags but not the button: taps still reach the callback, and a caller
// that wants them stopped must use MakeButtonInteractable. An empty text leaves an earlier reason
// in place.
void WeaponCard::DisableCard(const std::string& text) {
    cardDisabled = true;
    m_disabledShown = true;
    if (!text.empty()) {
        m_reasonShown = true;
        m_reason = text;
    }
    Show(disabled, true);
    if (image) image->color = lockedColor;
    if (!text.empty() && disabledText) {
        disabledText->gameObject()->SetActive(true);
        disabledText->text = text;
    }
}

void WeaponCard::EnableCard() {
    cardDisabled = false;
    m_disabledShown = m_reasonShown = false;
    Show(disabled, false);
    if (image) image->color = normalColor;
    Show(disabledText, false);
}

// Keeps a tint set by an earlier coloured selection; DeselectSlot is what drops it.
void WeaponCard::SelectSlot() {
    m_selected = true;
    Show(selection, true);
}

void WeaponCard::SelectSlot(const Color& color) {
    m_selected = true;
    // Stored before the widget check, so a card without widgets gets the tint when ApplyStates
    // runs.
    m_selectionTint = color;
    if (!selection) return;
    selection->gameObject()->SetActive(true);
    selection->color = color;
}

void WeaponCard::DeselectSlot() {
    m_selected = false;
    m_selectionTint.reset();
    if (!selection) return;
    selection->gameObject()->SetActive(false);
    selection->color = defaultSelectionColor;
}

// Before the widgets exist the stored flag answers; afterwards the frame itself does, so a built
// card without a selection frame reports false.
bool WeaponCard::selected() const {
    if (!elementsBuilt()) return m_selected;
    return selection && selection->gameObject()->activeSelf();
}

void WeaponCard::SetNotification(bool state) {
    m_notificationShown = state;
    Show(notification, state);
}

// Filters a list by tag: a card without a weapon is hidden whatever the tag.
void WeaponCard::SetActiveByTag(WeaponTag tag) {
    gameObject()->SetActive(m_weapon && m_weapon->HasTag(tag));
}

// Appends to the current label, so call it once after each repaint: UpdateVisuals rewrites the
// level of an unlocked weapon, and a second call would add a second suffix. Level 7 adds a smaller
// "/07" after the weapon level.
void WeaponCard::AddCharacterLevelToWeaponLevel(int characterLevel) {
    if (!level) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", characterLevel);
    level->text += "<size=40>/" + std::string(digits) + "</size>";
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

namespace {

const Color kStarLit(1, 0.82f, 0.25f, 1);
const Color kStarUnlit(0.25f, 0.28f, 0.32f, 1);

std::shared_ptr<Sprite> Dot() {
    return Resources::Load<Sprite>(PlaceholderSprites::kCircle);
}

// Everything on the card's plate: texts, icons, stars, the bar and the state overlays.
void BuildWeaponCardElements(WeaponCard& built) {
    // Delays the new widgets' wake-up until the function ends, when the card's references to them
    // are set.
    BuildScope scope;
    WeaponCard* card = &built;
    Transform* t = card->transform();
    Image* stripe =
        Panel("RarityPlate", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-8, 10}}, Color(1, 1, 1, 1), false);
    // Decorations ignore raycasts so that taps on them reach the card's button.
    stripe->raycastTarget = false;
    card->rarityPlate = stripe;
    Image* glow = Panel("Glow", t, At({0.5f, 1}, {0, -105}, {276, 150}), Color(1, 1, 1, 1), false);
    glow->raycastTarget = false;
    card->rarityGlow = glow;
    card->image = Icon(t, At({0.5f, 1}, {0, -105}, {260, 140}), nullptr);
    card->weaponName = Label("Name", t, At({0.5f, 1}, {0, -205}, {280, 40}), "", 28, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    card->weaponType = Label("Class", t, At({0.5f, 1}, {0, -240}, {280, 30}), "", 20, Palette::Dim,
                             TextAnchor::MiddleCenter);
    card->rarity = Label("Rarity", t, At({0, 1}, {80, -275}, {140, 30}), "", 20, Palette::Text,
                         TextAnchor::MiddleLeft, FontStyle::Bold);
    card->damageType = Icon(t, At({1, 1}, {-40, -275}, {36, 36}), nullptr);
    card->rangeIcon = Icon(t, At({1, 1}, {-84, -275}, {36, 36}), nullptr);
    card->level = Label("Level", t, At({0, 0}, {80, 78}, {140, 34}), "", 24, Palette::Text,
                        TextAnchor::MiddleLeft, FontStyle::Bold);
    card->power = Label("Power", t, At({1, 0}, {-80, 78}, {150, 34}), "", 24, Palette::Amber,
                        TextAnchor::MiddleRight, FontStyle::Bold);
    RectTransform* starRow = Rect("Stars", t, At({0.5f, 0}, {0, 36}, {260, 20}));
    // Drops old references, so that building again does not add ten more to the list.
    card->stars.clear();
    const std::shared_ptr<Sprite> dotSprite = Dot();
    for (int i = 0; i < 10; ++i) {
        // Ten dots at a pitch of 26 fill the 260-wide row: centres run from 13 to 247, leaving
        // half a pitch at both ends.
        Image* star = Icon(starRow, At({0, 0.5f}, {13 + 26 * float(i), 0}, {18, 18}), dotSprite);
        card->stars.emplace_back(star);
    }
    card->starsRank = Icon(t, At({0, 1}, {58, -36}, {96, 24}), nullptr);
    card->lockedIcon = LockIcon(t, At({0.5f, 1}, {0, -105}, {120, 34}))->GetComponent<Image>();
    card->lockedIcon->gameObject()->SetActive(false);
    card->shardsSlider = Bar("Shards", t, At({0.5f, 0}, {0, 10}, {260, 8}), Palette::Accent);
    card->shardsSlider->gameObject()->SetActive(false);

    Image* selection = Panel("Selection", t, Fill(-6), Color(0.3f, 0.85f, 0.95f, 0.9f), false);
    selection->raycastTarget = false;
    // Behind the card's body: only the frame around the card lights up.
    selection->transform()->SetAsFirstSibling();
    selection->gameObject()->SetActive(false);
    card->selection = selection;
    // Created after the texts and icons, so it draws over them and dims them.
    Image* overlay = Panel("Disabled", t, Fill(2), Color(0.02f, 0.02f, 0.03f, 0.72f), false);
    overlay->raycastTarget = false;
    overlay->gameObject()->SetActive(false);
    card->disabled = overlay;
    // On the dimmed picture: the name and figures below stay readable.
    card->disabledText = Label("Reason", t, At({0.5f, 1}, {0, -105}, {280, 50}), "", 30, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    card->disabledText->gameObject()->SetActive(false);
    // Added after the dimming overlay, so the notification dot stays bright on a disabled card.
    GameObject* dot = Icon(t, At({1, 1}, {-14, -14}, {24, 24}), dotSprite)->gameObject();
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    dot->SetActive(false);
    card->notification = dot;
}

} // namespace

WeaponCard* BuildWeaponCard(Transform* parent) {
    BuildScope scope; // the card wakes with its fields set
    Image* plate = Panel("WeaponCard", parent, At({0.5f, 0.5f}, {0, 0}, {300, 400}), Palette::PanelLight);
    auto* card = plate->gameObject()->AddComponent<WeaponCard>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    plate->gameObject()->AddComponent<ButtonReaction>();
    // These look settings are also what DrawOn copies to a card that borrows this one as its view.
    card->commonColor = Color(0.55f, 0.6f, 0.66f, 1);
    card->rareColor = Color(0.3f, 0.6f, 1, 1);
    card->epicColor = Color(0.7f, 0.35f, 1, 1);
    card->legendaryColor = Color(1, 0.7f, 0.15f, 1);
    card->lockedColor = kLockedTint;
    card->maxNameLength = 16;
    card->levelPrefix = "LV ";
    card->addPowerText = false;
    card->starColor = kStarLit;
    card->starColorDisabled = kStarUnlit;
    // Shards are not part of this game's progression: the bar exists and stays hidden.
    card->forceHideShards = true;
    card->elementsBuilder = &BuildWeaponCardElements;
    // Builds at once instead of leaving the builder pending. No weapon is set yet, so the repaint
    // at its end returns early and the labels stay empty.
    card->BuildElements();
    return card;
}

} // namespace Grimward
