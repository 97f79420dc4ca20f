#include "game/story/ui/StoryFragmentUI.h"
#include "game/story/Quest.h"

#include <cctype>

namespace Grimward {

void StoryFragmentUI::Init(std::shared_ptr<Quest> quest,
                           std::function<void(std::shared_ptr<Quest>)> callback) {
    if (name && quest) {
        std::string upper = quest->name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        name->text = upper;
    }
    if (!button) return;
    button->onClick.RemoveAll();
    button->onClick.Add([quest, callback = std::move(callback)] {
        if (callback) callback(quest);
    });
}

} // namespace Grimward
