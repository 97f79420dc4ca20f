// The room grid: cells and neighbours, links, and the unlocking that clearing a room causes.
#include "game/devtools/RoomGrid.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Grimward;

// Builds small room grids by hand and checks cell look-up, placing on the canvas, links and
// unlocking. Rooms go in through Add, then ConnectAllRooms links them by position and connectors.
// Entering a room, or removing what blocks it, then unlocks the rooms it is linked to. That order
// matters, since unlocking reaches only rooms already linked.
class RoomGridTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("RoomGridTest");
        GameObject* canvas = GameObject::Create("Canvas");
        m_canvas = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    Room* Add(RoomGrid& grid, int x, int y) {
        Room* room = BuildRoom("Room");
        // The cell is set before AddRoom, which is handed only the room and must learn its place
        // from it. Reset comes last so that the room begins in its starting state.
        room->InitMapObject(x, y, m_canvas);
        grid.AddRoom(room);
        room->Reset();
        return room;
    }
    static bool Unlocked(const Room* r) {
        // Both must hold: the mark alone would show a room that cannot be tapped.
        return r->tapAvailable->activeSelf() && r->RoomButton->interactable();
    }
    static bool Links(const Room* from, const Room* to) {
        // Looks in one direction only; a link back has to be asked for with the arguments swapped.
        return std::any_of(from->connectedRooms.begin(), from->connectedRooms.end(),
                           [to](const Ref<Room>& r) { return r.get() == to; });
    }

    RectTransform* m_canvas = nullptr;
};

TEST_F(RoomGridTest, CellsAreCentredAndNeighboursStopAtTheEdge) {
    RoomGrid grid(5, 3);
    // Half the size, rounded down: a width of 5 gives 2, so x runs from -2 to 2, and a height of 3
    // gives 1, so y runs from -1 to 1.
    EXPECT_EQ(grid.xoffset, 2);
    EXPECT_EQ(grid.yoffset, 1);
    Room* left = Add(grid, -2, 0);
    Room* corner = Add(grid, 2, 1);
    Room* above = Add(grid, 2, 0);
    EXPECT_EQ(grid.GetRoomAt(-2, 0), left);
    EXPECT_EQ(grid.GetRoomAt(2, 1), corner);
    EXPECT_EQ(grid.Leftward(*left), nullptr);
    // Rows count downwards, so the room above (2, 1) is the one at (2, 0).
    EXPECT_EQ(grid.Above(*corner), above);
    EXPECT_EQ(grid.Below(*corner), nullptr);
    EXPECT_EQ(grid.Rightward(*corner), nullptr);
    struct Cell {
        int x, y;
    };
    // One step past each of the four edges.
    for (const Cell c : {Cell{-3, 0}, Cell{3, 0}, Cell{0, -2}, Cell{0, 2}})
        EXPECT_EQ(grid.GetRoomAt(c.x, c.y), nullptr);

    // A column is 40 wide and a row 48 high, with y turned over for the canvas: column -2 gives
    // -80, and cell (2, 1) gives (80, -48).
    EXPECT_EQ(left->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-80, 0));
    EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), Vector2(80, -48));
    // A grid without cells answers null instead of drawing from an empty range.
    EXPECT_EQ(RoomGrid(0, 0).GetRandomRoom(), nullptr);
}

TEST_F(RoomGridTest, LinksGoSidewaysBothWaysAndVerticallyFromTheConnectorOnly) {
    RoomGrid grid(3, 3);
    Room* a = Add(grid, 0, 0);
    Room* b = Add(grid, 1, 0);
    Room* below = Add(grid, 0, 1);
    // Vertical links need a connector in the room they start from; sideways ones need none.
    a->InitAsLowerConnector();
    grid.ConnectAllRooms();
    EXPECT_TRUE(Links(a, b));
    EXPECT_TRUE(Links(b, a));
    EXPECT_TRUE(Links(a, below));
    EXPECT_FALSE(Links(below, a)) << "the lower room carries no upper connector";
    EXPECT_TRUE(a->roomGenerator->lowerConnector->gameObject()->activeSelf());

    below->InitAsUpperConnector();
    grid.ConnectAllRooms();
    EXPECT_TRUE(Links(below, a));
    // A second ConnectAllRooms adds to the lists without emptying them, so b is now in there
    // twice. Code that walks the links must cope with repeats.
    EXPECT_EQ(std::count_if(a->connectedRooms.begin(), a->connectedRooms.end(),
                            [b](const Ref<Room>& r) { return r.get() == b; }),
              2)
        << "connecting twice links twice";
}

TEST_F(RoomGridTest, ClearingTheLastBlockerUnlocksTheLinkedRoomsAtTheEndOfTheFade) {
    RoomGrid grid(3, 1);
    Room* room = Add(grid, 0, 0);
    Room* next = Add(grid, 1, 0);
    auto* crate = BuildRoomObject<Barricade>("Barricade", nullptr);
    auto* debris = BuildRoomObject<Debris>("Debris", nullptr);
    room->Add(crate);
    room->Add(debris);
    // Linked before the room is opened, or opening would have no neighbour to unlock.
    grid.ConnectAllRooms();
    room->Open();
    EXPECT_FALSE(room->RoomButton->gameObject()->activeSelf());
    EXPECT_FALSE(Unlocked(next)) << "a barricade still blocks";

    debris->OnTap();
    EXPECT_EQ(room->roomObjects.size(), 2u) << "debris stays where it is";
    // Set before the tap that starts the fade. 0.1 seconds is about three frames, so the one frame
    // and four more stepped below run past its end.
    crate->fadeDuration = 0.1f;
    crate->OnTap();
    EXPECT_FALSE(Unlocked(next)) << "not at the start of the fade";
    StepFrames(1);
    // One frame in, the crate is still partly visible, while its highlight keeps full strength.
    EXPECT_GT(crate->cg->alpha, 0);
    EXPECT_FLOAT_EQ(crate->highlightedCG->alpha, 1);
    StepFrames(4);
    EXPECT_TRUE(Unlocked(next));
    // The crate has left the list and only the debris remains, which does not count as a blocker.
    EXPECT_EQ(room->roomObjects.size(), 1u);
}

TEST_F(RoomGridTest, ARoomOfNonBlockingObjectsUnlocksAtOnce) {
    struct Case {
        const char* name;
        // A pointer to a member function lets both ways of entering run through the same steps.
        void (Room::*enter)();
    };
    for (const Case c : {Case{"walk in", &Room::WalkIn}, Case{"open", &Room::Open}}) {
        RoomGrid grid(3, 1);
        Room* room = Add(grid, 0, 0);
        Room* left = Add(grid, -1, 0);
        room->Add(BuildRoomObject<Debris>("Debris", nullptr));
        grid.ConnectAllRooms();
        (room->*c.enter)();
        EXPECT_TRUE(Unlocked(left)) << c.name;
        // Empties the room list and the cells alike, so the next pass starts with nothing left
        // from this one.
        grid.Dispose();
        EXPECT_TRUE(grid.rooms.empty());
        EXPECT_EQ(grid.GetRoomAt(0, 0), nullptr) << c.name;
    }
}

TEST_F(RoomGridTest, ReplacingEmptiesTheRoomWithoutEvaluatingIt) {
    RoomGrid grid(3, 1);
    Room* room = Add(grid, 0, 0);
    Room* right = Add(grid, 1, 0);
    grid.ConnectAllRooms();
    room->Add(BuildRoomObject<Barricade>("A", nullptr));
    room->Add(BuildRoomObject<Barricade>("B", nullptr));
    auto* only = BuildRoomObject<Barricade>("C", nullptr);
    // For a moment the room holds no blocker. Were it evaluated then, the neighbour would unlock
    // although C is about to stand in the way.
    room->ReplaceRoomObjectWith(only);
    ASSERT_EQ(room->roomObjects.size(), 1u);
    EXPECT_EQ(room->roomObjects[0].get(), only);
    EXPECT_FALSE(Unlocked(right));
    // With true the object goes without a fade, so the result can be checked with no frame
    // stepped.
    only->DestroyRoomObject(true);
    EXPECT_TRUE(Unlocked(right)) << "leaving at once re-evaluates the room";
}
