/*
 * Reads the live scene to tell what the headless player can see, press or close, and keeps no
 * state of its own. Shown and Usable are the base tests, and the button searches return only
 * buttons that pass Usable. CloseOnTop, HubClear and ScreenStack also ask PlayerFinger what a
 * touch at the middle of the screen would hit first. HubClear builds on HubSettled, so a hub that
 * is still fading is never clear.
 */
#include "game/app/PlayerSight.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/PlayerFinger.h"
#include "game/app/UI.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MessagePopup.h"
#include "game/ui/PlayerLevelUpPopup.h"
#include "game/ui/PopupBase.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenTransition.h"

namespace Grimward {

// Null, or an object that is not a component, counts as not shown. Only the owning object's active
// state is read, so a disabled component on an active object still counts.
bool PlayerSight::Shown(const Object* component) {
    auto* c = dynamic_cast<const Component*>(component);
    return c && c->gameObject()->activeInHierarchy();
}

// Null gives false, so callers can pass an unset button straight in.
bool PlayerSight::Usable(const Selectable* control) {
    return control && control->isActiveAndEnabled() && control->gameObject()->activeInHierarchy() &&
           control->IsInteractable();
}

// The match is exact, case included: "OK" does not find "Ok". When several buttons match, the
// first in the order GetComponentsInChildren returns them wins.
Button* PlayerSight::Labelled(const GameObject* root, std::string_view label) {
    if (!Shown(root)) return nullptr;
    for (Button* button : root->GetComponentsInChildren<Button>()) {
        if (!Usable(button)) continue;
        // The button's own words: a label directly on it, not one of a card inside it.
        const Transform* t = button->transform();
        // Only direct children are read, so a text at button/card/text is passed over. activeSelf
        // is enough here because Usable has already proved the button itself active in the
        // hierarchy.
        for (int i = 0; i < t->childCount(); ++i)
            if (const Text* text = t->GetChild(i)->gameObject()->GetComponent<Text>();
                text && text->gameObject()->activeSelf() && text->text == label)
                return button;
    }
    return nullptr;
}

Button* PlayerSight::Labelled(const Component* root, std::string_view label) {
    return root ? Labelled(root->gameObject(), label) : nullptr;
}

Button* PlayerSight::AnyButton(const GameObject* root) {
    if (!Shown(root)) return nullptr;
    for (Button* button : root->GetComponentsInChildren<Button>())
        if (Usable(button)) return button;
    return nullptr;
}

// Climbs from the top hit towards the root, and the first popup or overlay met decides the answer:
// if it has no usable closing button, the result is null and nothing further up is searched.
Button* PlayerSight::CloseOnTop() {
    const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
    for (const GameObject* go = PlayerFinger::TopAt(middle); go; go = go->parent()) {
        // The screen itself is on top: its BACK leaves it, not some X of its own (a slot's remove).
        if (go->GetComponent<ScreenBase>()) return nullptr;
        // A popup, or a panel laid straight on a canvas over the screens.
        const GameObject* up = go->parent();
        // True for a direct child of a root canvas. With Canvas/Panel/Icon hit at Icon, Icon is
        // skipped because its parent is Panel, then Panel qualifies and its whole subtree is
        // searched.
        const bool overlay = up && up->GetComponent<Canvas>() && !up->parent();
        if (!go->GetComponent<PopupBase>() && !overlay) continue;
        // The word order is a priority: a popup with both "OK" and "X" gives the "X" button,
        // wherever each sits in the hierarchy.
        for (std::string_view word : kCloseWords)
            if (Button* close = Labelled(go, word)) return close;
        return nullptr;
    }
    return nullptr;
}

// The screen's own back button is preferred; the label search runs only when that one is unset,
// hidden or not interactable.
Button* PlayerSight::BackOfScreen() {
    const ScreenBase* screen = ScreenBase::currentScreen();
    if (!screen) return nullptr;
    if (Usable(screen->backButton.get())) return screen->backButton.get();
    return Labelled(screen, "BACK");
}

bool PlayerSight::HubSettled() {
    const MainScreen* hub = UI::Main.peek();
    if (!Shown(hub) || !hub->isCurrent() || !hub->interfaceShown()) return false;
    // A fader counts as busy while it runs any coroutine, so one is enough to hold the hub back.
    for (ScreenTransition* fader : Object::FindObjectsOfType<ScreenTransition>())
        if (fader->runningCoroutineCount() > 0) return false;
    return true;
}

bool PlayerSight::HubClear() {
    if (!HubSettled()) return false;
    // HubSettled has ruled out a null hub, which is why the pointer is used unchecked below.
    const MainScreen* hub = UI::Main.peek();
    if (Shown(hub->idlePopup.get())) return false;
    for (const PopupBase* popup : Object::FindObjectsOfType<PopupBase>())
        if (Shown(popup)) return false;
    const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
    const GameObject* top = PlayerFinger::TopAt(middle);
    // No hit at all counts as clear. A hit outside MainMenuUI, or any hit while MainMenuUI is
    // unset, does not.
    return !top || (hub->MainMenuUI && PlayerFinger::Within(top, *hub->MainMenuUI));
}

bool PlayerSight::NoticeShown() {
    return Shown(UI::ItemsPopup.peek()) || Shown(UI::PlayerLevelUp.peek()) || Shown(UI::HelpPopup.peek()) ||
           Shown(UI::BigMessage.peek()) || (UI::ME && Shown(UI::ME->messagePopup.get()));
}

std::string PlayerSight::ScreenStack() {
    std::string text = "screens: ";
    for (const auto& entry : ScreenBase::stack())
        if (entry && entry->targetScreen) text += entry->targetScreen->gameObject()->name + " > ";
    const ScreenBase* current = ScreenBase::currentScreen();
    text += '[';
    text += current ? current->gameObject()->name : std::string("none");
    text += ']';
    // The arrow appears only during a change to a different screen, as in "screens: A > [A] -> B".
    if (const ScreenBase* next = ScreenBase::nextScreen(); next && next != current)
        text += " -> " + next->gameObject()->name;
    std::string popups;
    for (const PopupBase* popup : Object::FindObjectsOfType<PopupBase>())
        if (Shown(popup)) popups += (popups.empty() ? "" : ", ") + popup->gameObject()->name;
    if (!popups.empty()) text += "; popups: " + popups;
    const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
    text += "; on top: " + PlayerFinger::PathOf(PlayerFinger::TopAt(middle));
    return text;
}

} // namespace Grimward
