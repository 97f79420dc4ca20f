#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class UI;

// In-game log viewer for developer devices: the recent engine log lines, newest at the bottom,
// filtered by level and scrollable. It listens from the moment it is built, so the start-up lines
// are there when it is first opened from the cheat screen.
class LogViewerConsole : public Behaviour {
public:
    static constexpr size_t kMaxLines = 300;
    static constexpr float kRowHeight = 30;
    static constexpr int kLevels = 3;

    Ref<ScrollRect> scroll;
    Ref<RectTransform> list;
    Ref<Text> status;
    std::array<Ref<Toggle>, kLevels> levelToggles{};

    void Show();
    void Close();
    // Forgets every line kept so far.
    void Clear();
    void SetFilter(LogLevel level, bool shown);
    bool IsShown(LogLevel level) const { return m_shown[int(level)]; }

    // The kept lines, oldest first, and those the filters let through.
    std::vector<LogEntry> Lines() const;
    std::vector<LogEntry> VisibleLines() const;
    // Rows currently drawn (after the last refresh).
    int drawnRows() const { return m_drawn; }

    // Starts keeping lines; the builder calls it so lines logged before the first opening are kept.
    void Listen();

    // Brings the rows up to date when lines arrived or a filter changed.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    class Sink;
    Text* Row(int index);

    std::shared_ptr<Sink> m_sink;
    std::array<bool, kLevels> m_shown{true, true, true};
    std::vector<Ref<Text>> m_rows;
    uint64_t m_drawnVersion = ~uint64_t(0);
    int m_drawn = 0;
};

// The console panel over everything on the canvas, closed; published as the registry's console.
LogViewerConsole* BuildLogViewerConsole(Transform* canvas, UI& ui);

} // namespace Grimward
