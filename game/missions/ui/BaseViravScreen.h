#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Canvas;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class BaseViravRoomUI;
class CameraBaseVirav;
class Perk;
class PerkListUI;
class UI;
class ViravBaseRoom;

// The Base Virav map: room markers over a dragged camera, room entry and the perk choice after a
// won room. Not in the registry's statics: the world map's button holds it (UI::baseViravScreen).
class BaseViravScreen : public ScreenBase {
public:
    static constexpr const char* kHelpTitle = "BASE VIRAV";
    static constexpr const char* kHelpText =
        "Fight your way up through Base Virav, one room per line, from the bottom line to the top.\n"
        "A room opens when a room linked below it is cleared; the other rooms of a line are skipped.\n"
        "Your health carries from battle to battle. A weapon used in a won battle rests until midnight.\n"
        "ARMORY rooms give back one rested weapon, the MEDBAY restores full health.\n"
        "Every won battle offers a perk; a HARD room offers three cards to choose from.\n"
        "The base is rebuilt every day at midnight (UTC).";
    static constexpr const char* kLockedText = "BASE VIRAV IS LOCKED\nComplete 4 campaign levels to unlock.";

    std::vector<Ref<BaseViravRoomUI>> rooms;
    Ref<Canvas> mainCanvas;
    Ref<Canvas> mapCanvas;
    Ref<PerkListUI> perkList;
    Ref<Button> PickPerkButton;
    Ref<GameObject> bonusPerk;
    // The perk panel around perkList, and the notice shown while the activity is locked.
    Ref<GameObject> perkPanel;
    Ref<GameObject> lockedNotice;
    Ref<Text> healthLabel;
    // The map set (wall, decks, lamps, markers' canvas) and its dragged camera.
    Ref<GameObject> mapScene;
    Ref<CameraBaseVirav> mapCamera;

    void Show();
    void ShowPerkSelection();
    void OnFirstPerkPicked(std::shared_ptr<Perk> perk);
    void ClosePerkScreen();
    void OpenRoom(ViravBaseRoom* room);
    void UpdateVisuals();
    void Help();

protected:
    void Init() override;
    void Dispose() override;
};

// Builds the screen, its map scene with 23 markers and the dragged camera, and sets
// UI::baseViravScreen.
BaseViravScreen* BuildBaseViravScreen(Transform* screens, UI& ui);

} // namespace Grimward
