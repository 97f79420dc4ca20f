/*
 * Counts a level upward one step at a time, stopping at a cap, and can return to its starting
 * value; a loaded level may bypass the cap.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/IUpgradeable.h"

namespace Grimward {

// A bounded step counter.
class LevelCounter : public IUpgradeable {
public:
    LevelCounter(int initialValue, int levelCap)
        : m_resetValue(initialValue), m_value(initialValue), m_levelCap(levelCap) {}

    int level() const override { return m_value; }
    int initialValue() const { return m_resetValue; }
    int levelCap() const { return m_levelCap; }
    // Negative when a loaded level lies above the cap: level 12 with cap 10 gives -2.
    int levelsRemaining() const { return m_levelCap - m_value; }
    bool levelCapReached() const { return m_value >= m_levelCap; }

    void Increment() {
        if (m_value < m_levelCap) ++m_value;
    }
    void Reset() { m_value = m_resetValue; }
    // Loading a saved level: no bound.
    void ForceSetLevel(int value) { m_value = value; }

private:
    int m_resetValue;
    int m_value;
    int m_levelCap;
};

} // namespace Grimward
