#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponCard;

// The scrolling grid of weapon cards every weapon screen builds: one card per weapon, ordered and
// marked by predicates over the weapons. The grid is virtualised: the content is sized from the
// count, and only the cards in view are placed and active. Those draw on a pool of views (copies of the template) re-bound as the scroll moves; a card out of view is a bare
// object that costs nothing per frame, however many weapons there are. Cells follow the content's
// GridLayoutGroup settings; the list places them itself, with that group and its fitter switched off.
class WeaponsList : public Behaviour {
public:
    using CardFactory = std::function<WeaponCard*(Transform* parent)>;
    using SortMethod = std::function<std::vector<WeaponCard*>(std::vector<WeaponCard*>)>;
    using Predicate = std::function<bool(const Weapon&)>;
    using Callback = std::function<void(WeaponCard*)>;

    Ref<WeaponCard> weaponCard;           // the template, inactive after the first build
    CardFactory cardFactory;              // builds a view: a copy of the template under a parent
    Ref<Transform> contentParent;         // null: beside the template
    std::vector<Ref<WeaponCard>> content; // creation order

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
    // The displayed cards that have a cell, those no filter hides.
    std::vector<WeaponCard*> shown() const;
    // The cards with a cell and a view now: those in view.
    std::vector<WeaponCard*> placed() const;
    // The card of a weapon, its elements built (the caller is about to use them).
    WeaponCard* CardOf(const Weapon* weapon);

    // Places the cards the view shows now (otherwise done each frame, and as the scroll moves).
    void LayOutView();
    // Puts a shown card's object on its cell though it is out of view (it stays off), so that a
    // finger that must scroll to it knows which way. False for a card the list does not show.
    bool PutOnCell(WeaponCard& card);

    // Stable orders shared by the screens.
    static std::vector<WeaponCard*> DefaultOrder(std::vector<WeaponCard*> cards);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct View {
        Ref<WeaponCard> view;
        Ref<WeaponCard> card; // the card drawn on it, or none
        int pass = 0;         // the last layout pass whose placed cards include that card
    };

    std::vector<WeaponCard*> Cards() const;
    Transform* CardParent() const;
    bool FindGrid();
    void Place(const std::vector<WeaponCard*>& order);
    void OnScrolled(Vector2);
    void RebuildShown();
    bool Hidden(const WeaponCard* card) const;
    WeaponCard* TakeCard(Transform* parent);
    // Draws a card on a view: one no card uses, else one whose card the last layout pass did not
    // place, else a new one.
    View* DrawOnAView(WeaponCard& card);
    View* SlotOf(const WeaponCard* view);
    void LetGo(View& slot);
    void ShowAt(WeaponCard& card, int index, int count, bool place);

    std::vector<Ref<WeaponCard>> m_displayed;
    std::vector<const WeaponCard*> m_hidden; // sorted: filters hide hundreds at once
    // Cards of an earlier Init, hidden by Dispose and drawn again by the next Init.
    std::vector<Ref<WeaponCard>> m_spare;

    // The virtual grid: the shown cards in order and the placed ones (cells [m_first, m_first +
    // size)), and the views they draw on.
    std::vector<Ref<WeaponCard>> m_shown;
    std::vector<Ref<WeaponCard>> m_placed;
    int m_first = 0;
    std::vector<View> m_views;
    int m_pass = 0;
    bool m_placesDirty = true;
    Vector2 m_laidOutSize{-1, -1};
    Ref<ScrollRect> m_scroll;
    Ref<RectTransform> m_content;
    Ref<GridLayoutGroup> m_grid;
    bool m_fitWidth = false, m_fitHeight = false;
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A grid of weapon cards in a scroll view, scaled down to fit the given cell count across.
WeaponsList* BuildWeaponsList(Transform* parent, const UIKit::Place& p, int columns, float scale,
                              bool across);

} // namespace Grimward
