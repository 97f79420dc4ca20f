#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponCard;

// The scrolling grid of weapon cards every weapon screen builds: one card per weapon, ordered by
// sibling position, marked by predicates over the weapons. When the factory makes bare cards
// (WeaponCard::elementsBuilder), every card exists from Init (taps, order, filters, grid cells) and
// only those within a view's length of the visible area get their elements at once; the others
// follow as the scroll nears them, and a few a frame until all are built.
class WeaponsList : public Behaviour {
public:
    using CardFactory = std::function<WeaponCard*(Transform* parent)>;
    using SortMethod = std::function<std::vector<WeaponCard*>(std::vector<WeaponCard*>)>;
    using Predicate = std::function<bool(const Weapon&)>;
    using Callback = std::function<void(WeaponCard*)>;

    Ref<WeaponCard> weaponCard;           // the template, inactive after the first build
    CardFactory cardFactory;              // builds a copy of the template under a parent
    Ref<Transform> contentParent;         // null: beside the template
    std::vector<Ref<WeaponCard>> content; // creation order
    int buildPerFrame = 4;                // cards built a frame, those the view needs counted first

    void Init(const std::vector<std::shared_ptr<Weapon>>& weapons, const Callback& callback);
    void Sort();
    void Sort(const SortMethod& sort);
    void Select(const Predicate& predicate);
    void DeselectAll();
    void Disable(const Predicate& predicate, const std::string& disabledText);
    void DisableExcept(const Predicate& predicate, const std::string& disabledText);
    void EnableAll();
    void Hide(const Predicate& predicate);
    void HideExcept(const Predicate& predicate);
    void Unhide();
    void EnableNotification(const Predicate& predicate);
    void DisableNotifications();
    void Remove(const std::vector<WeaponCard*>& cards);
    void UpdateVisuals();
    void Dispose();
    // Filtering is done by the screens through HideExcept.
    void Filter(WeaponTag) {}
    void RemoveFilters() {}

    // The cards as displayed: the last sort's order, else creation order.
    std::vector<WeaponCard*> displayed() const;
    // The card of a weapon, its elements built (the caller is about to use them).
    WeaponCard* CardOf(const Weapon* weapon) const;

    // Builds the unbuilt cards in and near the view, then up to `extra` more, nearest first, as
    // far as this frame's allowance (buildPerFrame) still goes.
    void BuildCardsNearView(int extra);
    bool allCardsBuilt() const;

    // Stable orders shared by the screens.
    static std::vector<WeaponCard*> DefaultOrder(std::vector<WeaponCard*> cards);

protected:
    void LateUpdate() override;

private:
    std::vector<WeaponCard*> Cards() const;
    RectTransform* View();
    void Place(const std::vector<WeaponCard*>& order);

    std::vector<Ref<WeaponCard>> m_displayed;
    // Cards of an earlier Init, hidden by Dispose and drawn again by the next Init: building a card
    // is most of what opening a screen of cards costs.
    std::vector<Ref<WeaponCard>> m_spare;
    WeaponCard* TakeCard(Transform* parent);
    Ref<ScrollRect> m_scroll;
    bool m_allBuilt = true;
    int m_builtThisFrame = 0;
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A grid of weapon cards in a scroll view, scaled down to fit the given cell count across.
WeaponsList* BuildWeaponsList(Transform* parent, const UIKit::Place& p, int columns, float scale,
                              bool across);

} // namespace Grimward
