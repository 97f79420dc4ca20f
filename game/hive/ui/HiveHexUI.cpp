/*
 * Draws one room of the hive map and turns a tap on it into a call to the map's owner.
 * BuildHexTile assembles the widgets and hands the sprites and tints to the tile, Init then binds
 * a room and a callback, and UpdateVisuals redraws the whole tile from that room's type, state and
 * tier. The room data is shared with the grid and only read here, so after a change to the room
 * someone must call UpdateVisuals again. A small second behaviour bobs the help arrow.
 */
#include "game/hive/ui/HiveHexUI.h"
#include "game/content/HiveArt.h"
#include "game/hive/ui/HiveWidgets.h"
#include "game/render/AudioManager.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Grimward {

namespace {
// Switches the component's whole GameObject, children included, and lets a missing widget pass, so
// callers need no null checks of their own.
void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void HiveHexUI::Init(std::shared_ptr<HiveHex> hex, HexEnterCallback onHexEnter) {
    m_hex = std::move(hex);
    m_onHexEnter = std::move(onHexEnter);
    // Columns count in half steps: with the default spacings a room at r 1, q 1 lands at (150,
    // 250) and one at r 2, q 0 at (300, 0), so neighbours in a row differ by 2 in r.
    if (auto* rt = dynamic_cast<RectTransform*>(transform()))
        rt->SetAnchoredPosition(Vector2(float(m_hex->position.r) * float(horizontalSpacing) * 0.5f,
                                        float(m_hex->position.q) * float(verticalSpacing)));
    UpdateVisuals();
}

// Works in layers, and later ones win: the type picks the icon, the state tints the frame and
// hides what no longer applies, then the cover has the last word on the icon. It sets everything
// anew each time, so it can be called after any change.
void HiveHexUI::UpdateVisuals() {
    if (!m_hex) return;
    if (label) {
        label->text = "Lv " + std::to_string(m_hex->tier);
        // Starts hidden and is switched on further down only for battle rooms with a tier above 0.
        SetShown(label.get(), false);
    }
    // A null tint leaves the icon's present colour alone, as the Unknown room does.
    auto setIcon = [this](const std::shared_ptr<Sprite>& sprite, const Color* tint) {
        if (!icon) return;
        icon->sprite = sprite;
        if (tint) icon->color = *tint;
    };
    const bool battle = m_hex->type == HiveHexType::Boss || m_hex->type == HiveHexType::Enemy ||
                        m_hex->type == HiveHexType::Elite;
    switch (m_hex->type) {
    case HiveHexType::Boss:
        setIcon(BossSprite, &bossColor);
        break;
    case HiveHexType::Enemy:
        setIcon(EnemySprite, &enemyColor);
        break;
    case HiveHexType::Elite:
        setIcon(EliteSprite, &eliteColor);
        break;
    case HiveHexType::Armory:
        setIcon(ArmorySprite, &armoryColor);
        break;
    case HiveHexType::Loot:
        setIcon(LootSprite, &lootColor);
        break;
    case HiveHexType::Unknown:
        setIcon(UnknownSprite, nullptr);
        break;
    }
    // Must come before the state switch, which takes the label away again: a Locked Enemy of tier
    // 2 gets "Lv 2" shown here and hidden there, while an Available one keeps it.
    if (battle && m_hex->tier > 0) SetShown(label.get(), true);
    // Off for every state first; the Available case alone turns it back on.
    if (activeHex) activeHex->SetActive(false);

    auto tintFrame = [this](const Color& c) {
        if (frame) frame->color = c;
    };
    switch (m_hex->state) {
    case HiveHexState::Locked:
        tintFrame(lockedColor);
        SetShown(icon.get(), true);
        SetShown(label.get(), false);
        break;
    case HiveHexState::Available:
        if (activeHex) activeHex->SetActive(true);
        tintFrame(kAvailableColor);
        SetShown(icon.get(), true);
        break;
    case HiveHexState::Completed:
        tintFrame(kCompletedColor);
        SetShown(icon.get(), false);
        SetShown(label.get(), false);
        break;
    case HiveHexState::Skipped:
        tintFrame(kSkippedColor);
        SetShown(icon.get(), false);
        SetShown(label.get(), false);
        break;
    }
    // Runs after the state switch because both calls set the icon again. ShowContent repeats the
    // Completed and Skipped test so that it doesn't bring back an icon just hidden.
    if (m_hex->hideContent)
        HideContent();
    else
        ShowContent();
    SetShown(arrow.get(), m_showhelp);
}

// Only an Available room reacts, so taps on locked or finished rooms have no effect. Flash and
// sound start before the callback, since nothing on the tile may be touched after it.
void HiveHexUI::Press() {
    if (!m_hex || m_hex->state != HiveHexState::Available) return;
    if (tapHighlight && isActiveAndEnabled()) StartCoroutine(Flash());
    if (onTapAudio) AudioManager::PlayOneShot(onTapAudio, 1);
    // The callback may rebuild the map; keep what it needs alive.
    auto hex = m_hex;
    auto callback = m_onHexEnter;
    if (callback) callback(hex);
}

Routine HiveHexUI::Flash() {
    tapHighlight->SetActive(true);
    co_await Wait::Realtime(kFlashSeconds);
    // Checked again because the highlight may have gone during the wait.
    if (tapHighlight) tapHighlight->SetActive(false);
}

void HiveHexUI::ShowHelp(bool state) {
    if (!m_hex || m_hex->state != HiveHexState::Available) return;
    m_showhelp = state;
    UpdateVisuals();
}

// Changes looks only: the room stays Available, Press still works, and the next UpdateVisuals
// brings the glow and the frame colour back.
void HiveHexUI::ForceHideActiveState() {
    if (!m_hex || m_hex->state != HiveHexState::Available) return;
    if (activeHex) activeHex->SetActive(false);
    if (frame) frame->color = lockedColor;
}

void HiveHexUI::HideContent() {
    SetShown(cover.get(), true);
    SetShown(icon.get(), false);
}

// Lifts the cover, but a Completed or Skipped room still shows no icon.
void HiveHexUI::ShowContent() {
    SetShown(cover.get(), false);
    const bool spent =
        m_hex && (m_hex->state == HiveHexState::Completed || m_hex->state == HiveHexState::Skipped);
    SetShown(icon.get(), !spent);
}

// Doesn't write hideContent on the room, so the next UpdateVisuals returns to what the room says.
void HiveHexUI::SetContentVisibility(bool visible) {
    if (visible)
        ShowContent();
    else
        HideContent();
}

void HiveHexUI::PlaceArrow(bool below) {
    if (!arrow) return;
    // Above: the art's own place. Below: clear of the level label even at the top of its bob.
    constexpr float kAbove = 230, kBelow = 310;
    Transform* a = arrow->transform();
    const Vector3 at = transform()->TransformPoint(Vector3(0, below ? -kBelow : kAbove, 0));
    // The bob owns the height; only the place on the map moves.
    a->SetPosition(Vector3(at.x, a->position().y, at.z));
    a->SetLocalRotation(Quaternion::Euler(0, 0, below ? 180.0f : 0.0f));
}

void HexArrowAnimation::Awake() {
    // The resting height is taken once, in world space; Update builds on it, so a later vertical
    // move of the arrow is overwritten.
    initPosition = transform()->position().y;
}

void HexArrowAnimation::Update() {
    Vector3 p = transform()->position();
    // The absolute sine keeps the offset between 0 and 2 and repeats about every 1.57 seconds.
    // Starting from the stored height each frame keeps the bob from drifting.
    p.y = initPosition + 2.0f * std::fabs(std::sin(2.0f * Time::time));
    transform()->SetPosition(p);
}

using namespace UIKit;
using namespace HiveWidgets;

// Children are made back to front: glow, body, frame, icon, cover, label, flash, arrow. Changing
// the order changes what covers what. The tile shows no room until Init is called.
HiveHexUI* BuildHexTile(Transform* parent) {
    RectTransform* rt = Rect("Hex", parent, At({0.5f, 0.5f}, {0, 0}, {280, 310}));
    auto* tile = rt->gameObject()->AddComponent<HiveHexUI>();
    Transform* t = rt;
    Image* glow = Sprite("ActiveHex", t, At({0.5f, 0.5f}, {0, 0}, {330, 365}), HiveArt::HexFill(),
                         Color(1, 0.9f, 0.1f, 0.22f));
    tile->activeHex = glow->gameObject();
    // The body catches the tap; the frame ring is drawn over it.
    Image* body = Sprite("Body", t, At({0.5f, 0.5f}, {0, 0}, {270, 300}), HiveArt::HexFill(),
                         Color(0.07f, 0.09f, 0.12f, 0.92f));
    body->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = body;
    button->transition = Selectable::Transition::None;
    button->onClick.Add(tile, &HiveHexUI::Press);
    tile->frame = Sprite("Frame", t, At({0.5f, 0.5f}, {0, 0}, {280, 310}), HiveArt::HexFrame());
    // The Enemy picture only fills the slot until UpdateVisuals picks the one for the room's type.
    tile->icon =
        Sprite("Icon", t, At({0.5f, 0.5f}, {0, 16}, {150, 150}), HiveArt::RoomIcon(HiveHexType::Enemy));
    tile->cover = Sprite("Cover", t, At({0.5f, 0.5f}, {0, 0}, {250, 280}), HiveArt::Cover());
    tile->label = Label("Level", t, At({0.5f, 0.5f}, {0, -88}, {200, 50}), "", 40, Palette::Text,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    tile->label->raycastTarget = false;
    Image* flash = Sprite("TapHighlight", t, At({0.5f, 0.5f}, {0, 0}, {280, 310}), HiveArt::HexFill(),
                          Color(1, 1, 1, 0.5f));
    flash->gameObject()->SetActive(false);
    tile->tapHighlight = flash->gameObject();
    {
        BuildScope scope;
        // The offset of 230 matches kAbove in PlaceArrow, so an arrow that is never placed sits
        // above the tile.
        Image* arrow =
            Sprite("Arrow", t, At({0.5f, 0.5f}, {0, 230}, {120, 120}), HiveArt::Arrow(), Palette::Amber);
        arrow->gameObject()->AddComponent<HexArrowAnimation>();
        tile->arrow = arrow;
    }
    tile->BossSprite = HiveArt::RoomIcon(HiveHexType::Boss);
    tile->EnemySprite = HiveArt::RoomIcon(HiveHexType::Enemy);
    tile->EliteSprite = HiveArt::RoomIcon(HiveHexType::Elite);
    tile->ArmorySprite = HiveArt::RoomIcon(HiveHexType::Armory);
    tile->LootSprite = HiveArt::RoomIcon(HiveHexType::Loot);
    tile->UnknownSprite = HiveArt::RoomIcon(HiveHexType::Unknown);
    tile->bossColor = kBossTint;
    tile->enemyColor = kEnemyTint;
    tile->eliteColor = kEliteTint;
    tile->armoryColor = kArmoryTint;
    tile->lootColor = kLootTint;
    // Made on the first call and shared by all tiles built afterwards.
    static std::shared_ptr<AudioClip> tap = AudioClip::Tone("HexTap", 880, 0.08f, 0.2f);
    tile->onTapAudio = tap;
    return tile;
}

} // namespace Grimward
