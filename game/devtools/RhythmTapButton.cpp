/*
 * Runs a string of timed taps over one enemy. Init builds a circle and a countdown for each tap,
 * kept at matching indexes, and m_tapCount points at the pair now due. LateUpdate lowers the
 * countdowns through Advance until the due one reaches zero, then waits for OnTap, which moves on
 * to the next pair and, after the last, hits the enemy and destroys the button.
 */
#include "game/devtools/RhythmTapButton.h"

#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

void RhythmTapButton::Init(Enemy* enemy, int tapCount, float fireRate) {
    m_enemy = enemy;
    m_maxTapCount = tapCount;
    m_tapCount = 0;
    m_approachCircles.clear();
    m_secondsToTap.clear();
    // Without a prototype both lists stay empty, so ready() is false and OnTap() refuses every
    // press.
    if (approachCircleProto) {
        Transform* parent = approachCircleProto->transform()->parent();
        for (int i = 0; i < tapCount; ++i) {
            GameObject* go = GameObject::Create("ApproachCircle", parent);
            auto* rt = go->AddComponent<RectTransform>();
            const RectTransform* proto = RectTransform::Of(approachCircleProto->transform());
            rt->SetAnchors(proto->anchorMin(), proto->anchorMax());
            rt->SetPivot(proto->pivot());
            rt->SetAnchoredPosition(proto->anchoredPosition());
            auto* image = go->AddComponent<Image>();
            image->sprite = approachCircleProto->sprite;
            image->color = approachCircleProto->color;
            image->raycastTarget = false;
            m_approachCircles.emplace_back(image);
            // With 3 taps and a fireRate of 0.5 the circles close after 1, 1.5 and 2 seconds.
            m_secondsToTap.push_back(float(i) * fireRate + kFirstCircle);
        }
        approachCircleProto->gameObject()->SetActive(false);
    }
    // Circles drawn last-closing first, so the one to tap now lies on top.
    for (auto it = m_approachCircles.rbegin(); it != m_approachCircles.rend(); ++it)
        (*it)->transform()->SetAsLastSibling();
    Advance(0);
    if (tapReaction) tapReaction->gameObject()->SetActive(false);
    if (miss) miss->gameObject()->SetActive(false);
}

bool RhythmTapButton::ready() const {
    return m_tapCount < m_maxTapCount && m_tapCount < int(m_secondsToTap.size()) &&
           m_secondsToTap[size_t(m_tapCount)] <= 0;
}

void RhythmTapButton::LateUpdate() {
    if (m_tapCount >= m_maxTapCount || !m_enemy) return;
    Follow(m_enemy.get());
    // Time stands still once the due circle has closed. With 0, 0.5 and 1 second left, a tap makes
    // the second circle due and it still needs its 0.5, however late the tap came.
    if (m_tapCount < int(m_secondsToTap.size()) && m_secondsToTap[size_t(m_tapCount)] > 0)
        Advance(Time::deltaTime);
}

void RhythmTapButton::Advance(float seconds) {
    for (size_t i = size_t(m_tapCount); i < m_secondsToTap.size(); ++i) {
        m_secondsToTap[i] -= seconds;
        if (auto* rt =
                RectTransform::Of(m_approachCircles[i] ? m_approachCircles[i]->transform() : nullptr)) {
            const float side = ApproachSide(m_secondsToTap[i], kCircleBase, kCircleGrow);
            rt->SetSizeDelta(Vector2(side, side));
        }
    }
    // LateUpdate stops calling once the due circle has closed, so the flash is not restarted on
    // each frame of the wait.
    if (seconds != 0 && ready()) StartFlash();
}

bool RhythmTapButton::OnTap() {
    if (m_tapCount >= m_maxTapCount || m_tapCount >= int(m_secondsToTap.size())) return false;
    if (m_secondsToTap[size_t(m_tapCount)] > tapTiminngTolerance) {
        Advance(earlierTapPenalty);
        StartMiss(miss.get());
        return false;
    }
    StopMiss();
    if (miss) miss->gameObject()->SetActive(false);
    StopFlash();
    if (auto& circle = m_approachCircles[size_t(m_tapCount)]) circle->gameObject()->SetActive(false);
    // After the last tap the count equals the maximum, which makes LateUpdate and further presses
    // do nothing.
    if (++m_tapCount >= m_maxTapCount) {
        Hit(m_enemy.get());
        Object::Destroy(gameObject());
    }
    return true;
}

void RhythmTapButton::StartFlash() {
    StopFlash();
    m_flash = StartCoroutine(Flash());
}

void RhythmTapButton::StopFlash() {
    if (m_flash) StopCoroutine(m_flash);
    m_flash = {};
}

Routine RhythmTapButton::Flash() {
    if (!tapReaction) co_return;
    tapReaction->gameObject()->SetActive(true);
    tapReaction->color = Color(1, 0, 0, 1);
    for (float timer = kFlashSeconds;;) {
        co_await Wait::Frame();
        if (!tapReaction) co_return;
        timer -= Time::deltaTime;
        Color c = tapReaction->color;
        // Alpha is 1 with 0.2 seconds left, 0.5 with 0.1 and 0 at the end; the 5 is 1 /
        // kFlashSeconds and has to change with it.
        c.a = 5 * timer;
        tapReaction->color = c;
        if (timer <= 0) {
            tapReaction->gameObject()->SetActive(false);
            co_return;
        }
    }
}

} // namespace Grimward
