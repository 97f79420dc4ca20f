/*
 * Plays the looting animation as one coroutine started on each enable: the bar at m_index fills,
 * gives way to its flash, and the next item appears, until the third is done. Next and the
 * coroutine share m_index and m_progress, so a skip is just a full progress value that the
 * coroutine picks up on its next pass.
 */
#include "game/combat/ui/LootingPopup.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kFillRate = 2; // a bar fills in half a second
}

void LootingPopup::OnEnable() {
    StartCoroutine(Animate());
}

void LootingPopup::Next() {
    if (m_index <= 2) m_progress = 1;
}

Routine LootingPopup::Animate() {
    // One of the first two items is skipped half the time.
    const int first = Random::Range(0, 2);
    for (int i = 0; i < 3; ++i) {
        if (item[std::size_t(i)]) item[std::size_t(i)]->SetActive(i >= first);
        if (progress[std::size_t(i)]) {
            progress[std::size_t(i)]->gameObject()->SetActive(true);
            progress[std::size_t(i)]->SetValueWithoutNotify(0);
        }
        if (flash[std::size_t(i)]) flash[std::size_t(i)]->SetActive(false);
    }
    m_index = first;
    if (item[std::size_t(first)]) item[std::size_t(first)]->SetActive(true);
    m_progress = 0;
    for (;;) {
        if (m_progress >= 1) {
            const auto i = std::size_t(m_index);
            if (progress[i]) progress[i]->gameObject()->SetActive(false);
            if (flash[i]) flash[i]->SetActive(true);
            // Past the last item m_index stays at 3, which ends the coroutine and turns Next into
            // a no-op.
            if (++m_index > 2) co_return;
            if (item[std::size_t(m_index)]) item[std::size_t(m_index)]->SetActive(true);
            m_progress = 0;
        } else {
            if (progress[std::size_t(m_index)])
                progress[std::size_t(m_index)]->SetValueWithoutNotify(m_progress);
            m_progress += kFillRate * Time::deltaTime;
        }
        co_await Wait::Frame();
    }
}

} // namespace Grimward
