#pragma once
#include "game/Prelude.h"
#include "game/devtools/Room.h"

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

namespace Grimward {

// The rooms by cell; cells are centred: x runs from -xoffset to gridWidth - 1 - xoffset.
class RoomGrid {
public:
    std::vector<std::vector<Ref<Room>>> grid;
    int gridWidth = 0, gridHeight = 0;
    int xoffset = 0, yoffset = 0;
    std::vector<Ref<Room>> rooms;

    RoomGrid(int width, int height);

    void AddRoom(Room* room);
    Room* GetRoomAt(int x, int y) const;
    Room* GetRandomRoom() const;
    // Left and right neighbours always; down and up only from a room carrying that connector.
    void ConnectAllRooms();
    void Dispose();

    Room* Leftward(const Room& room) const { return GetRoomAt(room.x - 1, room.y); }
    Room* Rightward(const Room& room) const { return GetRoomAt(room.x + 1, room.y); }
    Room* Above(const Room& room) const { return GetRoomAt(room.x, room.y - 1); }
    Room* Below(const Room& room) const { return GetRoomAt(room.x, room.y + 1); }
};

// A crate barricade: blocks the way and fades out when tapped.
class Barricade : public RoomObject {
public:
    void OnTap() override { DestroyRoomObject(false); }
};

// Loose debris: never in the way; tapping it does nothing.
class Debris : public RoomObject {
public:
    Debris() { blocksPlayer = false; }
    void OnTap() override {}
};

// The prototype scene's owner of its grid; the grid goes with the scene.
class RoomGridPrototype : public Behaviour {
public:
    std::unique_ptr<RoomGrid> roomGrid;

protected:
    void OnDestroy() override;
};

// A room panel with its dressing, button and marker, not yet on the grid.
Room* BuildRoom(const std::string& name);
// A room object of kind T showing the sprite.
template <class T> T* BuildRoomObject(const std::string& name, const std::shared_ptr<Sprite>& sprite);

// Seven rooms along a corridor, two side rooms below reached by connectors, barricades to clear.
void BuildRoomGridScene(Scene& scene);

} // namespace Grimward
