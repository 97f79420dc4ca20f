/*
 * Offers to restore a level's used-up attempts for its refresh price. Show stores the level and a
 * callback and fills in the texts and cost; Purchase then asks the level to refresh itself and, on
 * success, runs the callback and hides the popup. The builder creates it hidden, so it appears
 * only through Show.
 */
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/app/UI.h"
#include "game/foundation/GrowingPrice.h"
#include "game/missions/Level.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string LevelRefreshPopup::Description(int dailyWinsLimit) {
    return "You have run out of completitions for this mission. You can choose to refresh back to the "
           "maximum "
           "of " +
           std::to_string(dailyWinsLimit) +
           ".\n\nWould you like to <color=lime>refresh the Attempts</color> timer by using Crystals?";
}

void LevelRefreshPopup::Show(std::shared_ptr<Level> level, std::function<void()> onRefresh) {
    m_level = std::move(level);
    m_onRefresh = std::move(onRefresh);
    // A null level still replaces the stored one, so a later Purchase does nothing, but the popup
    // is not opened.
    if (!m_level) return;
    if (header) header->text = kHeader;
    if (description) description->text = Description(m_level->dailyWinsLimit);
    if (purchaseCost && m_level->refreshPrice) purchaseCost->Init(*m_level->refreshPrice);
    gameObject()->SetActive(true);
}

void LevelRefreshPopup::Purchase() {
    // When the level refuses the refresh, the popup stays open and the callback is not run, so the
    // player can retry or cancel.
    if (!m_level || !m_level->Refresh()) return;
    // The callback lets the opener redraw, as LevelPanel does with its attempt count.
    if (m_onRefresh) m_onRefresh();
    gameObject()->SetActive(false);
}

LevelRefreshPopup* BuildLevelRefreshPopup(Transform* screens, UI& ui) {
    using namespace UIKit;
    GameObject* refreshRoot = nullptr;
    // The modal is placed beside the screens when they have a parent, otherwise inside them.
    Image* refresh =
        Modal("LevelRefresh", screens->parent() ? screens->parent() : screens, {900, 480}, refreshRoot);
    auto* popup = refreshRoot->AddComponent<LevelRefreshPopup>();
    popup->header = Label("Header", refresh->transform(), At({0.5f, 1}, {0, -56}, {820, 56}), "", 38,
                          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->description = Label("Description", refresh->transform(), At({0.5f, 0.5f}, {0, 30}, {820, 220}), "",
                               26, Palette::Text, TextAnchor::MiddleCenter);
    // The description is longer than its 820-wide box, so it has to wrap.
    popup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->purchaseCost = BuildItemView(refresh->transform(), "Cost");
    ButtonParts buy = MakeButton("Purchase", refresh->transform(), At({0.5f, 0}, {140, 60}, {260, 72}),
                                 "REFRESH", Palette::Amber);
    buy.label->color = Palette::Ink;
    buy.button->onClick.Add(popup, &LevelRefreshPopup::Purchase);
    ButtonParts cancel =
        MakeButton("Cancel", refresh->transform(), At({0.5f, 0}, {-140, 60}, {260, 72}), "CANCEL");
    cancel.button->onClick.Add(popup, &PopupBase::Close);
    ui.levelRefreshPopup = popup;
    refreshRoot->SetActive(false);
    return popup;
}

} // namespace Grimward
