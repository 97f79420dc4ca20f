#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenRef.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward {

class MainMenuButton;
class MainScreen;
class ScreenBase;
class UI;
class ZVCanvasScaler;

// The bottom navigation bar under the seven main screens: slides away when navigation leaves them
// and back when it returns, highlighting the entry of the current screen.
class MainMenu : public Behaviour {
public:
    static constexpr float kSlideSeconds = 0.25f;

    Ref<GameObject> raycastBlocker;
    Ref<GameObject> menuRaycastBlocker;
    Ref<ZVCanvasScaler> zvCanvasScaler;
    std::vector<Ref<MainMenuButton>> buttons;
    // The screens the bar stays up on, compared as built: one not built yet cannot be current.
    std::vector<const ScreenRef<ScreenBase>*> mainMenuScreens;
    Ref<RectTransform> rt;
    Vector3 defaultPosition{0, 0, 0};
    Vector3 hiddenPosition{0, -120, 0};

    void Init();
    void Show();
    void Hide(bool immediate);
    void Lock(bool state);
    void ShowTutorial(int buttonId, const std::string& message, std::function<void()> onTutorialTap);
    void HideTutorial();

    bool IsMainMenuScreen(const ScreenBase* screen) const;

protected:
    void OnDestroy() override;

private:
    void OnInitializeScreenChange();
    void OnScreenChanged();
    Routine Slide(Vector3 from, Vector3 to, bool deactivateAtEnd);
    void Place(const Vector3& position);

    std::function<void()> m_onTutorialTap;
    bool m_hiding = false; // a hide slide runs
};

// The bottom menu under `parent`: an entry per main screen, bound to the screen the UI holds when it
// is built; registered as the UI's menu panel.
MainMenu* BuildMainMenu(Transform* parent, UI& ui, MainScreen* hub);

} // namespace Grimward
