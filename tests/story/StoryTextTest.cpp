// Typing rich text: tags whole, rate held by a fractional carry, the voice under it.
#include "game/content/StoryVoice.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/ui/TextTypeHelper.h"
#include "tests/support/TestEnv.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Grimward {
namespace {

// Counts passed to AppenNextCharacters cover visible characters and not markup. The opening tag is
// 14 characters long, yet a count of 1 already gives the tag, "[" and the closing tag. The next 12
// are exactly "transmission", so the bracket at the end of the phrase is still to come.
TEST(TextTypeHelper, TagsAreWholeAndClosedAtEveryStep) {
    const std::string text = "<color=yellow>[transmission unintelligible]</color>";
    TextTypeHelper helper(text);
    helper.AppenNextCharacters(1);
    EXPECT_EQ(helper.text(), "<color=yellow>[</color>");
    helper.AppenNextCharacters(12);
    EXPECT_EQ(helper.text(), "<color=yellow>[transmission</color>");
    while (!helper.endOfString()) {
        helper.AppenNextCharacters(1);
        const std::string shown = helper.text();
        // With position 0, rfind can match just at the start of the string. The 8 in the next
        // check is the length of "</color>", so a step that left the tag open, or typed part of
        // it, would fail there.
        EXPECT_EQ(shown.rfind("<color=yellow>", 0), 0u) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 8), "</color>") << shown;
    }
    EXPECT_EQ(helper.text(), text);
}

// Typed text and length are measured differently: the count takes whole characters from the front,
// while textLength() reports the full source, tags included, however little has been typed. "a <
// b" with a count of 3 types "a <" but has length 5. A count past the end is harmless, as the
// empty text with 3 shows.
TEST(TextTypeHelper, CasesOfCharacters) {
    struct Case {
        const char* text;
        int count;
        const char* typed;
        int utf16;
    };
    const Case cases[] = {
        {"a < b", 3, "a <", 5},               // a lone "<" is a character
        {"Привет", 2, "Пр", 6},               // by code point, UTF-16 length
        {"", 3, "", 0},                       // nothing to type
        {"<b>x</b>y", 1, "<b>x</color>", 9},  // any open tag closes as colour
        {"x<color=red></color>", 1, "x", 20}, // tags behind the last typed character wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextTypeHelper helper(c.text);
        helper.AppenNextCharacters(c.count);
        EXPECT_EQ(helper.text(), c.typed);
        EXPECT_EQ(helper.textLength(), c.utf16);
    }
}

class TyperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Line");
        label = go->AddComponent<Text>();
        typer = go->AddComponent<RichTextTyper>();
        // The typer writes into the label it is given, so this has to be set before a test calls
        // TypeText.
        typer->label = label;
    }
    Text* label = nullptr;
    RichTextTyper* typer = nullptr;
};

// Two neighbouring frames together must add three characters, an average of 1.5 a frame. A typer
// that dropped the half left over from a frame would add one each time, and the pairs would sum to
// 2.
TEST_F(TyperTest, At30FramesASecondFramesAppendOneAndTwoAlternately) {
    const std::string text(40, 'x');
    int completed = 0;
    typer->SetOnComplete([&] { ++completed; });
    typer->TypeText(text);
    // The first length is taken right after TypeText, so whatever that call already shows is not
    // counted as part of the first frame's step.
    std::vector<size_t> lengths{label->text.size()};
    for (int i = 0; i < 8; ++i) {
        StepFrames(1);
        lengths.push_back(label->text.size());
    }
    std::vector<size_t> steps;
    for (size_t i = 1; i < lengths.size(); ++i) steps.push_back(lengths[i] - lengths[i - 1]);
    // Checking sums of neighbours accepts both 1, 2, 1, 2 and 2, 1, 2, 1, so the test does not
    // depend on which comes first. Eight frames add 12 of the 40 characters, which is why the line
    // can still be skipped below.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] + steps[i - 1], 3u) << i;
    EXPECT_TRUE(typer->IsSkippable());
    StepSeconds(2);
    EXPECT_EQ(label->text, text);
    // The two seconds run well past the last character, so a count of exactly 1 also proves that
    // the handler is not called again on later frames.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(typer->IsSkippable());
}

// No frame is stepped here: both an empty text and a skip must finish inside the call itself. The
// handler is set once and serves both lines, so it has to survive the first completion for the
// count to reach 2.
TEST_F(TyperTest, EmptyTextCompletesAtOnceAndSkipShowsAll) {
    int completed = 0;
    typer->SetOnComplete([&] { ++completed; });
    typer->TypeText("");
    EXPECT_EQ(completed, 1);
    typer->TypeText("<color=lime>Hangar Bay</color>");
    typer->SkipTypeText();
    EXPECT_EQ(label->text, "<color=lime>Hangar Bay</color>");
    EXPECT_EQ(completed, 2);
}

class VoiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("StoryDialog");
        box = go->AddComponent<StoryDialogPopup>();
        voice = go->AddComponent<AudioSource>();
        // Starting by itself would make the source play before a line is shown, and isPlaying()
        // would then say nothing about ShowDialog.
        voice->playOnAwake = false;
        voice->clip = StoryVoice::Clip();
        box->audioSource = voice;
        GameObject* lineGo = GameObject::Create("Line", go->transform());
        auto* typer = lineGo->AddComponent<RichTextTyper>();
        typer->label = lineGo->AddComponent<Text>();
        box->dialogLine = typer;
    }
    StoryDialogPopup* box = nullptr;
    AudioSource* voice = nullptr;
};

// The times below bracket the end of the voice: full volume at 9.9 s, already fading at 10.1 s,
// stopped by 10.5 s. The fade therefore begins within a 0.2 s window and lasts less than 0.6 s.
TEST_F(VoiceTest, HeldForTheLineThenFades) {
    box->ShowDialog("Sgt Scott", std::string(220, 'a'), "Roger", nullptr);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_LT(voice->time(), voice->clip->length()) << "the random start wraps around the clip";
    StepSeconds(9.9);
    EXPECT_FLOAT_EQ(voice->volume, 1);
    StepSeconds(0.2);
    EXPECT_LT(voice->volume, 1);
    StepSeconds(0.4);
    EXPECT_FALSE(voice->isPlaying());
}

// The clip and source are set up just as in the test above, so the silence comes from the
// speaker's name being kNarrator.
TEST_F(VoiceTest, NarratorIsSilent) {
    box->ShowDialog(StoryDialogPopup::kNarrator, "<color=yellow>The place is quiet.</color>", "", nullptr);
    EXPECT_FALSE(voice->isPlaying());
}

// The box has its four buttons here but no reply labels, so showing a dialog must also work while
// those references are empty.
TEST_F(VoiceTest, ButtonsFollowTheRepliesOrActionsPassed) {
    GameObject* root = box->gameObject();
    auto button = [root](const char* name) {
        GameObject* go = GameObject::Create(name, root->transform());
        return go->AddComponent<Button>();
    };
    box->ReplyButton1 = button("R1");
    box->ReplyButton2 = button("R2");
    box->ActionButton1 = button("A1");
    box->ActionButton2 = button("A2");
    // One digit per button, in the order reply 1, reply 2, action 1, action 2. activeSelf() reads
    // the button's own switch, so the answer stays the same when the box above it is hidden.
    auto shown = [&] {
        std::string s;
        for (Button* b : {box->ReplyButton1.get(), box->ReplyButton2.get(), box->ActionButton1.get(),
                          box->ActionButton2.get()})
            s += b->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    int ends = 0, first = 0, second = 0;
    box->ShowDialog("A", "line", "", [&] { ++ends; });
    EXPECT_EQ(shown(), "1000") << "an empty reply still gives a button";
    box->ShowDialog("A", "line", "x", "y", [&] { ++ends; });
    EXPECT_EQ(shown(), "1100");
    // Two dialogs were shown, each with a handler that counts, but one press gives 1: the second
    // ShowDialog replaced the first one's handler without calling it. The press also hides the
    // box.
    box->ButtonPressed();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(root->activeSelf());
    box->ShowAction(
        "A", "line", "SHOOT", "LEAVE", [&] { ++first; }, [&] { ++second; });
    EXPECT_EQ(shown(), "0011");
    box->FirstActionPressed();
    // A single action goes to the second action button and leaves the first hidden, so its handler
    // must be reached through SecondActionPressed. That is the opposite of a single reply, which
    // takes the first button.
    box->ShowAction("A", "line", "GO", [&] { ++second; });
    EXPECT_EQ(shown(), "0001");
    box->SecondActionPressed();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A step passing empty replies must still show a button a player can read.
TEST_F(VoiceTest, EmptyRepliesShowOnlyReadableButtons) {
    GameObject* root = box->gameObject();
    // The label is taken by reference so that the new Text lands directly in the box's own field.
    // Label and button share one object, so hiding the button hides its text.
    auto button = [root](const char* name, Ref<Text>& label) {
        GameObject* go = GameObject::Create(name, root->transform());
        label = go->AddComponent<Text>();
        return go->AddComponent<Button>();
    };
    box->ReplyButton1 = button("R1", box->Reply1label);
    box->ReplyButton2 = button("R2", box->Reply2label);
    struct Case {
        // Picks the overload: 1 passes just the first reply, 2 passes both.
        int count;
        const char* first;
        const char* second;
        bool secondShown;
        const char* firstText;
        const char* secondText;
    };
    // Replies are packed towards the first button: with "" and "Roger", the first button reads
    // "Roger" and the second is hidden. When nothing readable was passed the first button shows
    // "...", so the player always has one to press.
    const Case cases[] = {
        {1, "", "", false, "...", ""},        {2, "", "", false, "...", ""},
        {2, "Roger", "", false, "Roger", ""}, {2, "", "Roger", false, "Roger", ""},
        {2, "Yes", "No", true, "Yes", "No"},
    };
    // One box serves the whole table, so a show has to undo what the last one left. The final case
    // must bring back a second button that the earlier cases kept hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        if (c.count == 1)
            box->ShowDialog("A", "line", c.first, nullptr);
        else
            box->ShowDialog("A", "line", c.first, c.second, nullptr);
        EXPECT_TRUE(box->ReplyButton1->gameObject()->activeSelf());
        EXPECT_EQ(box->ReplyButton2->gameObject()->activeSelf(), c.secondShown);
        EXPECT_EQ(box->Reply1label->text, c.firstText);
        // A hidden button's label may hold anything, so its text is compared just when the button
        // is shown.
        if (c.secondShown) {
            EXPECT_EQ(box->Reply2label->text, c.secondText);
        }
    }
}

} // namespace
} // namespace Grimward

#include "game/app/GameState.h"
#include "game/story/ui/DialogScreen.h"
#include "game/story/ui/StoryTitlePopup.h"
#include "game/story/ui/TextTyper.h"

#include "engine/ui/Canvas.h"

namespace Grimward {
namespace {

class StoryWidgetsTest : public EngineTest {
protected:
    // The dialogue table hangs on a static, which would carry it into the next test. It is dropped
    // while the engine is still up, before the base class tears that down.
    void TearDown() override {
        GameState::Dialogues = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(StoryWidgetsTest, DialogScreenTakesOnlyTheTablesIds) {
    GameState::Dialogues = std::make_shared<DialoguesManager>();
    auto* screen = GameObject::Create("DialogScreen")->AddComponent<DialogScreen>();
    struct Case {
        int id;
        bool shown;
        const char* first;
    };
    // -1 is a real entry and not a "none" marker. 5 and -2 lie just past the two ends of the
    // accepted ids tried here.
    const Case cases[] = {{-1, true, "WE'RE ALL GONNA DIE!"},
                          {0, true, "OK, EXPLOSIVE HAS BEEN PLANTED."},
                          {4, true, "WE CAN IMPROVE YOUR EQUIPMENT"},
                          {5, false, ""},
                          {-2, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Ids 5 and -2 log the same message, so without clearing, the refusal of 5 would also
        // satisfy the check for -2.
        log().Clear();
        EXPECT_EQ(screen->ShowDialog(c.id, nullptr), c.shown);
        if (c.shown)
            EXPECT_EQ(screen->dialogue.dialogue.front().line, c.first);
        else
            EXPECT_TRUE(log().Contains("DialogScreen: no dialogue"));
    }
}

// The fade lies over the card: alpha near 0 means the title can be seen. After 20 frames of
// uncovering and a held second, 22 more frames are enough to cover it, call the handler once and
// switch the card off.
TEST_F(StoryWidgetsTest, TitleCardUncoversHoldsAndCoversInFrames) {
    GameObject* go = GameObject::Create("Title");
    auto* card = go->AddComponent<StoryTitlePopup>();
    card->fade = GameObject::Create("Fade", go->transform())->AddComponent<CanvasGroup>();
    int ended = 0;
    card->Show("ACT 2", "Veyral Base", 1, [&] { ++ended; });
    StepFrames(20);
    EXPECT_LE(card->fade->alpha, 0.0001f) << "uncovered in 20 frames";
    StepSeconds(1);
    StepFrames(22);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(StoryWidgetsTest, LetterTyperRetypesWhatItsTextHoldsWhenEnabled) {
    GameObject* go = GameObject::Create("Typer");
    // The object stays off while it is put together, so the typer is first enabled when the text
    // already holds "Hello". It then takes that as its message and clears the text.
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    text->text = "Hello";
    auto* typer = go->AddComponent<TextTyper>();
    go->SetActive(true);
    EXPECT_EQ(text->text, "");
    // Long enough for at least one letter but not for all five, which the two checks below
    // confirm.
    StepSeconds(0.07);
    const std::string half = text->text;
    EXPECT_FALSE(half.empty());
    EXPECT_LT(half.size(), 5u);
    // Enabling again reads the text as it stands. If "He" had been typed, "He" becomes the whole
    // message and the rest of "Hello" is gone, even after another second.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(typer->message, half) << "typed again only as far as it had got";
    StepSeconds(1);
    EXPECT_EQ(text->text, half);
}

} // namespace
} // namespace Grimward
