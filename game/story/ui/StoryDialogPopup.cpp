/*
 * Runs the story's dialog box: a speaker's line typed out with a looping voice, and up to two
 * buttons to answer it. Each Show call stores its callbacks, sets the four buttons, then goes
 * through Open, which activates the box, starts the voice, fits the font and begins typing. A
 * press goes the other way: the box hides first and the stored callback runs after, so that
 * callback may open the next line. The builder at the end creates the box inactive, wires its
 * buttons and publishes it to the UI.
 */
#include "game/story/ui/StoryDialogPopup.h"
#include "game/foundation/Utf16.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/content/StoryVoice.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace Grimward {

namespace {

// The label is written even when the button is hidden, so no text of an earlier line stays on it.
void SetButton(const Ref<Button>& button, const Ref<Text>& label, bool shown, const std::string& text) {
    if (button) button->gameObject()->SetActive(shown);
    if (label) label->text = text;
}

} // namespace

void StoryDialogPopup::ShowDialog(const std::string& name, const std::string& line, const std::string& reply,
                                  std::function<void()> onDialogEnd) {
    m_onDialogEnd = std::move(onDialogEnd);
    SetReplies(1, reply, "");
    Open(name, line);
}

// Both replies lead to the same callback, which isn't told which one was pressed. Use ShowAction
// where the choice must matter.
void StoryDialogPopup::ShowDialog(const std::string& name, const std::string& line, const std::string& reply1,
                                  const std::string& reply2, std::function<void()> onDialogEnd) {
    m_onDialogEnd = std::move(onDialogEnd);
    SetReplies(2, reply1, reply2);
    Open(name, line);
}

void StoryDialogPopup::ShowAction(const std::string& name, const std::string& line,
                                  const std::string& firstAction, const std::string& secondAction,
                                  std::function<void()> onFirstActionSelected,
                                  std::function<void()> onSecondActionSelected) {
    m_firstAction = std::move(onFirstActionSelected);
    m_secondAction = std::move(onSecondActionSelected);
    SetActions(2, firstAction, secondAction);
    Open(name, line);
}

void StoryDialogPopup::ShowAction(const std::string& name, const std::string& line, const std::string& action,
                                  std::function<void()> onActionSelected) {
    m_secondAction = std::move(onActionSelected);
    SetActions(1, "", action);
    Open(name, line);
}

void StoryDialogPopup::SetReplies(int count, const std::string& first, const std::string& second) {
    // A step may pass empty replies: a blank button reads as nothing to press, so only the replies with
    // text show, and with none the box offers the narrator's "..." to go on.
    std::vector<std::string> shown;
    // Packing the list moves a lone second reply to the first button: "" and "Yes" give one button
    // reading "Yes". The move is harmless because both reply buttons run the same handler.
    if (count >= 1 && !first.empty()) shown.push_back(first);
    if (count >= 2 && !second.empty()) shown.push_back(second);
    if (shown.empty()) shown.push_back(kNarrator);
    SetButton(ReplyButton1, Reply1label, true, shown[0]);
    SetButton(ReplyButton2, Reply2label, shown.size() >= 2, shown.size() >= 2 ? shown[1] : std::string());
    SetButton(ActionButton1, Action1label, false, "");
    SetButton(ActionButton2, Action2label, false, "");
}

// Replies and actions occupy the same two places on the plate, so showing one pair has to hide the
// other.
void StoryDialogPopup::SetActions(int count, const std::string& first, const std::string& second) {
    SetButton(ReplyButton1, Reply1label, false, "");
    SetButton(ReplyButton2, Reply2label, false, "");
    // A single action sits on the second button, the one its callback answers.
    SetButton(ActionButton1, Action1label, count >= 2, first);
    SetButton(ActionButton2, Action2label, true, second);
}

void StoryDialogPopup::Open(const std::string& name, const std::string& line) {
    if (characterName) characterName->text = name;
    message = line;
    // Activation comes before the voice routine starts, since that routine belongs to this object
    // and ends when it is hidden.
    gameObject()->SetActive(true);
    // The narrator's lines stay silent; other speakers share the one clip, with a random start to
    // vary it.
    if (name != kNarrator && audioSource && audioSource->clip) {
        audioSource->volume = 1;
        // For example, a start of 7 s in a 3 s clip becomes 1 s. A zero length is caught apart, as
        // fmod by zero yields no usable number.
        const float length = audioSource->clip->length();
        const float start = Random::Range(0.0f, kVoiceRandomStart);
        // A random start beyond a short clip wraps around it.
        audioSource->SetTime(length > 0 ? std::fmod(start, length) : 0.0f);
        audioSource->Play();
        // Full volume lasts in proportion to the line's length, counted in UTF-16 units rather
        // than bytes, so accented or non-Latin letters don't stretch it.
        StartCoroutine(VoiceRoutine(double(ToUtf16(line).size()) / kVoiceCharsPerSecond));
    }
    FitLine();
    if (dialogLine) dialogLine->TypeText(line);
}

// Finds the largest size, from kLineSize down in steps of one, at which the whole message wraps
// within the label's height. The 0.01 absorbs rounding. At kLineMinSize the search stops even if
// the text is still too tall.
void StoryDialogPopup::FitLine() {
    Text* label = dialogLine ? dialogLine->label.get() : nullptr;
    if (!label || !label->rectTransform()) return;
    const Rect box = label->rectTransform()->rect();
    m_fittedWidth = box.width;
    // The typed text grows letter by letter: the size is chosen for the whole line at once.
    int size = kLineSize;
    // Measuring needs the full message in the label, so the part typed so far is set aside and put
    // back before returning.
    const std::string typed = label->text;
    label->text = message;
    while (size > kLineMinSize && label->Layout(box.width, 0, true, false, size).height > box.height + 0.01f) --size;
    label->text = typed;
    label->fontSize = size;
}

// The width follows the screen, so a line already showing is refitted when it changes. FitLine
// records the new width, which keeps this to one refit per change; a change of height alone
// triggers none.
void StoryDialogPopup::LateUpdate() {
    Text* label = dialogLine ? dialogLine->label.get() : nullptr;
    if (label && label->rectTransform() && label->rectTransform()->rect().width != m_fittedWidth) FitLine();
}

// Holds full volume for the given time, then lowers it each frame by unscaled time, so slowing or
// pausing the game clock doesn't hold up the fade. The source is tested again after every wait
// because it may have gone meanwhile.
Routine StoryDialogPopup::VoiceRoutine(double fullVolumeSeconds) {
    co_await Wait::Realtime(fullVolumeSeconds);
    while (audioSource && audioSource->volume > 0) {
        audioSource->volume -= kVoiceFadePerSecond * Time::unscaledDeltaTime;
        if (audioSource->volume <= 0) break;
        co_await Wait::Frame();
    }
    if (audioSource) audioSource->Stop();
}

void StoryDialogPopup::ButtonPressed() {
    OnDialogEnd();
}

void StoryDialogPopup::OnDialogEnd() {
    Hide();
    if (m_onDialogEnd) {
        // The callback may open another dialog, which overwrites m_onDialogEnd. Calling a local
        // copy keeps the running function alive through that; the two action handlers do the same.
        auto callback = m_onDialogEnd;
        callback();
    }
}

void StoryDialogPopup::FirstActionPressed() {
    Hide();
    if (m_firstAction) {
        auto callback = m_firstAction;
        callback();
    }
}

void StoryDialogPopup::SecondActionPressed() {
    Hide();
    if (m_secondAction) {
        auto callback = m_secondAction;
        callback();
    }
}

void StoryDialogPopup::Hide() {
    if (newTaskCaption) newTaskCaption->SetActive(false);
    // The voice and the caption are routines of the box: hiding it ends them.
    if (audioSource) audioSource->Stop();
    gameObject()->SetActive(false);
}

// Takes away the buttons but leaves the box and its line on screen. The next ShowDialog or
// ShowAction sets all four again.
void StoryDialogPopup::HideControls() {
    for (const Ref<Button>* button : {&ActionButton1, &ActionButton2, &ReplyButton1, &ReplyButton2})
        if (*button) (*button)->gameObject()->SetActive(false);
}

void StoryDialogPopup::ShowNewTaskCaption(const std::string& caption) {
    std::string upper = caption;
    // The cast to unsigned char is required: toupper is undefined for negative values, which bytes
    // of non-ASCII letters can be. Conversion goes byte by byte, so in the default C locale only a
    // to z change.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    StartCoroutine(CaptionRoutine(std::move(upper)));
}

// The text is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's string.
Routine StoryDialogPopup::CaptionRoutine(std::string upper) {
    co_await Wait::Realtime(kCaptionDelay);
    if (newTaskCaption) newTaskCaption->SetActive(true);
    if (newTaskName) newTaskName->text = upper;
}

// Also false while a parent is inactive, even if the box itself is switched on.
bool StoryDialogPopup::shown() const {
    return gameObject()->activeInHierarchy();
}

namespace {

using namespace UIKit;

const Color kLetterbox(0, 0, 0, 0.92f);

} // namespace

void BuildDialogBox(Transform* canvas, UI& ui) {
    RectTransform* rt = Rect("StoryDialog", canvas, Fill());
    GameObject* root = rt->gameObject();
    // Taps go to the box alone while a line shows.
    root->AddComponent<RaycastTarget>();
    auto* box = root->AddComponent<StoryDialogPopup>();
    // Letterbox bars make the set read as a film.
    Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}}, kLetterbox, false);
    Panel("BottomBar", rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}}, kLetterbox, false);

    // As wide as the screen leaves: the line takes what the replies (500 wide, at the right) do not.
    Image* plate = Panel("Plate", rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {-160, 300}}, Palette::PanelLight);
    // Sizes here are relative to the stretched parent: on a canvas 1920 wide the plate is 1760,
    // and the line's -620 leaves it 1140, from 40 to 1180.
    Transform* p = plate->transform();
    box->characterName = Fit(Label("Name", p, {{0, 1}, {1, 1}, {0, 0.5f}, {40, -44}, {-600, 50}}, "", 36,
                                   Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold),
                             24, false);
    Text* line = Label("Line", p, {{0, 1}, {1, 1}, {0, 1}, {40, -74}, {-620, 196}}, "", StoryDialogPopup::kLineSize,
                       Palette::Text, TextAnchor::UpperLeft);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    line->lineSpacing = 1.1f;
    auto* typer = line->gameObject()->AddComponent<RichTextTyper>();
    typer->label = line;
    box->dialogLine = typer;

    // Creates one button on the plate and writes it and its label into the box's fields passed by
    // reference, which must be filled before the listeners below are added.
    auto reply = [&](const char* name, float y, Ref<Button>& button, Ref<Text>& label, const Color& color) {
        ButtonParts parts = MakeButton(name, p, At({1, 0.5f}, {-290, y}, {500, 86}), "", color, 26);
        // A long reply takes two or three lines, set smaller, inside its button.
        Fit(parts.label, 18, true);
        button = parts.button;
        label = parts.label;
        parts.button->gameObject()->SetActive(false);
    };
    // Offsets of 52 and -52 set the centres 104 apart, leaving 18 between buttons 86 high. Actions
    // reuse these places in a dark red.
    reply("Reply1", 52, box->ReplyButton1, box->Reply1label, Palette::Button);
    reply("Reply2", -52, box->ReplyButton2, box->Reply2label, Palette::Button);
    reply("Action1", 52, box->ActionButton1, box->Action1label, Color(0.45f, 0.1f, 0.08f, 1));
    reply("Action2", -52, box->ActionButton2, box->Action2label, Color(0.45f, 0.1f, 0.08f, 1));
    box->ReplyButton1->onClick.Add(box, &StoryDialogPopup::ButtonPressed);
    box->ReplyButton2->onClick.Add(box, &StoryDialogPopup::ButtonPressed);
    box->ActionButton1->onClick.Add(box, &StoryDialogPopup::FirstActionPressed);
    box->ActionButton2->onClick.Add(box, &StoryDialogPopup::SecondActionPressed);

    RectTransform* caption = Rect("NewTaskCaption", rt, At({0.5f, 1}, {0, -190}, {1000, 120}));
    Panel("Plate", caption, Fill(), Palette::Panel);
    Label("Title", caption, At({0.5f, 1}, {0, -28}, {900, 36}), "NEW TASK", 26, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    box->newTaskName = Label("Task", caption, At({0.5f, 0}, {0, 38}, {900, 50}), "", 34, Palette::Amber,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    box->newTaskCaption = caption->gameObject();
    caption->gameObject()->SetActive(false);

    auto* voice = root->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    // Looping lets a short clip cover a long line; VoiceRoutine or Hide ends it. Playing on awake
    // is off because Open chooses the start and volume first.
    voice->loop = true;
    voice->clip = StoryVoice::Clip();
    box->audioSource = voice;

    ui.storyDialogPopup = box;
    root->SetActive(false);
}

} // namespace Grimward
