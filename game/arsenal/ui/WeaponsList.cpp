/*
 * Keeps one bare card per weapon and lends the cards inside the visible part of the grid a pooled
 * view to draw on. Changes to the cards, their order or the filter go through RebuildShown, which
 * lists the unhidden cards in order, resizes the content and marks the places dirty. LayOutView,
 * run each LateUpdate and on scroll events, turns the scroll position into a range of cells and
 * moves views from leaving cards to arriving ones. Dispose keeps cards and views for the next
 * Init, and BuildWeaponsList assembles the scroll view around the list.
 */
#include "game/arsenal/ui/WeaponsList.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

// Skips dead refs and cards without a weapon, which is why the callers below dereference
// card->weapon() unchecked. The result is a copy in creation order.
std::vector<WeaponCard*> WeaponsList::Cards() const {
    std::vector<WeaponCard*> cards;
    cards.reserve(content.size());
    for (const auto& card : content)
        if (card && card->weapon()) cards.push_back(card.get());
    return cards;
}

// A list from BuildWeaponsList leaves contentParent unset, so the template's parent, the scroll
// content, is used.
Transform* WeaponsList::CardParent() const {
    if (contentParent) return contentParent.get();
    if (weaponCard) return weaponCard->transform()->parent();
    return transform();
}

// Looks the grid up once and caches it. Until the card parent has a GridLayoutGroup this returns
// false and the next call tries again.
bool WeaponsList::FindGrid() {
    if (m_grid) return true;
    RectTransform* content = RectTransform::Of(CardParent());
    auto* grid = content ? content->GetComponent<GridLayoutGroup>() : nullptr;
    if (!grid) return false;
    m_content = content;
    m_grid = grid;
    // The list places the cells: the group would walk every card at each change, the fitter
    // would size the content from them. The content keeps the fitter's axes.
    grid->SetEnabled(false);
    // The axes are read before the fitter goes off, since RebuildShown resizes just those.
    if (auto* fit = content->GetComponent<ContentSizeFitter>()) {
        m_fitWidth = fit->horizontalFit != ContentSizeFitter::FitMode::Unconstrained;
        m_fitHeight = fit->verticalFit != ContentSizeFitter::FitMode::Unconstrained;
        fit->SetEnabled(false);
    }
    // The search starts at the content itself and stops at the nearest ScrollRect. Finding none is
    // allowed: LayOutView then counts the whole content as seen.
    for (Transform* t = content; t && !m_scroll; t = t->parent()) m_scroll = t->GetComponent<ScrollRect>();
    // If the list is already enabled, its OnEnable ran while m_scroll was null, so the
    // subscription is made here. If it is disabled, the next OnEnable makes it. Either way there
    // is one subscription.
    if (m_scroll && isActiveAndEnabled()) m_scroll->onValueChanged.Add(this, &WeaponsList::OnScrolled);
    return true;
}

void WeaponsList::OnEnable() {
    if (m_scroll) m_scroll->onValueChanged.Add(this, &WeaponsList::OnScrolled);
}

void WeaponsList::OnDisable() {
    if (m_scroll) m_scroll->onValueChanged.Remove(this, &WeaponsList::OnScrolled);
}

void WeaponsList::OnScrolled(Vector2) {
    LayOutView();
}

void WeaponsList::LateUpdate() {
    LayOutView();
}

// Appends to content, so calling it twice without Dispose keeps the earlier cards. Null weapons
// get no card. The order falls back to creation order, while the set of hidden cards stays as it
// was.
void WeaponsList::Init(const std::vector<std::shared_ptr<Weapon>>& weapons, const Callback& callback) {
    Transform* parent = CardParent();
    if (cardFactory) {
        for (const auto& weapon : weapons) {
            if (!weapon) continue;
            WeaponCard* card = TakeCard(parent);
            content.emplace_back(card);
            card->Init(weapon, callback);
        }
    }
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
    m_displayed.clear();
    RebuildShown();
}

// Weapons below the star cap come first, then higher star levels, then lower shardsType values;
// ties keep their incoming order. For example, a capped level 5, an open level 2 and an open level
// 4 come out as open 4, open 2, capped 5. Each card must have a weapon.
std::vector<WeaponCard*> WeaponsList::DefaultOrder(std::vector<WeaponCard*> cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const WeaponCard* a, const WeaponCard* b) {
        const Weapon& x = *a->weapon();
        const Weapon& y = *b->weapon();
        if (x.starsCapReached() != y.starsCapReached()) return !x.starsCapReached();
        if (x.stars.level() != y.stars.level()) return x.stars.level() > y.stars.level();
        return static_cast<int>(x.shardsType) < static_cast<int>(y.shardsType);
    });
    return cards;
}

// A card left out of a non-empty order gets no cell, because RebuildShown walks only that order.
// An empty order means creation order.
void WeaponsList::Place(const std::vector<WeaponCard*>& order) {
    // The order is the cells': sibling order no longer says where a card is drawn.
    m_displayed.assign(order.begin(), order.end());
    RebuildShown();
}

void WeaponsList::Sort() {
    Place(DefaultOrder(Cards()));
}

// An empty function leaves the current order alone.
void WeaponsList::Sort(const SortMethod& sort) {
    if (sort) Place(sort(Cards()));
}

// Cards hidden by a filter are included here, unlike in shown().
std::vector<WeaponCard*> WeaponsList::displayed() const {
    std::vector<WeaponCard*> cards;
    if (m_displayed.empty()) return Cards();
    for (const auto& card : m_displayed)
        if (card) cards.push_back(card.get());
    return cards;
}

std::vector<WeaponCard*> WeaponsList::shown() const {
    std::vector<WeaponCard*> cards;
    for (const auto& card : m_shown)
        if (card && !card->IsDestroying()) cards.push_back(card.get());
    return cards;
}

std::vector<WeaponCard*> WeaponsList::placed() const {
    std::vector<WeaponCard*> cards;
    for (const auto& card : m_placed)
        if (card && !card->IsDestroying()) cards.push_back(card.get());
    return cards;
}

// Compares by address, so an equal copy of a weapon finds nothing and the result is null.
WeaponCard* WeaponsList::CardOf(const Weapon* weapon) {
    // The cards in view get their views first; another card takes one that none of them uses.
    LayOutView();
    for (const auto& card : content)
        if (card && card->weapon().get() == weapon) {
            card->BuildElements();
            return card.get();
        }
    return nullptr;
}

void WeaponsList::RebuildShown() {
    // Walked in place, without the copies displayed() makes: a filter change at five hundred
    // weapons comes here once per change.
    m_shown.clear();
    const auto& order = m_displayed.empty() ? content : m_displayed;
    m_shown.reserve(order.size());
    for (const auto& ref : order)
        if (WeaponCard* card = ref.get(); card && card->weapon() && !card->IsDestroying() && !Hidden(card))
            m_shown.push_back(ref);
    // Set even if the visible cell range stays the same, because those cells may now belong to
    // other cards. It comes before the grid check because the gridless layout relies on it too.
    m_placesDirty = true;
    if (!FindGrid()) return;
    const Vector2 size = m_grid->RequiredSize(int(m_shown.size()));
    if (m_fitWidth) m_content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (m_fitHeight) m_content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Null for a view outside the pool. The pointer leads into m_views, so it must not be kept across
// a call that may add a view.
WeaponsList::View* WeaponsList::SlotOf(const WeaponCard* view) {
    for (View& slot : m_views)
        if (slot.view.get() == view) return &slot;
    return nullptr;
}

WeaponsList::View* WeaponsList::DrawOnAView(WeaponCard& card) {
    // A view still on show whose card this pass left is re-bound as it is: switching a view off and
    // on again costs more than drawing a weapon on it.
    View* free = nullptr;
    int rank = 0;
    for (View& slot : m_views) {
        if (!slot.view || slot.view->IsDestroying()) continue;
        WeaponCard* user = slot.card.get();
        // The link counts only while both sides agree on it: a card that has left this view or
        // moved to another no longer holds the slot.
        const bool unused = !user || user->IsDestroying() || user->view() != slot.view.get();
        // Views claimed in the current pass belong to cards in view and are never taken from them.
        if (!unused && slot.pass == m_pass) continue;
        const bool on = slot.view->gameObject()->activeSelf();
        // An active view ranks 3, an inactive one without a user 2, and an inactive one still tied
        // to a card 1. With ranks 1, 2, 1 the second slot wins; on a tie the earlier slot stays.
        const int r = on ? 3 : unused ? 2 : 1;
        if (r > rank) free = &slot, rank = r;
        if (rank == 3) break;
    }
    if (free) {
        LetGo(*free);
    } else {
        // The pool grows only when no existing view can be taken. If the factory is unset or
        // returns null, the card is left without a view.
        WeaponCard* view = cardFactory ? cardFactory(CardParent()) : nullptr;
        if (!view) return nullptr;
        view->gameObject()->SetActive(false);
        // This may reallocate m_views, so the address of the new slot is taken afterwards.
        m_views.push_back({view, nullptr});
        free = &m_views.back();
    }
    free->card = &card;
    card.DrawOn(*free->view);
    return free;
}

// Detaches the slot's card before another one draws on the view. The card gets its builder hook
// again so that it can ask for a view later; the hook holds a checked Ref and does nothing once
// the list is gone.
void WeaponsList::LetGo(View& slot) {
    WeaponCard* user = slot.card.get();
    if (user && user->view() == slot.view.get()) {
        user->LeaveView();
        user->elementsBuilder = [list = Ref<WeaponsList>(this)](WeaponCard& c) {
            if (list) list->DrawOnAView(c);
        };
    }
    slot.card = nullptr;
}

// The card's own object and its view go on the same cell, so code that reads the card's transform
// finds it where it is drawn. The view may be null if none could be built.
void WeaponsList::ShowAt(WeaponCard& card, int index, int count, bool place) {
    WeaponCard* view = card.view();
    if (place) {
        m_grid->PlaceCell(RectTransform::Of(card.transform()), index, count);
        if (view) m_grid->PlaceCell(RectTransform::Of(view->transform()), index, count);
    }
    card.gameObject()->SetActive(true);
    if (view) view->gameObject()->SetActive(true);
}

void WeaponsList::LayOutView() {
    if (!FindGrid()) {
        // Without a grid to place by, every shown card is on show on a view of its own.
        if (!m_placesDirty) return;
        for (WeaponCard* card : Cards()) {
            const bool show = !Hidden(card);
            if (show && !card->view()) DrawOnAView(*card);
            card->gameObject()->SetActive(show);
            if (WeaponCard* view = card->view()) view->gameObject()->SetActive(show);
        }
        m_placesDirty = false;
        return;
    }
    const int count = int(m_shown.size());
    const Vector2 size = m_content->rect().size();
    // A new content size can shift the cells even when the same ones stay in view, so all placed
    // cards are positioned again.
    if (!(size == m_laidOutSize)) {
        m_laidOutSize = size;
        m_placesDirty = true;
    }
    // The view in the content's space; the cells it crosses are on show. None is drawn ahead: the
    // scroll re-places the cards as it moves, before the frame is drawn, and every view drawn
    // ahead would cost a frame its batching and hit tests.
    Rect seen = m_content->rect();
    if (RectTransform* view = m_scroll ? m_scroll->viewRect() : nullptr) {
        // The view's corners are converted to content units and enclosed in a box, which takes the
        // content's scale into account. At a scale of 0.5, a 600 unit wide view covers 1200
        // content units.
        const Matrix4x4 toContent = m_content->worldToLocalMatrix();
        Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
        for (const Vector3& corner : view->GetWorldCorners()) {
            const Vector3 p = toContent.MultiplyPoint3x4(corner);
            lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        seen = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    const auto [first, last] = m_grid->CellsCrossing(seen, count);
    // The range is half open. With m_first 6 and 12 cards placed, a range of 6 to 18 means nothing
    // has changed and the pass ends here.
    if (!m_placesDirty && first == m_first && size_t(last - first) == m_placed.size()) return;

    // A new number makes every slot's claim stale, so each view still in use has to be claimed
    // again below.
    ++m_pass;
    const std::vector<Ref<WeaponCard>> next(m_shown.begin() + first, m_shown.begin() + last);
    // Gives the cell a card had in the previous pass, or -1. With m_first 6, the card at
    // m_placed[2] was on cell 8. This needs m_placed and m_first to keep their old values until
    // the end of the pass.
    auto placedAt = [&](const WeaponCard* card) {
        for (size_t i = 0; i < m_placed.size(); ++i)
            if (m_placed[i].get() == card) return m_first + int(i);
        return -1;
    };
    // Cards leaving keep their views until a newcomer needs one.
    for (const auto& card : m_placed)
        if (card && !card->IsDestroying() && std::find(next.begin(), next.end(), card) == next.end())
            card->gameObject()->SetActive(false);
    // Cards that still have a view first, so that none of those views goes to a newcomer.
    std::vector<int> newcomers;
    for (int i = first; i < last; ++i) {
        WeaponCard& card = *next[size_t(i - first)];
        View* slot = card.view() ? SlotOf(card.view()) : nullptr;
        if (!slot) {
            newcomers.push_back(i);
            continue;
        }
        slot->pass = m_pass;
        // A card that kept both its view and its cell is not positioned again. One that got its
        // view outside a pass gives -1 and is placed.
        ShowAt(card, i, count, m_placesDirty || placedAt(&card) != i);
    }
    for (int i : newcomers) {
        WeaponCard& card = *next[size_t(i - first)];
        // Claimed at once, so that the next newcomer in this loop cannot take the same view.
        if (View* slot = DrawOnAView(card)) slot->pass = m_pass;
        // Always placed, since a reused view still stands on its former card's cell.
        ShowAt(card, i, count, true);
    }
    // Views that no placed card draws on are put away.
    for (const View& slot : m_views)
        if (slot.view && slot.pass != m_pass) slot.view->gameObject()->SetActive(false);
    m_placed = next;
    m_first = first;
    m_placesDirty = false;
}

// With m_first 6 and 12 placed cards, cells 6 to 17 are already right, while a card at index 20 is
// positioned here and stays inactive.
bool WeaponsList::PutOnCell(WeaponCard& card) {
    const auto it = std::find(m_shown.begin(), m_shown.end(), &card);
    if (it == m_shown.end() || !FindGrid()) return false;
    const int index = int(it - m_shown.begin());
    // A placed card is where it belongs already, and its view with it.
    if (index < m_first || index >= m_first + int(m_placed.size()))
        m_grid->PlaceCell(RectTransform::Of(card.transform()), index, int(m_shown.size()));
    return true;
}

// Cards that fail the predicate are deselected, so the call replaces the earlier selection. It
// also reaches cards out of view.
void WeaponsList::Select(const Predicate& predicate) {
    for (WeaponCard* card : Cards()) {
        if (predicate(*card->weapon()))
            card->SelectSlot();
        else
            card->DeselectSlot();
    }
}

void WeaponsList::DeselectAll() {
    for (WeaponCard* card : Cards()) card->DeselectSlot();
}

// Only adds to the disabled cards: those that don't match keep their state until EnableAll.
void WeaponsList::Disable(const Predicate& predicate, const std::string& disabledText) {
    for (WeaponCard* card : Cards())
        if (predicate(*card->weapon())) card->DisableCard(disabledText);
}

void WeaponsList::DisableExcept(const Predicate& predicate, const std::string& disabledText) {
    for (WeaponCard* card : Cards())
        if (!predicate(*card->weapon())) card->DisableCard(disabledText);
}

void WeaponsList::EnableAll() {
    for (WeaponCard* card : Cards()) card->EnableCard();
}

// The binary search needs m_hidden sorted by address, so whatever fills it must sort it before
// RebuildShown runs.
bool WeaponsList::Hidden(const WeaponCard* card) const {
    return std::binary_search(m_hidden.begin(), m_hidden.end(), card);
}

// Replaces the previous filter instead of adding to it. The predicate is tested once, now; cards
// added by a later Init are not checked against it.
void WeaponsList::Hide(const Predicate& predicate) {
    m_hidden.clear();
    for (const auto& ref : content)
        if (WeaponCard* card = ref.get(); card && card->weapon() && predicate(*card->weapon()))
            m_hidden.push_back(card);
    std::sort(m_hidden.begin(), m_hidden.end());
    RebuildShown();
}

void WeaponsList::HideExcept(const Predicate& predicate) {
    m_hidden.clear();
    for (const auto& ref : content)
        if (WeaponCard* card = ref.get(); card && card->weapon() && !predicate(*card->weapon()))
            m_hidden.push_back(card);
    std::sort(m_hidden.begin(), m_hidden.end());
    RebuildShown();
}

void WeaponsList::Unhide() {
    m_hidden.clear();
    RebuildShown();
}

void WeaponsList::EnableNotification(const Predicate& predicate) {
    for (WeaponCard* card : Cards()) card->SetNotification(predicate(*card->weapon()));
}

void WeaponsList::DisableNotifications() {
    for (WeaponCard* card : Cards()) card->SetNotification(false);
}

void WeaponsList::Remove(const std::vector<WeaponCard*>& cards) {
    for (WeaponCard* card : cards) {
        if (!card) continue;
        // The view goes back to the pool before the card is destroyed, so another card can use it.
        if (WeaponCard* view = card->view()) {
            card->LeaveView();
            view->gameObject()->SetActive(false);
        }
        std::erase_if(content, [card](const Ref<WeaponCard>& c) { return c.get() == card; });
        std::erase_if(m_displayed, [card](const Ref<WeaponCard>& c) { return c.get() == card; });
        std::erase_if(m_placed, [card](const Ref<WeaponCard>& c) { return c.get() == card; });
        // Erasing keeps the rest sorted, and a later card allocated at the same address won't
        // start out hidden.
        std::erase(m_hidden, card);
        Object::Destroy(card->gameObject());
    }
    RebuildShown();
}

void WeaponsList::UpdateVisuals() {
    for (WeaponCard* card : Cards()) card->UpdateVisuals();
}

// Reuses a card kept by Dispose, dropping those destroyed since, and creates one only when none is
// left.
WeaponCard* WeaponsList::TakeCard(Transform* parent) {
    while (!m_spare.empty()) {
        WeaponCard* card = m_spare.back().get();
        m_spare.pop_back();
        if (!card || card->IsDestroying()) continue;
        if (card->transform()->parent() != parent) card->transform()->SetParent(parent, false);
        return card;
    }
    // A bare card: no graphic, no button; it draws on a view while placed.
    GameObject* go = GameObject::Create("WeaponCard", parent);
    go->AddComponent<RectTransform>();
    go->SetActive(false);
    auto* card = go->AddComponent<WeaponCard>();
    card->elementsBuilder = [list = Ref<WeaponsList>(this)](WeaponCard& c) {
        if (list) list->DrawOnAView(c);
    };
    return card;
}

void WeaponsList::Dispose() {
    // Kept last-first, so the next Init takes them in the same order and a card that shows the
    // same weapon again has nothing to redraw.
    for (auto it = content.rbegin(); it != content.rend(); ++it)
        if (WeaponCard* card = it->get(); card && !card->IsDestroying()) {
            // Kept for the next Init, which draws it anew; its selection colour goes back first.
            card->DeselectSlot();
            card->gameObject()->SetActive(false);
            m_spare.push_back(card);
        }
    for (const View& slot : m_views)
        if (slot.view) slot.view->gameObject()->SetActive(false);
    content.clear();
    m_displayed.clear();
    m_hidden.clear();
    m_placed.clear();
    RebuildShown();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

// With across set, the list is a single row that scrolls sideways and columns is ignored.
// Otherwise it has that many columns and scrolls vertically. Three columns need 3 × 300 + 2 × 24 +
// 2 × 20 = 988 content units, or 494 at a scale of 0.5.
WeaponsList* BuildWeaponsList(Transform* parent, const Place& p, int columns, float scale, bool across) {
    Image* view = Panel("Grid", parent, p, Color(0.03f, 0.04f, 0.06f, 0.7f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(),
                                  across ? Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 400}}
                                         : Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    content->SetLocalScale(Vector3(scale, scale, 1));
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(300, 400);
    grid->spacing = Vector2(24, 24);
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = 20;
    grid->constraint =
        across ? GridLayoutGroup::Constraint::FixedRowCount : GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = across ? 1 : columns;
    grid->childAlignment = across ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter;
    if (across) grid->startAxis = GridLayoutGroup::Axis::Vertical;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    (across ? fit->horizontalFit : fit->verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    // A row keeps its fixed height of 400, while a column grid is sized on both axes.
    if (!across) fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = across;
    scroll->vertical = !across;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* list = view->gameObject()->AddComponent<WeaponsList>();
    // The template sits under the content because CardParent finds the content through it. It is
    // switched off so that it doesn't appear as an extra card.
    WeaponCard* proto = BuildWeaponCard(content);
    proto->gameObject()->SetActive(false);
    list->weaponCard = proto;
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    return list;
}

} // namespace Grimward
