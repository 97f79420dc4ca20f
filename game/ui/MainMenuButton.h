#pragma once
#include "game/Prelude.h"

#include "game/ui/ScreenRef.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class Notification;
class ScreenBase;

// One entry of the bottom menu: locked until enough campaign levels are done, highlighted while its
// screen is current, and the target of the menu tutorial.
class MainMenuButton : public Selectable, public IPointerClickHandler {
public:
    static constexpr float kSelectionSeconds = 0.3f;

    int unlockAfterLevel = 0;
    // Also locked until act 1 is completed, for a screen the hub gates that way.
    bool lockedDuringAct1 = false;
    // Read through the registry: the entry is unlocked by a screen that waits to be built, too.
    ScreenRef<ScreenBase> screen;
    Ref<Text> label;
    Color defaultColor{1, 1, 1, 1};
    Color pressedColor{1, 1, 1, 1};
    Color lockedColor{0.5f, 0.5f, 0.5f, 1};
    Ref<GameObject> lockedIcon;
    Ref<RectTransform> selection;
    Event<> onClick;
    Ref<Notification> notification;
    Ref<RectTransform> RotatingTap;
    Ref<RectTransform> TutorialPopup;
    Ref<Text> TutorialText;
    std::function<void()> onTapTutorial;

    static inline Ref<MainMenuButton> activeButton;
    static inline Ref<MainMenuButton> tutorialButton;
    static Event<>& updateAllButtons();
    static Event<>& onTutorialStart();

    void Init();
    void UpdateVisuals();
    void ScreenChanged(ScreenBase* newscreen);
    void ShowTutorial(int position, const std::string& message, std::function<void()> onTap);
    void DisableExceptTutorialButton();
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Routine MoveSelection();
    void PlaceSelection();
    void OnScreenChangeRequested() {}

    Coroutine m_selectionRoutine;
    bool m_selectionArrived = false; // the frame finished its move onto this button
};

} // namespace Grimward
