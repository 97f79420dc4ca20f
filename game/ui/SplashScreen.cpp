/*
 * Leads from the start button to the hub, through the switcher's fade if there is a switcher and
 * directly if not.
 */
#include "game/ui/SplashScreen.h"
#include "game/ui/ActivitySwitcher.h"
#include "game/ui/MainScreen.h"

namespace Grimward {

void SplashScreen::InitActivity() {
    if (scene) scene->SetActive(true);
    if (startButton) {
        // Enabling again must not add a second listener.
        startButton->onClick.Remove(this, &SplashScreen::Continue);
        startButton->onClick.Add(this, &SplashScreen::Continue);
    }
}

void SplashScreen::Continue() {
    if (!ActivitySwitcher::ME) {
        HandOver();
        return;
    }
    // The callback can run later, so it tests a Ref instead of relying on a bare this.
    Ref<SplashScreen> self(this);
    ActivitySwitcher::ME->Fade([self] {
        if (self) self->HandOver();
    });
}

void SplashScreen::HandOver() {
    // Copied first, because the object holding Main is destroyed before the hub is shown.
    Ref<MainScreen> hub = Main;
    if (scene) Object::Destroy(scene.get());
    if (startButton) startButton->onClick.Remove(this, &SplashScreen::Continue);
    StopAllCoroutines();
    Object::Destroy(gameObject());
    if (hub) hub->Show();
}

} // namespace Grimward
