/*
 * Declares the state-tinted base control and the button, toggle and toggle group derived from or
 * working with it. Input arrives through the event handler interfaces and is kept as flags, from
 * which the visual state is computed on demand and not stored. Toggles and their group hold
 * references to each other, and membership follows the toggle's enabled state.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include <vector>

namespace engine {

// Tints per state. Each is multiplied by colorMultiplier before it is applied, and fadeDuration is
// skipped for instant transitions.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// A control with visual states tinting its target graphic; subclasses may take over the
// transition by overriding DoStateTransition.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return m_interactable; }
    // Changes the control's own switch; the canvas groups above can still block it, so test
    // IsInteractable before acting on input.
    void SetInteractable(bool v);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    static const std::vector<Selectable*>& allSelectables();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override;
    // Called with the resolved state, and with Normal on disable whatever the flags say. An
    // override replaces the tinting entirely unless it calls this one.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

    bool m_pointerDown = false, m_pointerInside = false, m_selected = false;

private:
    bool m_interactable = true;
    // Last answer from the canvas groups, used just to detect a change between polls.
    // IsInteractable asks the groups afresh.
    bool m_lastGroupAllows = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic; // the check mark
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    // The silence extends to the group: other toggles switched off as a result do not raise their
    // events either.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return m_group.get(); }
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();
    bool m_isOn = false;
    // Kept while the toggle is disabled, so that enabling it again can rejoin the group.
    Ref<ToggleGroup> m_group;
};

// At most one of its toggles is on; with allowSwitchOff false one stays on.
class ToggleGroup : public UIBehaviour {
public:
    // Consulted when a toggle is being switched off; setting it to false does not by itself turn
    // one on, which is what EnsureValidState is for.
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

private:
    // Registration order decides which toggle EnsureValidState keeps. Entries can become null, so
    // check before use.
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace engine
