/*
 * Collects log lines in a mutex-guarded sink and draws them as a scrollable list of text rows. The
 * sink is registered with Debug, raises a version number on every change and keeps gathering while
 * the panel is closed. Refresh compares that number with the last one drawn, takes a snapshot and
 * rewrites its pooled rows from it. LateUpdate, Show, Clear and SetFilter all lead into Refresh,
 * so drawing happens in one place. Listen has to run before any line can be kept, and scroll and
 * list are filled in by the builder.
 */
#include "game/devtools/LogViewerConsole.h"

#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

using namespace UIKit;

// Lines may be logged from any thread; the console reads them on the main thread.
class LogViewerConsole::Sink : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(message)});
        // Drops the oldest line once the limit is passed: with 300 kept, the next one pushes out
        // the first.
        if (m_lines.size() > kMaxLines) m_lines.pop_front();
        // The version is needed because a full buffer stays at 300 lines, so its size would no
        // longer show that something arrived.
        ++m_version;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
        // Clearing counts as a change too; otherwise Refresh would take the old rows for current.
        ++m_version;
    }
    // Reads the version and the lines under one lock, so the number describes exactly the lines
    // returned. Read separately, a line logged in between could be marked as drawn without being
    // shown.
    std::vector<LogEntry> Copy(uint64_t* version = nullptr) const {
        std::lock_guard lock(m_mutex);
        if (version) *version = m_version;
        return {m_lines.begin(), m_lines.end()};
    }
    uint64_t version() const {
        std::lock_guard lock(m_mutex);
        return m_version;
    }

private:
    // Mutable so that the const readers can lock it as well.
    mutable std::mutex m_mutex;
    std::deque<LogEntry> m_lines;
    uint64_t m_version = 0;
};

void LogViewerConsole::Awake() {
    Listen();
}

// May be called repeatedly: both the builder and Awake call it, and the guard keeps a second sink
// from recording every line twice.
void LogViewerConsole::Listen() {
    if (m_sink) return;
    m_sink = std::make_shared<Sink>();
    Debug::AddSink(m_sink);
}

void LogViewerConsole::OnDestroy() {
    // Debug was handed the shared sink as well, so it must be unregistered here, not just
    // released.
    if (m_sink) Debug::RemoveSink(m_sink);
    m_sink = nullptr;
}

void LogViewerConsole::Show() {
    // Activation comes first because Refresh moves the scroll position only while the object is
    // active in the hierarchy.
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    Refresh();
    // Opening jumps to the newest line even if the reader had scrolled up before closing.
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
}

void LogViewerConsole::Close() {
    gameObject()->SetActive(false);
}

void LogViewerConsole::Clear() {
    if (m_sink) m_sink->Clear();
    Refresh();
}

void LogViewerConsole::SetFilter(LogLevel level, bool shown) {
    if (m_shown[int(level)] == shown) return;
    m_shown[int(level)] = shown;
    // Keeps the toggle in step when the filter is set from code, without firing its listener,
    // which would call back into this method.
    if (levelToggles[int(level)]) levelToggles[int(level)]->SetIsOnWithoutNotify(shown);
    // A filter change leaves the sink's version alone, so the drawn version is reset to the
    // "nothing drawn" value to get past the early return in Refresh.
    m_drawnVersion = ~uint64_t(0);
    Refresh();
}

std::vector<LogEntry> LogViewerConsole::Lines() const {
    return m_sink ? m_sink->Copy() : std::vector<LogEntry>{};
}

// Filters a private copy of the lines, which is why the entries can be moved out without touching
// the sink.
std::vector<LogEntry> LogViewerConsole::VisibleLines() const {
    std::vector<LogEntry> out;
    for (auto& e : Lines())
        if (m_shown[int(e.level)]) out.push_back(std::move(e));
    return out;
}

void LogViewerConsole::LateUpdate() {
    if (m_sink && m_sink->version() != m_drawnVersion) Refresh();
}

// Grows the row pool until the index exists. Rows are reused and never removed, so the pool stays
// as large as the longest list drawn so far.
Text* LogViewerConsole::Row(int index) {
    while (int(m_rows.size()) <= index) {
        Text* row = Label("Line", list.get(), At({0.5f, 1}, {0, 0}, {1700, kRowHeight}), "", 20);
        row->horizontalOverflow = HorizontalWrapMode::Overflow;
        row->supportRichText = false; // log lines are shown as written
        m_rows.emplace_back(row);
    }
    return m_rows[index].get();
}

void LogViewerConsole::Refresh() {
    if (!m_sink || !list) return;
    uint64_t version = 0;
    // The lock is released once the copy is made, so a line logged while the rows are being drawn
    // cannot deadlock; it raises the version and is picked up by a later refresh.
    const std::vector<LogEntry> lines = m_sink->Copy(&version);
    if (version == m_drawnVersion) return;
    m_drawnVersion = version;
    // A reader who scrolled up keeps their place; one at the bottom follows new lines.
    const bool follow = !scroll || scroll->verticalNormalizedPosition() <= 0.01f;
    // Counts include hidden levels, so the status shows how many lines are kept, not how many are
    // visible. Level values index this array and must stay below kLevels.
    std::array<int, kLevels> counts{};
    int shown = 0;
    for (const auto& e : lines) {
        ++counts[int(e.level)];
        if (!m_shown[int(e.level)]) continue;
        // The row number advances only for lines that pass the filter, which leaves no gaps. A
        // reused row may hold another line's state, so its text, height, colour and active flag
        // are all set again.
        Text* row = Row(shown++);
        row->text = e.message;
        // A message of several lines (a JSON dump) gets the height of all of them.
        const auto lineCount = 1 + std::count(e.message.begin(), e.message.end(), '\n');
        // Two line breaks make three lines, so the row becomes 90 high; the width is kept.
        row->rectTransform()->SetSizeDelta(Vector2(row->rectTransform()->sizeDelta().x, kRowHeight * float(lineCount)));
        row->color = e.level == LogLevel::Error     ? Color(1, 0.42f, 0.38f, 1)
                     : e.level == LogLevel::Warning ? Palette::Amber
                                                    : Palette::Text;
        row->gameObject()->SetActive(true);
    }
    // Hides rows left over from a longer list: after 10 rows and then 4, rows 4 to 9 are switched
    // off.
    for (int i = shown; i < int(m_rows.size()); ++i)
        if (m_rows[i]->gameObject()->activeSelf()) m_rows[i]->gameObject()->SetActive(false);
    m_drawn = shown;
    if (status)
        status->text = std::to_string(counts[0]) + " LOG   " + std::to_string(counts[1]) + " WARNING   " +
                       std::to_string(counts[2]) + " ERROR";
    // The follow flag was taken before the rows changed, since new content shifts the normalized
    // position.
    if (follow && scroll && gameObject()->activeInHierarchy()) scroll->SetVerticalNormalizedPosition(0);
}

// ---- layout ----

LogViewerConsole* BuildLogViewerConsole(Transform* canvas, UI& ui) {
    RectTransform* rt = Rect("LogViewerConsole", canvas, Fill());
    GameObject* go = rt->gameObject();
    // Opaque: the cheat screen's title lies right under the console's own.
    Panel("Backdrop", rt, Fill(), Color(0.01f, 0.015f, 0.02f, 1), false);
    auto* console = go->AddComponent<LogViewerConsole>();
    console->Listen();

    Label("Title", rt, Place{{0, 1}, {0, 1}, {0, 1}, {40, -20}, {400, 60}}, "LOG", 40, Palette::Amber,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    console->status = Label("Status", rt, Place{{0, 1}, {0, 1}, {0, 1}, {200, -20}, {700, 60}}, "", 24,
                            Palette::Dim, TextAnchor::MiddleLeft);

    // The names follow the numeric order of LogLevel, as the loop index is cast to a level and
    // also picks the toggle.
    static const char* kLevelNames[LogViewerConsole::kLevels] = {"LOG", "WARNING", "ERROR"};
    for (int i = 0; i < LogViewerConsole::kLevels; ++i) {
        Image* plate = Panel(std::string("Show") + kLevelNames[i], rt,
                             At({1, 1}, {-980.0f + i * 190, -50}, {170, 60}), Palette::Button);
        Image* check = Panel("Check", plate->transform(), Fill(4), Color(0.30f, 0.85f, 0.95f, 0.45f), false);
        Label("Label", plate->transform(), Fill(), kLevelNames[i], 22, Palette::Text,
              TextAnchor::MiddleCenter);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        toggle->graphic = check;
        // Matches the initial m_shown, where every level is visible.
        toggle->SetIsOnWithoutNotify(true);
        toggle->onValueChanged.Add([console, i](bool on) { console->SetFilter(LogLevel(i), on); });
        console->levelToggles[i] = toggle;
    }
    MakeButton("Clear", rt, At({1, 1}, {-330, -50}, {170, 60}), "CLEAR", Palette::Button, 24)
        .button->onClick.Add([console] { console->Clear(); });
    MakeButton("Close", rt, At({1, 1}, {-130, -50}, {190, 60}), "CLOSE", Color(0.55f, 0.16f, 0.12f, 1), 24)
        .button->onClick.Add([console] { console->Close(); });

    // Stretches with the canvas, leaving 130 units at the top for the title and buttons and 30 at
    // the other edges.
    Image* view = Panel("View", rt, Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-60, -160}},
                        Color(0.04f, 0.05f, 0.07f, 1), false);
    ScrollList made = VerticalScrollList(view, 0, 6);
    console->scroll = made.scroll;
    console->list = made.list;
    made.list->GetComponent<VerticalLayoutGroup>()->padding.left = 16;
    made.list->GetComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::UpperLeft;

    ui.logViewerConsole = console;
    // Closed last, after the sink is already listening.
    go->SetActive(false);
    return console;
}

} // namespace Grimward
