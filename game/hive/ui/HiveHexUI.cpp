#include "game/hive/ui/HiveHexUI.h"
#include "game/render/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Grimward {

namespace {
void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void HiveHexUI::Init(std::shared_ptr<HiveHex> hex, HexEnterCallback onHexEnter) {
    m_hex = std::move(hex);
    m_onHexEnter = std::move(onHexEnter);
    if (auto* rt = dynamic_cast<RectTransform*>(transform()))
        rt->SetAnchoredPosition(Vector2(float(m_hex->position.r) * float(horizontalSpacing) * 0.5f,
                                        float(m_hex->position.q) * float(verticalSpacing)));
    UpdateVisuals();
}

void HiveHexUI::UpdateVisuals() {
    if (!m_hex) return;
    if (label) {
        label->text = "Lv " + std::to_string(m_hex->tier);
        SetShown(label.get(), false);
    }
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
    if (battle && m_hex->tier > 0) SetShown(label.get(), true);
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
    if (m_hex->hideContent)
        HideContent();
    else
        ShowContent();
    SetShown(arrow.get(), m_showhelp);
}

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
    if (tapHighlight) tapHighlight->SetActive(false);
}

void HiveHexUI::ShowHelp(bool state) {
    if (!m_hex || m_hex->state != HiveHexState::Available) return;
    m_showhelp = state;
    UpdateVisuals();
}

void HiveHexUI::ForceHideActiveState() {
    if (!m_hex || m_hex->state != HiveHexState::Available) return;
    if (activeHex) activeHex->SetActive(false);
    if (frame) frame->color = lockedColor;
}

void HiveHexUI::HideContent() {
    SetShown(cover.get(), true);
    SetShown(icon.get(), false);
}

void HiveHexUI::ShowContent() {
    SetShown(cover.get(), false);
    const bool spent =
        m_hex && (m_hex->state == HiveHexState::Completed || m_hex->state == HiveHexState::Skipped);
    SetShown(icon.get(), !spent);
}

void HiveHexUI::SetContentVisibility(bool visible) {
    if (visible)
        ShowContent();
    else
        HideContent();
}

void HexArrowAnimation::Awake() {
    initPosition = transform()->position().y;
}

void HexArrowAnimation::Update() {
    Vector3 p = transform()->position();
    p.y = initPosition + 2.0f * std::fabs(std::sin(2.0f * Time::time));
    transform()->SetPosition(p);
}

} // namespace Grimward
