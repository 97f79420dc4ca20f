#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class Species;

// One enemy column of the planning screen: the room's species with its models and weak spots.
class CombatPlanningDemonSlot : public Behaviour {
public:
    std::vector<Ref<Transform>> anchors;
    std::vector<Ref<Transform>> dogAnchors;
    Ref<GameObject> infoPanel; // the object that holds the texts and icons
    Ref<Text> enemyName;
    Ref<Text> power;
    Ref<Image> damageType;
    Ref<Text> range;
    Ref<Image> rangeIcon;

    void Init(const std::vector<std::shared_ptr<Species>>& roomSpecies, float recommendedDPS);
    void Hide();
    void Dispose();
    const std::vector<Ref<Transform>>& GetAnchors(const Species& species) const;
    const std::vector<Ref<GameObject>>& content() const { return m_content; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    std::vector<Ref<GameObject>> m_content;
};

} // namespace Grimward
