/*
 * Queues banner texts and shows them one at a time. Adding a message starts a coroutine only if
 * none is running; when that coroutine ends it pulls the next text, so the queue drains itself.
 */
#include "game/combat/ui/PowerUpMessage.h"

#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kHurrySpeed = 3; // while more messages wait
constexpr float kCloseLead = 0.1f;
} // namespace

void PowerUpMessage::AddMessage(const std::string& message) {
    messages.push_back(message);
    ShowNext();
}

void PowerUpMessage::ShowNext() {
    if (locked || messages.empty() || !gameObject()->activeInHierarchy()) return;
    std::string text = std::move(messages.front());
    messages.pop_front();
    m_routine = StartCoroutine(ShowMessage(std::move(text)));
}

Routine PowerUpMessage::ShowMessage(std::string text) {
    locked = true;
    if (messageGO) messageGO->SetActive(true);
    if (messageLabel) messageLabel->text = text;
    float elapsed = 0;
    bool closing = false;
    for (;;) {
        // Read again every frame, so a message that arrives mid-show speeds up the remainder: at
        // 3, a full 2 seconds pass in about 0.67.
        const float speed = messages.empty() ? 1.0f : kHurrySpeed;
        if (!closing && messageDuration - elapsed < kCloseLead / speed) {
            closing = true;
            if (animator) animator->SetTrigger("Close");
        }
        elapsed += speed * Time::unscaledDeltaTime;
        if (elapsed >= messageDuration) break;
        co_await Wait::Frame();
    }
    if (messageGO) messageGO->SetActive(false);
    // Must be cleared before ShowNext, which returns at once while locked.
    locked = false;
    ShowNext();
}

// Stopping the coroutine skips its ending, so the unlocking and hiding are done here.
void PowerUpMessage::Dispose() {
    StopCoroutine(m_routine);
    m_routine = {};
    locked = false;
    messages.clear();
    if (messageGO) messageGO->SetActive(false);
}

} // namespace Grimward
