#pragma once
#include "game/Prelude.h"
#include "game/ui/ZVMessageType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// The toast through which every subsystem reports a refusal or a status. Runs on real time.
class ShortMessagePopup : public Behaviour {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeSpeed = 4.0f; // alpha per real second: a 0.25 s fade

    Color NormalShadowColor{1, 0.9215686f, 0.0156863f, 1};
    Color NormalPlateColor{1, 0.9215686f, 0.0156863f, 1};
    Color NormalTextColor{0, 0, 0, 1};
    Color WarningShadowColor{1, 0, 0, 1};
    Color WarningPlateColor{1, 0, 0, 1};
    Color WarningTextColor{1, 1, 1, 1};
    Ref<Image> plate;
    Ref<Image> shadow;
    Ref<Text> label;
    Ref<CanvasGroup> group;

    void Show(const std::string& message, ZVMessageType type);

private:
    Routine HideRoutine();
    void SetAlpha(float alpha);
    float Alpha() const;

    Coroutine m_routine;
};

} // namespace Grimward
