#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace Grimward {

class Quest;

// One entry of the story tasks list: the quest's name, upper-cased; a tap hands the quest back.
class StoryFragmentUI : public Behaviour {
public:
    Ref<Text> name;
    Ref<Button> button;

    void Init(std::shared_ptr<Quest> quest, std::function<void(std::shared_ptr<Quest>)> callback);
};

} // namespace Grimward
