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
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace Grimward {

std::vector<WeaponCard*> WeaponsList::Cards() const {
    std::vector<WeaponCard*> cards;
    cards.reserve(content.size());
    for (const auto& card : content)
        if (card && card->weapon()) cards.push_back(card.get());
    return cards;
}

void WeaponsList::Init(const std::vector<std::shared_ptr<Weapon>>& weapons, const Callback& callback) {
    Transform* parent = contentParent ? contentParent.get()
                        : weaponCard  ? weaponCard->transform()->parent()
                                      : transform();
    if (cardFactory) {
        for (const auto& weapon : weapons) {
            if (!weapon) continue;
            WeaponCard* card = TakeCard(parent);
            if (!card) continue;
            card->gameObject()->SetActive(true);
            content.emplace_back(card);
            card->Init(weapon, callback);
            if (!card->elementsBuilt()) m_allBuilt = false;
        }
    }
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
    m_displayed.clear();
}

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

void WeaponsList::Place(const std::vector<WeaponCard*>& order) {
    m_displayed.clear();
    for (WeaponCard* card : order) {
        card->transform()->SetAsLastSibling();
        m_displayed.emplace_back(card);
    }
}

void WeaponsList::Sort() {
    Place(DefaultOrder(Cards()));
}

void WeaponsList::Sort(const SortMethod& sort) {
    if (sort) Place(sort(Cards()));
}

std::vector<WeaponCard*> WeaponsList::displayed() const {
    std::vector<WeaponCard*> cards;
    if (m_displayed.empty()) return Cards();
    for (const auto& card : m_displayed)
        if (card) cards.push_back(card.get());
    return cards;
}

WeaponCard* WeaponsList::CardOf(const Weapon* weapon) const {
    for (const auto& card : content)
        if (card && card->weapon().get() == weapon) {
            card->BuildElements();
            return card.get();
        }
    return nullptr;
}

bool WeaponsList::allCardsBuilt() const {
    return std::all_of(content.begin(), content.end(),
                       [](const Ref<WeaponCard>& card) { return !card || card->elementsBuilt(); });
}

RectTransform* WeaponsList::View() {
    if (!m_scroll) {
        Transform* parent = contentParent ? contentParent.get()
                            : weaponCard  ? weaponCard->transform()->parent()
                                          : transform();
        for (Transform* t = parent; t && !m_scroll; t = t->parent()) m_scroll = t->GetComponent<ScrollRect>();
    }
    if (!m_scroll) return nullptr;
    return m_scroll->viewport ? m_scroll->viewport.get() : RectTransform::Of(m_scroll->transform());
}

void WeaponsList::BuildCardsNearView(int extra) {
    std::vector<WeaponCard*> pending;
    for (const auto& card : content)
        if (card && !card->IsDestroying() && !card->elementsBuilt()) pending.push_back(card.get());
    if (pending.empty()) {
        m_allBuilt = true;
        return;
    }
    // Card places come from the grid's layout: settle it first.
    if (LayoutRebuilder::hasPending()) LayoutRebuilder::RebuildPending();
    RectTransform* view = View();
    if (!view) {
        // Outside a scroll view every card is on show.
        for (WeaponCard* card : pending) card->BuildElements();
        m_allBuilt = true;
        return;
    }
    const Rect seen = view->worldRect();
    // Half a view each way: a drag or fling moves the content less than that in one frame.
    const Rect near = Rect::MinMaxRect(seen.xMin() - seen.width / 2, seen.yMin() - seen.height / 2,
                                       seen.xMax() + seen.width / 2, seen.yMax() + seen.height / 2);
    struct Later {
        float distance;
        WeaponCard* card;
    };
    std::vector<Later> later;
    int built = 0;
    for (WeaponCard* card : pending) {
        RectTransform* rt = RectTransform::Of(card->transform());
        if (!card->gameObject()->activeInHierarchy() || !rt) {
            // Hidden by a filter: after every shown card.
            later.push_back({std::numeric_limits<float>::max(), card});
            continue;
        }
        const Rect r = rt->worldRect();
        if (r.Overlaps(near)) {
            card->BuildElements();
            ++built;
        } else {
            later.push_back({(r.center() - seen.center()).sqrMagnitude(), card});
        }
    }
    // The others share what is left of this frame's allowance, nearest first.
    m_builtThisFrame += built;
    const int more = std::min({extra, buildPerFrame - m_builtThisFrame, int(later.size())});
    if (more > 0) {
        std::stable_sort(later.begin(), later.end(),
                         [](const Later& a, const Later& b) { return a.distance < b.distance; });
        for (int i = 0; i < more; ++i) later[size_t(i)].card->BuildElements();
        built += more;
        m_builtThisFrame += more;
    }
    m_allBuilt = built == int(pending.size());
}

void WeaponsList::LateUpdate() {
    if (!m_allBuilt) BuildCardsNearView(buildPerFrame);
    // What an opening or a tap built since the last frame counted against this one.
    m_builtThisFrame = 0;
}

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

void WeaponsList::Hide(const Predicate& predicate) {
    for (WeaponCard* card : Cards()) card->gameObject()->SetActive(!predicate(*card->weapon()));
}

void WeaponsList::HideExcept(const Predicate& predicate) {
    for (WeaponCard* card : Cards()) card->gameObject()->SetActive(predicate(*card->weapon()));
}

void WeaponsList::Unhide() {
    for (WeaponCard* card : Cards()) card->gameObject()->SetActive(true);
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
        std::erase_if(content, [card](const Ref<WeaponCard>& c) { return c.get() == card; });
        std::erase_if(m_displayed, [card](const Ref<WeaponCard>& c) { return c.get() == card; });
        Object::Destroy(card->gameObject());
    }
}

void WeaponsList::UpdateVisuals() {
    for (WeaponCard* card : Cards()) card->UpdateVisuals();
}

WeaponCard* WeaponsList::TakeCard(Transform* parent) {
    while (!m_spare.empty()) {
        WeaponCard* card = m_spare.back().get();
        m_spare.pop_back();
        if (!card || card->IsDestroying()) continue;
        if (card->transform()->parent() != parent) card->transform()->SetParent(parent, false);
        return card;
    }
    return cardFactory(parent);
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
    content.clear();
    m_displayed.clear();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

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
    if (!across) fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = across;
    scroll->vertical = !across;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* list = view->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* proto = BuildWeaponCard(content);
    proto->gameObject()->SetActive(false);
    list->weaponCard = proto;
    list->cardFactory = [](Transform* at) { return BuildWeaponCardShell(at); };
    return list;
}

} // namespace Grimward
