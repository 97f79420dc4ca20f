#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Grimward {

class Lootbox;

// The crate icon inside reward lists; half transparent with a marker when it cannot be taken.
class LootboxUI : public Behaviour {
public:
    Ref<Image> lootboxImage;
    Ref<GameObject> slotNotAvailableGO;

    void Init(std::shared_ptr<const Lootbox> crate, bool refused);
    void ShowNextCycleLootbox();

    bool available() const { return m_available; }

private:
    void SetAvailability(bool available);

    bool m_available = true;
};

} // namespace Grimward
