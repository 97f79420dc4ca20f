#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class Species;

// The species info panel of the codex and of the run's room briefing; the optional widgets may be
// left unset.
class SpeciesInfo : public Behaviour {
public:
    Ref<Image> avatar;
    Ref<Text> speciesName;
    Ref<Text> description;
    Ref<Image> rangeIcon;
    Ref<Text> origin;
    Ref<Text> damageType;
    Ref<Image> damageTypeIcon;

    void Init(std::shared_ptr<Species> species);
    const std::shared_ptr<Species>& species() const { return m_species; }

private:
    std::shared_ptr<Species> m_species;
};

} // namespace Grimward
