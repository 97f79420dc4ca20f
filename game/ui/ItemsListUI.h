#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Grimward {

class ItemUI;
class ItemsCollection;
class LootboxUI;
class RewardContainer;
class ResolvedReward;

// A row or grid of item views built from copies of inactive templates, optionally revealed one by one.
class ItemsListUI : public Behaviour {
public:
    static constexpr float kRevealStep = 0.07f; // real seconds between two views
    static constexpr const char* kNoLootboxViewError = "There s lootbox reward but reward list cant show it";

    // Builds one view under the given parent: the copy of a template that the scene keeps inactive.
    using ViewFactory = std::function<ItemUI*(Transform* parent)>;

    Ref<LootboxUI> lootboxView; // optional: shown for a reward that carries a crate
    Ref<ItemUI> weaponTemplate;
    Ref<ItemUI> itemTemplate;
    ViewFactory weaponViewFactory;
    ViewFactory itemViewFactory;
    Ref<GameObject> LastElement;
    bool animatedAppearence = false;
    std::vector<Ref<ItemUI>> content;

    void Init(const Item& item);
    void Init(const ItemsCollection& items);
    void Init(const RewardContainer& rewards);
    void Init(const ResolvedReward& rewards);
    void Dispose();
    void ForceEndAnimation();

private:
    ItemUI* AddView(bool weapon);
    void Finish();
    void ShowContent();
    Routine Reveal();

    Coroutine m_reveal;
};

} // namespace Grimward
