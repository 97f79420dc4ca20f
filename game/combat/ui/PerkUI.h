#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

class Perk;
class PerkUI;

using PerkCallback = std::function<void(std::shared_ptr<Perk>)>;

// One card per offered perk, laid out from a template child; tracks the last selection.
class PerkListUI : public Behaviour {
public:
    Ref<Text> name;
    Ref<Text> description;
    Ref<PerkUI> perkUIproto;
    // Makes a card like the template under the given parent (objects are built, not cloned).
    std::function<PerkUI*(Transform*)> perkUIFactory;
    Ref<RectTransform> selection;
    std::vector<Ref<PerkUI>> content;

    void Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkSelected);
    void PerkSelected(PerkUI* card);
    std::shared_ptr<Perk> GetSelectedPerk() const { return m_selectedPerk; }
    void Dispose();

private:
    std::shared_ptr<Perk> m_selectedPerk;
    PerkCallback m_perkSelected;
};

class PerkUI : public Behaviour {
public:
    Ref<Image> image;
    Ref<Text> perkName;
    Ref<Text> perkDescription;
    std::shared_ptr<Perk> perk;

    void Init(std::shared_ptr<Perk> value, std::function<void(PerkUI*)> callback);
    void OnTap();

private:
    std::function<void(PerkUI*)> m_callback;
};

class PerkSelectionPopup : public Behaviour {
public:
    virtual void Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkTaken) = 0;
};

// A tap takes the perk at once.
class PerkSelectionPopupAlt : public PerkSelectionPopup {
public:
    Ref<PerkListUI> perkList;
    Ref<GameObject> bonusPerk;

    void Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkTaken) override;
    void OnPerkPicked(std::shared_ptr<Perk> perk);

private:
    PerkCallback m_onPerkTaken;
};

// A tap chooses, the pick button takes.
class PerkSelectionPopupBasic : public PerkSelectionPopup {
public:
    Ref<PerkListUI> perkList;
    Ref<Text> perkName;
    Ref<Text> perkDescription;
    Ref<Button> PickPerkButton;
    Ref<GameObject> bonusPerk;

    void Init(const std::vector<std::shared_ptr<Perk>>& perks, PerkCallback onPerkTaken) override;
    void OnPerkPicked(std::shared_ptr<Perk> perk);
    void PickAndClose();

private:
    PerkCallback m_onPerkTaken;
    std::shared_ptr<Perk> m_selectedPerk;
};

// A list of perk cards in a horizontal row with a selection marker, under `parent`.
PerkListUI* BuildPerkList(Transform* parent, const std::string& name);
// The two popups, built hidden under `parent` (a screen or overlay canvas).
PerkSelectionPopupAlt* BuildPerkSelectionPopupAlt(Transform* parent);
PerkSelectionPopupBasic* BuildPerkSelectionPopupBasic(Transform* parent);

} // namespace Grimward
