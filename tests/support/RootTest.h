#pragma once
// A test on the real root: the game's composition root on a 1920 x 1080 screen over the test's own
// data folder, with the scenes registered, the opening story off unless a boot asks for it, and the
// root's statics forgotten before and after. The headless player is taken out afterwards.
#include "tests/support/TestEnv.h"

#include <string>

namespace Grimward {

class RootTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the bootstrap scene and steps until the hub screen and the activities exist.
    static void Boot(bool opening);
    // What the headless player played and said, for a failure's message.
    std::string Played();
};

} // namespace Grimward
