// The battle weapons on screen: every kind fires at a wall with its tracer, muzzle flash and
// impact, and the pick-ups lie in front; the picture shows glowing shots against the room.
#include "tests/combat/WeaponTestSupport.h"

#include "game/combat/battle/Drop.h"

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/HeadlessView.h"

#include <cstdlib>

namespace Grimward::Testing {
namespace {

// Fires seven weapon models at a lit wall in a headless view, saves a picture and then counts the
// bright warm pixels in the back buffer. The fixture opens the view after the base set-up, and a
// failed open ends the test before its body runs. The body builds the camera, light and slabs
// first, then weapons and pick-ups, and lets frames pass before and after the shots. The saved
// picture is for looking at; the pass or fail comes from the pixel count.
class WeaponLook : public BattleWeaponsTest {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    void SetUp() override {
        BattleWeaponsTest::SetUp();
        ASSERT_TRUE(OpenHeadlessView(kWidth, kHeight)) << "no headless GL";
    }
    void TearDown() override {
        BattleWeaponsTest::TearDown();
        CloseHeadlessView();
    }

    static void Slab(const char* name, Vector3 at, Vector3 size, Color color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        auto material = std::make_shared<Material>(Shader::Find("Standard"));
        material->SetColor(color);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        go->AddComponent<BoxCollider>();
        // The weapon's line test logs an error when it meets a collider without this component, so
        // the slabs carry it as walls.
        go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Wall;
    }
};

TEST_F(WeaponLook, ShotsGlowAgainstTheRoom) {
    Camera* camera = AddMainCamera(Color(0.03f, 0.035f, 0.05f, 1), 50);
    camera->transform()->SetPosition(Vector3(-5.5f, 3.2f, -4.5f));
    camera->transform()->LookAt(Vector3(0.5f, 0.8f, 5));
    AddSun(0.9f, Quaternion::Euler(50, -30, 0));
    RenderSettings::ambientSkyColor = Color(0.25f, 0.25f, 0.3f, 1);

    Slab("Floor", Vector3(0, -0.1f, 5), Vector3(16, 0.2f, 20), Color(0.22f, 0.23f, 0.25f, 1));
    Slab("Wall", Vector3(0, 2, 11), Vector3(16, 4, 0.4f), Color(0.3f, 0.3f, 0.33f, 1));

    const ItemType models[] = {ItemType::w_pistol01,  ItemType::w_smg01,    ItemType::w_assault01,
                               ItemType::w_shotgun01, ItemType::w_sniper01, ItemType::w_heavy01,
                               ItemType::w_heavy02};
    std::vector<RangedWeapon*> weapons;
    // Seven weapons in steps of 1.5 run from x = -4.5 to x = 4.5, inside the 16-wide wall.
    float x = -4.5f;
    for (ItemType model : models) {
        RangedWeapon* w = MakeRanged(MakeWeapon(model), Vector3(x, 1.2f, 0));
        ASSERT_NE(w, nullptr);
        w->transform()->SetLocalScale(Vector3::one * 2.5f);
        w->accuracyBonus = 0.15f; // keep the picture's shots on the wall
        weapons.push_back(w);
        x += 1.5f;
    }
    const char* drops[] = {"Combat/Drops/HealthPowerup", "Combat/Drops/AmmoPowerup",
                           "Combat/Drops/CreditsPowerup"};
    for (int i = 0; i < 3; ++i) {
        GameObject* drop = Object::Instantiate(Resources::LoadPrefab(drops[i]),
                                               Vector3(-3.5f + 2.2f * i, 0.55f, 3.5f), Quaternion::identity);
        drop->transform()->SetLocalScale(Vector3::one * 1.6f);
        drop->GetComponent<Drop>()->SetEnabled(false); // stays where it is for the picture
    }
    StepFrames(2);
    for (RangedWeapon* w : weapons) ASSERT_TRUE(w->Fire(1.0f));
    // Only one frame separates the shots from the capture, so the picture shows the moment just
    // after firing.
    StepFrames(1);

    ASSERT_TRUE(
        FrameRenderer::CaptureScreenshot(ShotPath("GRIMWARD_WEAPON_LOOK", dataDir() / "weapons.png")));
    int w = 0, h = 0;
    const auto pixels = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(w, kWidth);
    // Tracers, flashes and sparks: bright warm pixels well above the dim room.
    int glowing = 0;
    // Four bytes make a pixel, red first and green second. Testing i + 3 keeps the loop inside the
    // buffer and, unlike size() - 3, cannot wrap round when the buffer is empty. The slab colours
    // stay at 0.33 or below, far from the red limit of 200 out of 255.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > 200 && pixels[i + 1] > 120) ++glowing;
    EXPECT_GT(glowing, 200);
}

} // namespace
} // namespace Grimward::Testing
