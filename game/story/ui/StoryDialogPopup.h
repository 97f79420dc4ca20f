#pragma once
#include "game/Prelude.h"
#include "game/story/StoryDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class RichTextTyper;
class UI;

// The story's dialog box over the cinematic set: the speaker, the typed line and a murmur of voice
// under it; an ordinary dialog closes on a reply, an action dialog on one of its actions.
class StoryDialogPopup : public Behaviour, public StoryDialog {
public:
    static constexpr const char* kNarrator = "...";
    static constexpr float kVoiceCharsPerSecond = 22;
    static constexpr float kVoiceFadePerSecond = 3;
    static constexpr float kVoiceRandomStart = 60; // seconds into the clip, at most
    static constexpr double kCaptionDelay = 1;
    // The line's type size, largest first: the one at which the whole line fits its box, chosen
    // before it is typed so that the letters do not shrink while they appear.
    static constexpr int kLineSize = 32, kLineMinSize = 20;

    Ref<Text> characterName;
    Ref<RichTextTyper> dialogLine;
    Ref<Button> ActionButton1, ActionButton2;
    Ref<Text> Action1label, Action2label;
    Ref<Button> ReplyButton1, ReplyButton2;
    Ref<Text> Reply1label, Reply2label;
    Ref<AudioSource> audioSource;
    Ref<GameObject> newTaskCaption;
    Ref<Text> newTaskName;
    std::string message;

    void ShowDialog(const std::string& name, const std::string& dialogLine, const std::string& reply,
                    std::function<void()> onDialogEnd) override;
    void ShowDialog(const std::string& name, const std::string& dialogLine, const std::string& reply1,
                    const std::string& reply2, std::function<void()> onDialogEnd) override;
    void ShowAction(const std::string& name, const std::string& dialogLine, const std::string& firstAction,
                    const std::string& secondAction, std::function<void()> onFirstActionSelected,
                    std::function<void()> onSecondActionSelected) override;
    void ShowAction(const std::string& name, const std::string& dialogLine, const std::string& action,
                    std::function<void()> onActionSelected) override;

    void ButtonPressed();
    void FirstActionPressed();
    void SecondActionPressed();
    void Hide();
    void HideControls();
    void ShowNewTaskCaption(const std::string& message);

    bool shown() const;

protected:
    // A screen that changes its width (a window resized) chooses the line's size again.
    void LateUpdate() override;

private:
    void Open(const std::string& name, const std::string& line);
    void FitLine();
    void OnDialogEnd();
    void SetReplies(int count, const std::string& first, const std::string& second);
    void SetActions(int count, const std::string& first, const std::string& second);
    Routine VoiceRoutine(double fullVolumeSeconds);
    Routine CaptionRoutine(std::string upper);

    std::function<void()> m_onDialogEnd;
    float m_fittedWidth = -1; // the line box's width the type size was chosen for
    std::function<void()> m_firstAction, m_secondAction;
};

// The story's dialog box over the canvas, registered as the UI's story dialog.
void BuildDialogBox(Transform* canvas, UI& ui);

} // namespace Grimward
