#pragma once
#include <functional>

namespace engine {

// The social-network client, of which the game uses activation only. Init completes at once
// (there is no network) and then calls its callback; both steps are recorded in the analytics log.
class SocialClient {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete = {});
    // Reports the app as activated; ignored before Init.
    static void ActivateApp();
    static void ResetForTesting();
};

} // namespace engine
