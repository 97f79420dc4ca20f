// What the player sees of a room: lit geometry from the combat camera's height and angle.
#include "game/content/RenderContent.h"
#include "tests/combat/BattleMapFixture.h"

#include "game/combat/battle/MapGenerator.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "tests/support/HeadlessView.h"

#include <cstdlib>

namespace Grimward {
namespace {

class BattleRoomView : public BattleMapTest {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    void SetUp() override {
        BattleMapTest::SetUp();
        ASSERT_TRUE(Testing::OpenHeadlessView(kWidth, kHeight)) << "no headless GL";
    }
    void TearDown() override {
        BattleMapTest::TearDown();
        Testing::CloseHeadlessView();
    }

    // Share of pixels in the lower two thirds brighter than the background.
    static double LitShare() {
        int w = 0, h = 0;
        const auto pixels = GraphicsDevice::ReadBackbuffer(w, h);
        const int total = w * (h * 2 / 3);
        return total ? double(Testing::CountBrighter(pixels, w, 0, h * 2 / 3, 45)) / total : 0;
    }
};

TEST_F(BattleRoomView, RoomsReadAsLitGeometryFromTheCombatCamera) {
    const char* rooms[] = {"RoomGenericHall", "RoomSmallStore", "RoomLongCorridor", "RoomArenaPit"};
    for (const char* name : rooms) {
        GrimwardRoom* room = pool->GetRoom(std::string(name));
        ASSERT_NE(room, nullptr) << name;
        Camera* camera = Testing::AddMainCamera(Color(0.015f, 0.02f, 0.03f, 1), 55);
        // Behind and above the hero just inside the room, looking down the path.
        camera->transform()->SetPosition(Vector3(0.6f, 4.2f, 1.5f));
        camera->transform()->SetRotation(Quaternion::Euler(24, 0, 0));
        // Rooms are on the lit shader: the battle's lighting rides with the camera here.
        GameObject* world = GameObject::Create("World");
        GameObject* pipeline = RenderContent::BuildPipeline();
        RenderContent::LightBattle(world, camera->transform());
        StepFrames(2);
        const char* dir = std::getenv("GRIMWARD_ROOM_SHOTS");
        const std::string path = (dir ? std::string(dir) : dataDir().string()) + "/" + name + ".png";
        ASSERT_TRUE(FrameRenderer::CaptureScreenshot(path));
        EXPECT_GT(LitShare(), 0.25) << name;
        Object::DestroyImmediate(room->gameObject());
        Object::DestroyImmediate(camera->gameObject());
        Object::DestroyImmediate(world);
        Object::DestroyImmediate(pipeline);
    }
}

} // namespace
} // namespace Grimward
