#pragma once
#include "game/Prelude.h"

#include <memory>

namespace Grimward {

class Gear;

// One gear slot of a weapon: its gear and whether it is fitted.
class GearSlot {
public:
    explicit GearSlot(std::shared_ptr<Gear> gear) : gear(std::move(gear)) {}

    bool equipped() const { return m_equipped; }
    void Equip() { m_equipped = true; }

    std::shared_ptr<Gear> gear;

private:
    bool m_equipped = false;
};

} // namespace Grimward
