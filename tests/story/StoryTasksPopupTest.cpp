// The story tasks list over the real hub: its entries' titles and its way out to the world map.
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/story/Quest.h"
#include "game/story/ui/StoryFragmentUI.h"
#include "game/story/ui/StoryTasksPopup.h"
#include "game/ui/UIKit.h"
#include "game/app/UI.h"
#include "tests/support/HubRootTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {
namespace {

// Puts a story tasks popup over the running hub and checks what it shows and where it leads. The
// popup is built by hand, with its template, entry factory and button set before its first frame.
// Init then turns a list of quests into entries, whose titles one test reads, while the other taps
// the button and expects the hub's map to become the current screen.
class StoryTasksPopupTest : public HubRootTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up only leaves that function; this passes it on, so no
        // popup is built over a half-made hub.
        ASSERT_NO_FATAL_FAILURE(HubRootTest::SetUp());
        StepSeconds(0.5);
        m_popup = Build();
    }

    // The popup as a scene would place it: its own canvas above the hub, a hidden entry template
    // and the world-map button.
    static StoryTasksPopup* Build() {
        GameObject* canvasGo = GameObject::Create("StoryTasksCanvas");
        canvasGo->AddComponent<RectTransform>();
        Canvas* canvas = canvasGo->AddComponent<Canvas>();
        canvas->sortingOrder = 900;
        canvasGo->AddComponent<GraphicRaycaster>();
        RectTransform* root = UIKit::Rect("StoryTasksPopup", canvasGo->transform(), UIKit::Fill());
        auto* popup = root->gameObject()->AddComponent<StoryTasksPopup>();
        RectTransform* list = UIKit::Rect("List", root, UIKit::At({0.5f, 0.5f}, {0, 100}, {800, 600}));
        auto entry = [](Transform* parent) {
            RectTransform* rt = UIKit::Rect("Task", parent, UIKit::At({0.5f, 1}, {0, -60}, {700, 100}));
            auto* fragment = rt->gameObject()->AddComponent<StoryFragmentUI>();
            fragment->name = UIKit::Label("Name", rt, UIKit::Fill(), "", 30);
            return fragment;
        };
        // One builder makes both the template and the further entries, so each has the label that
        // the titles are written to.
        popup->taskProto = entry(list);
        popup->entryFactory = entry;
        popup->OpenMissions = UIKit::MakeButton("OpenMissions", root, UIKit::At({0.5f, 0}, {0, 120}, {400, 120}),
                                                "WORLD MAP")
                                  .button;
        // Passes only once the fields are set, so the popup's first frame finds them filled.
        StepFrames(1);
        return popup;
    }

    StoryTasksPopup* m_popup = nullptr;
};

TEST_F(StoryTasksPopupTest, TitlesAreUpperCasedByCharacter) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Upper-casing byte by byte would miss letters of two bytes in UTF-8, and their distance to
    // the capital varies: é is 32 code points above É, ё is 80 above Ё, ł only 1 above Ł.
    // Capitals, digits and signs stay as they are.
    const Case cases[] = {
        {"first blood", "FIRST BLOOD"},
        {"Тутор на ладдер", "ТУТОР НА ЛАДДЕР"},
        {"ёлка и щит", "ЁЛКА И ЩИТ"},
        {"café crème", "CAFÉ CRÈME"},
        {"łódź žalm", "ŁÓDŹ ŽALM"},
        {"ALREADY 42!", "ALREADY 42!"},
    };
    std::vector<std::shared_ptr<Quest>> quests;
    for (const Case& c : cases) quests.push_back(std::make_shared<Quest>(c.name, std::vector<Quest::Step>{}, false));
    m_popup->Init(quests);
    ASSERT_EQ(m_popup->content.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(m_popup->content[i]->name->text, cases[i].shown);
}

TEST_F(StoryTasksPopupTest, TheWorldMapButtonOpensTheWorldMap) {
    m_popup->Init({});
    StepFrames(1);
    ASSERT_TRUE(UI::Map);
    // The map must exist and not be current yet, or the last check would pass without the tap.
    ASSERT_FALSE(UI::Map->isCurrent());
    Tap(*m_popup->OpenMissions);
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Map->isCurrent());
}

} // namespace
} // namespace Grimward
