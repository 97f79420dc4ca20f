/*
 * Checks the vector, rotation, matrix, rectangle, box and colour types against results that can be
 * worked out by hand. Together the cases fix the conventions other code depends on: a left-handed
 * rotation sense, the Euler order, which edges count as inside, and what degenerate input returns.
 * Each test builds its own values, so they share no state and can run in any order.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Compares per component with an absolute tolerance, so a failure shows which axis is off.
// Trigonometric results carry rounding errors that an exact comparison would reject.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Vector, BasicOperations) {
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    // A zero vector has no direction; it must come back as exactly zero, not as NaN from dividing
    // by its length.
    EXPECT_EQ(Vector3().normalized(), Vector3::zero);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    // The sign comes from the third argument: forward × right points along up, so the angle is
    // +90. Swapping the first two vectors would flip it.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    ExpectNear(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up), Vector3(1, 0, 3));
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    ExpectNear(Vector3::ClampMagnitude(Vector3(10, 0, 0), 2.0f), Vector3(2, 0, 0));
    // Slerp turns the direction and keeps the length: halfway is 45 degrees at length 2, so each
    // component is 2 × 0.7071 = 1.41421.
    ExpectNear(Vector3::Slerp(Vector3::right * 2.0f, Vector3::forward * 2.0f, 0.5f),
               Vector3(1.41421f, 0, 1.41421f));
    // Opposite vectors do not define a single plane to turn in, so the direction is left open.
    // Scaling up by the normalised length checks just that the result is finite and not zero.
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::left, 0.5f).normalized().magnitude() * Vector3::up,
               Vector3::up);
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
    EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1, 1, 1.000001f));
    Vector3 velocity;
    Vector3 p;
    // The velocity carries over between calls. 200 steps of 0.05 cover 10 seconds, or 50 smoothing
    // times, enough to settle within the tolerance.
    for (int i = 0; i < 200; ++i)
        p = Vector3::SmoothDamp(p, Vector3(5, 0, 5), velocity, 0.2f, Mathf::Infinity, 0.05f);
    ExpectNear(p, Vector3(5, 0, 5), 1e-3f);
}

TEST(Quaternion, AxisRotationsFollowLeftHandedConvention) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    // z first, then x, then y.
    const Quaternion q = Quaternion::Euler(30, 60, 45);
    // A product applies its rightmost factor first, so the z turn stands last in the source.
    const Quaternion manual = Quaternion::AngleAxis(60, Vector3::up) *
                              Quaternion::AngleAxis(30, Vector3::right) *
                              Quaternion::AngleAxis(45, Vector3::forward);
    EXPECT_TRUE(q == manual);
}

TEST(Quaternion, EulerRoundTrip) {
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {80, 190, 10}, {0, 0, 0}};
    for (auto a : angles) {
        const Quaternion q = Quaternion::Euler(a);
        const Vector3 e = q.eulerAngles();
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation. The angles themselves need only lie in [0, 360).
        EXPECT_TRUE(Quaternion::Euler(e) == q) << a.ToString() << " -> " << e.ToString();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-2f);
    // Straight down: gimbal lock still gives a rotation equal to the input.
    const Quaternion down = Quaternion::Euler(90, 40, 0);
    // At x = 90 the y and z turns share an axis, so their separate values cannot be recovered,
    // only their combined effect.
    EXPECT_TRUE(Quaternion::Euler(down.eulerAngles()) == down);
}

TEST(Quaternion, LookFromToSlerpAngle) {
    // These include straight back, and a direction almost parallel to up, where a cross product
    // with up is close to zero.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0.0001f}, {-3, 0.5f, 2}};
    for (auto d : dirs) {
        const Quaternion look = Quaternion::LookRotation(d);
        ExpectNear(look * Vector3::forward, d.normalized());
        const Quaternion ft = Quaternion::FromToRotation(Vector3::right, d);
        ExpectNear(ft * Vector3::right, d.normalized());
    }
    const Quaternion up = Quaternion::LookRotation(Vector3::up);
    ExpectNear(up * Vector3::forward, Vector3::up);
    // For opposite vectors the cross product is zero and gives no axis, yet the result must still
    // be a valid half turn.
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left);

    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-2f);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity);
    EXPECT_TRUE(Quaternion(-b.x, -b.y, -b.z, -b.w) == b); // the same rotation
    // Equality has a tolerance, but one degree must still count as different.
    EXPECT_FALSE(Quaternion::Euler(0, 91, 0) == b);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
}

TEST(Matrix4x4, TRSInverseAndPoints) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // Scale goes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 2, 3). MultiplyVector below leaves out the last step.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), Vector3(3, 2, 3));
    ExpectNear(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0));
    ExpectNear(m.inverse().MultiplyPoint(Vector3(3, 2, 3)), Vector3::forward);
    EXPECT_TRUE((m * m.inverse() * Vector4(1, 2, 3, 1)) == Vector4(1, 2, 3, 1));
    ExpectNear(m.lossyScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(m.rotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    // A singular matrix has no inverse; zero is the agreed answer.
    EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
    // Clip space: a point on the near plane maps to z = -1, far plane to +1.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
    // The view looks along negative z. MultiplyPoint has to divide by w here: at the near plane
    // clip z is -0.5 and w is 0.5, which gives -1.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -0.5f)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -100)).z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(m.GetColumn(3).y, 2.0f);
}

TEST(Rect, EdgesAndOverlap) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    // The x range is 10 up to but not including 40, so rectangles side by side do not both claim a
    // point on their shared edge.
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));
    EXPECT_TRUE(r.Contains(Vector2(39.9f, 59.9f)));
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    Rect s = r;
    // Moving the left edge keeps the right one at 40, so the width grows from 30 to 40.
    s.SetXMin(0);
    EXPECT_FLOAT_EQ(s.width, 40);
    EXPECT_FLOAT_EQ(s.xMax(), 40);
    // A negative size extends backwards: this one covers 5 to 10 on both axes.
    EXPECT_TRUE(Rect(10, 10, -5, -5).Contains(Vector2(7, 7)));
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(25, 40)), Vector2(0.5f, 0.5f));
}

TEST(Bounds, EncapsulateContainsRay) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    // Unlike Rect, a box includes its upper faces. The second constructor argument is the full
    // size, so this box reaches 1 from its centre.
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    b.Encapsulate(Vector3(5, 0, 0));
    ExpectNear(b.min(), Vector3(-1, -1, -1));
    ExpectNear(b.max(), Vector3(5, 1, 1));
    float d = 0;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-10, 0, 0), Vector3::right), d));
    // The ray starts at x = -10 and meets the face at x = -1.
    EXPECT_NEAR(d, 9.0f, 1e-4f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-10, 5, 0), Vector3::right)));
    // The other box begins at x = 5, exactly where this one ends; touching counts as intersecting.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(6, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(7, 0, 0)), 4.0f);
    Plane ground(Vector3::up, Vector3::zero);
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(0, -1, 1)), enter));
    ExpectNear(Ray(Vector3(0, 10, 0), Vector3(0, -1, 1)).GetPoint(enter), Vector3(0, 0, 10));
}

TEST(Color, HtmlHsvAndBytes) {
    struct Case {
        const char* text;
        Color32 color;
    };
    // Short forms double each digit, so the alpha digit 8 becomes 0x88 = 136. Without alpha digits
    // the colour is opaque, and names ignore case.
    const Case cases[] = {{"#FF0000", {255, 0, 0, 255}},           {"#0f08", {0, 255, 0, 136}},
                          {"#12345678", {0x12, 0x34, 0x56, 0x78}}, {"lime", {0, 255, 0, 255}},
                          {"White", {255, 255, 255, 255}},         {"#abc", {0xaa, 0xbb, 0xcc, 255}}};
    for (const auto& c : cases) {
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.color) << c.text;
    }
    Color unchanged = Color::blue;
    // Wrong lengths, bad digits and unknown names must fail and leave the output argument as it
    // was.
    for (const char* bad : {"", "#12", "#GG0000", "notacolor", "#1234567"})
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, unchanged)) << bad;
    EXPECT_EQ(unchanged, Color::blue);
    // 0.5 × 255 = 127.5, which rounds up to 128, or 80 in hexadecimal.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");

    float h, s, v;
    Color::RGBToHSV(Color(0, 0.5f, 1.0f), h, s, v);
    // Blue is the largest channel, so the hue is 60 × (4 + (0 - 0.5) / 1) = 210 degrees, stored as
    // a fraction of a full turn.
    EXPECT_NEAR(h, 210.0f / 360.0f, 1e-4f);
    EXPECT_NEAR(s, 1.0f, 1e-4f);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}
