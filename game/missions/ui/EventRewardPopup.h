#pragma once
#include "game/Prelude.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace Grimward {

class CombatEvent;
class CombatEventCoverUI;
class ItemsListUI;

// The rewards of every tier of an event that has not started yet.
class EventRewardPopup : public PopupBase {
public:
    Ref<RectTransform> coverParent;
    Ref<ItemsListUI> itemsList;
    Ref<Text> eventName;
    Ref<CombatEventCoverUI> cover;

    void Init(std::shared_ptr<CombatEvent> combatEvent);
    void Dispose() override;
};

} // namespace Grimward
