/*
 * Keeps rooms in a table of cells whose coordinates are centred on zero, and builds the scene that
 * puts such a table to use. The scene builder makes each room, gives it its coordinates and
 * contents, and only then adds it to the grid, because the cell is worked out once from the room's
 * position. When all rooms are in, neighbours are linked by cell lookup, every room is reset and
 * the first one is opened. The grid itself belongs to a component in the scene and is freed when
 * that component is destroyed.
 */
#include "game/devtools/RoomGrid.h"

#include "game/content/PrototypeArt.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

using namespace UIKit;

// Half of each size, rounded down, becomes the offset: 7 by 3 gives offsets 3 and 1, so x runs
// from -3 to 3 and y from -1 to 1. An even width of 6 also gives 3, so x then ends at 2. A
// negative size makes an empty table.
RoomGrid::RoomGrid(int width, int height)
    : grid(size_t(std::max(width, 0)), std::vector<Ref<Room>>(size_t(std::max(height, 0)))),
      gridWidth(std::max(width, 0)), gridHeight(std::max(height, 0)), xoffset(width / 2),
      yoffset(height / 2) {}

// In a 7 by 3 grid a room at (-3, 0) goes to column 0, row 1. A second room on the same cell
// replaces the first in the table, while the list keeps both.
void RoomGrid::AddRoom(Room* room) {
    if (!room) return;
    const int col = room->x + xoffset, row = room->y + yoffset;
    // A room outside the grid is kept in the list but has no cell to be found by.
    if (col >= 0 && col < gridWidth && row >= 0 && row < gridHeight) grid[col][row] = room;
    rooms.emplace_back(room);
}

// Returns null for an empty cell and for a cell past the edge, so the neighbour helpers can ask
// without checking: with width 7, x = 4 gives column 7, which is refused.
Room* RoomGrid::GetRoomAt(int x, int y) const {
    const int col = x + xoffset, row = y + yoffset;
    if (col < 0 || col >= gridWidth || row < 0 || row >= gridHeight) return nullptr;
    return grid[col][row].get();
}

// Draws from the list and not from the table, so empty cells cannot come up.
Room* RoomGrid::GetRandomRoom() const {
    if (rooms.empty()) return nullptr;
    return rooms[Random::Range(0, int(rooms.size()))].get();
}

// Each room adds links from its own side only. Side neighbours find each other because both are
// visited, but a vertical link runs both ways only if the upper room has connectedDown and the
// lower one connectedUp. Call it after the last AddRoom: a neighbour not yet in its cell is not
// found.
void RoomGrid::ConnectAllRooms() {
    for (auto& ref : rooms) {
        Room* room = ref.get();
        if (!room) continue;
        if (Room* r = Leftward(*room)) room->AddConnectedRoom(r);
        if (Room* r = Rightward(*room)) room->AddConnectedRoom(r);
        if (room->connectedDown)
            if (Room* r = Below(*room)) room->AddConnectedRoom(r);
        if (room->connectedUp)
            if (Room* r = Above(*room)) room->AddConnectedRoom(r);
    }
}

// The table keeps its size and only its cells are emptied, so lookups still work afterwards and
// return null.
void RoomGrid::Dispose() {
    rooms.clear();
    for (auto& column : grid)
        for (auto& cell : column) {
            if (cell) Object::Destroy(cell->gameObject());
            cell = nullptr;
        }
}

// This frees the table and the list without calling Dispose; the room objects are left to the
// scene.
void RoomGridPrototype::OnDestroy() {
    roomGrid.reset();
}

// ---- building ----

Room* BuildRoom(const std::string& name) {
    // A room fills one cell, drawn a little inside it so the walls between rooms read.
    RectTransform* rt = Rect(name, nullptr, At({0.5f, 0.5f}, {0, 0}, {38, 46}));
    Image* body = Panel("Body", rt, Fill(), Color(0.09f, 0.11f, 0.14f, 1), false);
    body->sprite = nullptr; // square rooms, so neighbours meet along a straight wall
    auto* room = rt->gameObject()->AddComponent<Room>();
    auto* gen = rt->gameObject()->AddComponent<RoomGenerator>();
    room->roomGenerator = gen;
    Transform* t = body->transform();
    // Pieces are white, so a sprite set later keeps its own colours. The walls and the lower
    // connector start hidden, the rest shown.
    auto piece = [&](const char* n, const Place& p, bool shown) {
        Image* i = Panel(n, t, p, Color(1, 1, 1, 1), false);
        i->sprite = nullptr;
        i->gameObject()->SetActive(shown);
        return i;
    };
    // The anchors sit at both top corners, so a width of 0 means as wide as the body; 6 is the
    // height. The line and the two walls are stretched along their edges in the same way.
    gen->ceil = piece("Ceil", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 6}}, true);
    gen->decor = piece("Decor", At({0, 0.5f}, {9, 4}, {10, 14}), true);
    gen->corpse = piece("Corpse", At({1, 0}, {-10, 7}, {16, 5}), true);
    gen->line = piece("Line", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, 4}}, true);
    gen->leftWall = piece("LeftWall", Place{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3, 0}}, false);
    gen->rightWall = piece("RightWall", Place{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {3, 0}}, false);
    gen->lowerConnector = piece("LowerConnector", At({0.5f, 0}, {0, -2}, {8, 6}), false);
    for (Image* wall : {gen->leftWall.get(), gen->rightWall.get()})
        wall->color = Color(0.36f, 0.42f, 0.48f, 1);
    gen->lowerConnector->color = Color(0.30f, 0.85f, 0.95f, 1);
    gen->lineSprites = PrototypeArt::RoomLines();
    gen->decorSprites = PrototypeArt::RoomDecor();
    gen->corpseSprites = PrototypeArt::RoomCorpses();
    gen->ceilSprites = PrototypeArt::RoomCeilings();

    RectTransform* anchor = Rect("Anchor", t, At({0.5f, 0}, {0, 5}, {0, 0}));
    room->mapObjectAnchors.emplace_back(anchor);

    // The cover over an unopened room; its marker says it may be tapped.
    Image* cover = Panel("RoomButton", rt, Fill(), Color(0.06f, 0.07f, 0.09f, 1), false);
    cover->sprite = nullptr;
    auto* button = cover->gameObject()->AddComponent<Button>();
    button->targetGraphic = cover;
    // A locked room stays covered: only a little darker than one that may be opened.
    button->colors.disabledColor = Color(0.75f, 0.75f, 0.75f, 1);
    // The button is looked up at the moment of the click, so a room that is not interactable by
    // then stays closed.
    button->onClick.Add([room] {
        if (room->RoomButton && room->RoomButton->interactable()) room->Open();
    });
    room->RoomButton = button;
    Image* marker =
        Panel("TapAvailable", cover->transform(), At({0.5f, 0.5f}, {0, 0}, {14, 14}), Palette::Amber, false);
    marker->sprite = PrototypeArt::Ring();
    room->tapAvailable = marker->gameObject();
    return room;
}

template <class T> T* BuildRoomObject(const std::string& name, const std::shared_ptr<Sprite>& sprite) {
    // Stands on the floor: placed by its bottom centre.
    RectTransform* rt = Rect(name, nullptr, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {20, 20}});
    auto* ro = rt->gameObject()->AddComponent<T>();
    // Made before the picture, so the glow lies behind it.
    RectTransform* glow = Rect("Highlighted", rt, Fill());
    ro->highlightedCG = glow->gameObject()->AddComponent<CanvasGroup>();
    ro->highlighted = glow->gameObject()->AddComponent<Image>();
    ro->highlighted->color = Color(1, 0.85f, 0.4f, 0.35f);
    RectTransform* pic = Rect("Image", rt, At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    ro->cg = pic->gameObject()->AddComponent<CanvasGroup>();
    ro->image = pic->gameObject()->AddComponent<Image>();
    ro->SetSprite(sprite);
    // The object's own rectangle takes the taps; it is as big as its picture, which both images fill.
    if (sprite) rt->SetSizeDelta(pic->sizeDelta());
    // This has to follow the copying of the size. Once the anchors reach the parent's corners,
    // sizeDelta is counted from the parent's size, and 0 means exactly as big.
    for (RectTransform* r : {glow, pic}) {
        r->SetAnchorMin(Vector2(0, 0));
        r->SetAnchorMax(Vector2(1, 1));
        r->SetSizeDelta(Vector2(0, 0));
        r->SetAnchoredPosition(Vector2(0, 0));
    }
    // With zero alpha it draws nothing, yet it gives the root a graphic that a tap can hit.
    auto* hit = rt->gameObject()->AddComponent<Image>();
    hit->color = Color(0, 0, 0, 0);
    return ro;
}

// The template's body is in this source file, so other files can link only to the kinds listed
// here. A new kind of room object needs its own line.
template Barricade* BuildRoomObject<Barricade>(const std::string&, const std::shared_ptr<Sprite>&);
template Debris* BuildRoomObject<Debris>(const std::string&, const std::shared_ptr<Sprite>&);

void BuildRoomGridScene(Scene&) {
    PrototypeStage stage =
        BuildPrototypeStage("ROOM GRID", "CLEAR A ROOM'S BARRICADES TO UNLOCK ITS NEIGHBOURS");
    RectTransform* map = Rect("Map", stage.canvas, At({0.5f, 0.5f}, {0, 90}, {0, 0}));
    // At this scale a room of 38 by 46 units shows as 209 by 253.
    map->SetLocalScale(Vector3(5.5f, 5.5f, 1));

    GameObject* owner = GameObject::Create("RoomGridPrototype");
    auto* proto = owner->AddComponent<RoomGridPrototype>();
    proto->roomGrid = std::make_unique<RoomGrid>(7, 3);
    RoomGrid& grid = *proto->roomGrid;

    struct Cell {
        int x, y;
        int barricades; // blocking objects to clear
        bool debris;
        bool down, up;
    };
    // The down flags at (-1, 0) and (2, 0) pair with the up flags at (-1, 1) and (2, 1). Change
    // them together, or a link will run one way only.
    const Cell cells[] = {
        {-3, 0, 0, true, false, false}, {-2, 0, 1, false, false, false}, {-1, 0, 0, true, true, false},
        {0, 0, 2, false, false, false}, {1, 0, 1, true, false, false},   {2, 0, 0, false, true, false},
        {3, 0, 1, false, false, false}, {-1, 1, 1, true, false, true},   {2, 1, 0, true, false, true},
    };
    for (const Cell& c : cells) {
        Room* room = BuildRoom("Room " + std::to_string(c.x) + "," + std::to_string(c.y));
        room->InitMapObject(c.x, c.y, map);
        if (c.down) room->InitAsLowerConnector();
        if (c.up) room->InitAsUpperConnector();
        for (int i = 0; i < c.barricades; ++i) {
            auto* b = BuildRoomObject<Barricade>("Barricade", PrototypeArt::Barricade());
            room->Add(b);
            // Set after Add, so this position has the last word. Two barricades stand at -6 and 6.
            b->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-6.0f + 12 * i, 0));
        }
        if (c.debris) {
            auto* d = BuildRoomObject<Debris>("Debris", PrototypeArt::Debris());
            room->Add(d);
            d->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(10, 0));
        }
        grid.AddRoom(room);
    }
    // The results are used unchecked, which holds as long as the cells above include both ends of
    // the corridor.
    grid.GetRoomAt(-3, 0)->FirstRoom();
    grid.GetRoomAt(3, 0)->LastRoom();
    grid.ConnectAllRooms();
    for (auto& r : grid.rooms) r->Reset();
    grid.GetRoomAt(-3, 0)->Open();
}

} // namespace Grimward
