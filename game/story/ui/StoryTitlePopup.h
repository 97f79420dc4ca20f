#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class UI;

// A chapter title card: uncovers, holds for its duration on real time, covers again and calls back.
class StoryTitlePopup : public Behaviour {
public:
    static constexpr float kFadeStep = 0.05f; // per frame: 20 frames each way at any frame rate

    Ref<Text> title;
    Ref<Text> subtitle;
    Ref<CanvasGroup> fade;

    void Show(const std::string& titleText, const std::string& subtitleText, float duration,
              std::function<void()> onTitleEnd);
    void Close();

private:
    Routine TitleRoutine();

    float m_duration = 0;
    std::function<void()> m_onTitleEnd;
};

// The story's title card over the canvas, registered as the UI's story title.
void BuildTitleCard(Transform* canvas, UI& ui);

} // namespace Grimward
