#include "game/ui/BigMessagePopup.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void BigMessagePopup::Show(const std::string& message) {
    const std::string upper = ToUpper(message);
    if (text1) text1->text = upper;
    if (text2) text2->text = upper;
    gameObject()->SetActive(true);
    // Each message waits on its own: a second one within 4 s goes when the first wait ends.
    StartCoroutine(HideAfterDelay());
}

Routine BigMessagePopup::HideAfterDelay() {
    co_await Wait::Realtime(kShowSeconds);
    gameObject()->SetActive(false);
}

} // namespace Grimward
