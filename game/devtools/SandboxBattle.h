#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSet.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/MissionResults.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Grimward {

class CSRBattleScreen;
class CombatSandboxOptions;
class Level;
class UI;

// The developer's sandbox battle: a real battle on the battle screen, one room per chosen enemy
// template, with the options panel over it. It starts from the developer start screen, before the
// game has started, so leaving it starts over from the bootstrap scene.
class SandboxBattle : public Behaviour, public CombatActivity {
public:
    static constexpr const char* kLevelUid = "Sandbox";
    static constexpr const char* kLevelName = "Combat sandbox";
    // The control scheme each start button opens with: the touch scheme, the joystick scheme.
    static constexpr int kTouchScheme = 0;
    static constexpr int kJoystickScheme = 1;
    // The main scene's one sandbox (set by its builder).
    static inline Ref<SandboxBattle> ME;

    Ref<CombatSandboxOptions> options;
    Ref<GameObject> controls; // the open button, the joystick and the weapon-change controls
    Ref<GameObject> rigs;     // the camera rigs' parent in the battle world
    Ref<GameObject> endPanel;
    Ref<Text> endTitle;
    Ref<Text> schemeHint; // how the chosen scheme is played

    // Opens the battle screen on a sandbox level with those enemy templates, in that control scheme.
    void Open(CSRBattleScreen* screen, const std::vector<std::string>& enemies, int scheme);
    void Leave();
    void NextWeapon();
    void SetWeapon(int slot);
    // The panel switched to scheme `id`: the HUD's touch hints show with the touch scheme only.
    void ControlsChosen(int id);
    // The hint line of a scheme (empty for the touch scheme, whose hints the HUD has).
    static const char* SchemeHint(int id);

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet) override {}

    // One room per template, no time limit, endless ammunition, nothing to win.
    static std::shared_ptr<Level> MakeLevel(const std::vector<std::string>& enemies);
    // Fresh catalogue weapons for the three slots, owned by nobody.
    static WeaponSet MakeWeapons();

    const std::shared_ptr<Level>& level() const { return m_level; }
    bool open() const { return m_open; }

private:
    Routine HideBattlePanels();

    std::shared_ptr<Level> m_level;
    Ref<CSRBattleScreen> m_screen;
    bool m_open = false;
};

// The sandbox's layer on the battle screen (hidden until a sandbox battle opens), its camera rigs in the
// battle world and the two alternative schemes on the battle hero.
SandboxBattle* BuildCombatSandbox(UI& ui);

} // namespace Grimward
