#pragma once
#include "game/Prelude.h"

#include <functional>
#include <string>

namespace Grimward {

// The dialog box as the story's steps speak through it. The box is a popup above the story; the
// interface side hands the engine the one in the game (StoryEngine::dialogBox).
class StoryDialog {
public:
    virtual ~StoryDialog() = default;

    virtual void ShowDialog(const std::string& name, const std::string& dialogLine, const std::string& reply,
                            std::function<void()> onDialogEnd) = 0;
    virtual void ShowDialog(const std::string& name, const std::string& dialogLine, const std::string& reply1,
                            const std::string& reply2, std::function<void()> onDialogEnd) = 0;
    virtual void ShowAction(const std::string& name, const std::string& dialogLine,
                            const std::string& firstAction, const std::string& secondAction,
                            std::function<void()> onFirstActionSelected,
                            std::function<void()> onSecondActionSelected) = 0;
    virtual void ShowAction(const std::string& name, const std::string& dialogLine, const std::string& action,
                            std::function<void()> onActionSelected) = 0;
};

} // namespace Grimward
