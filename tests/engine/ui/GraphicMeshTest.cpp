/*
 * Checks the vertices and indices that images and labels produce, along with text layout, font
 * glyphs and sprites loaded from disk. The mesh tests build a rectangle, set fields on its graphic
 * and read GetMesh, which must reflect the new values without a frame being stepped. Positions are
 * local to the rectangle, so the 200-wide bar runs from -100 to 100. The idle test works
 * differently: it steps frames and watches a version counter shared between graphics.
 */
#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include <filesystem>

using namespace engine;

namespace {

// A mesh modifier that lifts every vertex, as outline and skew effects edit vertices.
struct Lift : UIBehaviour, IMeshModifier {
    void ModifyMesh(VertexHelper& vh) override {
        for (auto& v : vh.vertices()) v.position.y += 7;
    }
};

TEST_F(UiTest, ImageFillsAndSlices) {
    RectTransform* rt = Rect("Bar", nullptr, Vector2(200, 20));
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    const auto& quad = image->GetMesh().vertices();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[2].position.x - quad[0].position.x, 50);

    image->fillOrigin = 1; // from the right
    const auto& right = image->GetMesh().vertices();
    EXPECT_FLOAT_EQ(right[2].position.x, 100);
    EXPECT_FLOAT_EQ(right[0].position.x, 50);

    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0;
    // An empty fill has to give no triangles, rather than flat ones that would still be submitted.
    EXPECT_TRUE(image->GetMesh().indices().empty()) << "nothing filled, nothing drawn";
    image->fillAmount = 0.5f;
    float area = 0;
    const auto& mesh = image->GetMesh();
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps the bound right when
    // there are no indices.
    for (size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const Vector3 a = mesh.vertices()[mesh.indices()[i]].position,
                      b = mesh.vertices()[mesh.indices()[i + 1]].position,
                      c = mesh.vertices()[mesh.indices()[i + 2]].position;
        // Half the cross product of two edges is the triangle's area, and abs makes the winding
        // irrelevant. Summing also exposes overlapping triangles, since a part covered twice would
        // push the total past 2000.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 200 * 20 * 0.5f, 1.0f) << "half a turn covers half the rectangle";

    auto tex = std::make_shared<Texture2D>(30, 30);
    // The border is 10 on each side of a 30 x 30 sprite. On a 20-high bar the top and bottom
    // borders use up the height, leaving 3 columns by 2 rows, or 6 quads. At 60 high a 40-high
    // middle row appears and makes 9, and turning fillCenter off removes one.
    image->sprite =
        Sprite::Create(tex, engine::Rect(0, 0, 30, 30), Vector2(0.5f, 0.5f), 100, Vector4(10, 10, 10, 10));
    image->type = Image::Type::Sliced;
    EXPECT_EQ(image->GetMesh().vertices().size(), 6u * 4u) << "a 20-high bar leaves no middle row";
    rt->SetSizeDelta(Vector2(200, 60));
    EXPECT_EQ(image->GetMesh().vertices().size(), 9u * 4u);
    image->fillCenter = false;
    EXPECT_EQ(image->GetMesh().vertices().size(), 8u * 4u);

    rt->gameObject()->AddComponent<Lift>();
    // Adding a modifier changes none of the image's own fields, so the test asks for a rebuild
    // itself before reading the mesh.
    image->SetVerticesDirty();
    EXPECT_FLOAT_EQ(image->GetMesh().vertices()[0].position.y, -30 + 7) << "modifiers edit the vertices";
}

// A graphic that is never drawn (a hidden mask graphic) must not keep the whole UI rebuilding.
TEST_F(UiTest, AnIdleUndrawnGraphicStopsChangingTheUi) {
    RectTransform* viewport = Rect("Viewport", nullptr, Vector2(300, 200), true);
    viewport->gameObject()->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Rect("Item", viewport, Vector2(100, 50), true);
    StepFrames(3);
    // The first frames let layout and meshes settle. The counter is static, so a change to either
    // the viewport's or the item's graphic in the next five frames would show here.
    const uint64_t settled = Graphic::globalVersion();
    StepFrames(5);
    EXPECT_EQ(Graphic::globalVersion(), settled);
}

TEST_F(UiTest, PreserveAspectAndNativeSize) {
    RectTransform* rt = Rect("Icon", nullptr, Vector2(200, 100));
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(50, 50));
    image->preserveAspect = true;
    const auto& v = image->GetMesh().vertices();
    // A square sprite in a 200 x 100 rectangle is limited by the height: 50 x 50 doubles to 100 x
    // 100, leaving the other 100 units of width unused.
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 100);
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(50, 50));
}

TEST_F(UiTest, TextWrapsAlignsTruncatesAndFits) {
    RectTransform* rt = Rect("Label", nullptr, Vector2(120, 40));
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 16;
    text->text = "one two three four five six";
    // The arguments are the width limit, height limit, wrapping, truncation and font size. The
    // height of 0 has no effect here because truncation is off.
    const TextLayout wrapped = text->Layout(120, 0, true, false, 16);
    EXPECT_GT(wrapped.lineCount, 1);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, 120.01f);
    EXPECT_EQ(text->Layout(120, 0, false, false, 16).lineCount, 1) << "overflow keeps one line";
    const TextLayout truncated = text->Layout(120, 20, true, true, 16);
    EXPECT_EQ(truncated.lineCount, 1) << "lines that do not fit are dropped";
    EXPECT_LE(truncated.height, 20.01f);

    text->text = "a\nb\nc";
    EXPECT_EQ(text->Layout(0, 0, false, false, 16).lineCount, 3);

    text->text = "Fit me";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    // Called for its effect: the best-fit size is read from cachedFontSize after the mesh has been
    // built.
    text->GetMesh();
    const int fitted = text->cachedFontSize();
    EXPECT_GT(fitted, 16);
    // The fitted size must be the largest that works: it fits the 40-high label and one size more
    // does not. Checking height is enough because wrapping is on, so text too wide for 120 goes to
    // a second line and grows taller.
    EXPECT_LE(text->Layout(120, 0, true, false, fitted).height, 40.01f);
    EXPECT_GT(text->Layout(120, 0, true, false, fitted + 1).height, 40.0f);
}

TEST_F(UiTest, TextAlignmentAndRichSizes) {
    RectTransform* rt = Rect("Label", nullptr, Vector2(300, 50));
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Hi";
    text->fontSize = 20;
    text->alignment = TextAnchor::UpperLeft;
    const float left = text->GetMesh().vertices()[0].position.x;
    text->alignment = TextAnchor::UpperRight;
    const float right = text->GetMesh().vertices()[0].position.x;
    // Both positions belong to the same corner of the same glyph, so its own offset cancels out
    // and the difference is just the free width of the 300-wide label.
    EXPECT_NEAR(right - left, 300 - text->preferredWidth(), 1.0f);
    const float small = text->Layout(0, 0, false, false, 20).width;
    text->text = "<size=40>Hi</size>";
    EXPECT_NEAR(text->Layout(0, 0, false, false, 20).width, small * 2, 1.0f);
    // A colour tag replaces the label's colour; the label's alpha still applies.
    text->text = "<color=white>H</color>i";
    text->color = Color(0.5f, 0.5f, 0.5f, 0.5f);
    const auto& v = text->GetMesh().vertices();
    ASSERT_GE(v.size(), 8u);
    // Each glyph has four vertices, so index 0 belongs to the tagged H and index 4 to the untagged
    // i.
    EXPECT_FLOAT_EQ(v[0].color.r, 1);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(v[4].color.r, 0.5f);

    // Centred paragraphs with a blank line between them: every line is centred on its own width.
    text->text = "Hi\n\nWWWWWW";
    text->color = Color(1, 1, 1, 1);
    text->alignment = TextAnchor::UpperCenter;
    // Three lines at size 20 need more than the label's height of 50. Truncation would drop lines
    // and with them some of the vertices counted below.
    text->verticalOverflow = VerticalWrapMode::Overflow;
    const auto& p = text->GetMesh().vertices();
    // Eight visible letters at four vertices each make 32, as line breaks add none. Vertices 0 to
    // 7 are the first paragraph and 8 to 31 the last.
    ASSERT_EQ(p.size(), 32u);
    const float mid = text->rectTransform()->rect().center().x;
    EXPECT_NEAR((p[0].position.x + p[7].position.x) / 2, mid, 3.0f) << "the first paragraph";
    EXPECT_NEAR((p[8].position.x + p[31].position.x) / 2, mid, 3.0f) << "the paragraph after the blank line";
}

TEST_F(UiTest, CyrillicHasGlyphs) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    // The text is decoded first because a Cyrillic letter takes two bytes in UTF-8, while glyphs
    // are looked up by code point.
    for (char32_t cp : RichText::DecodeUtf8("Привет, мир"))
        EXPECT_TRUE(cp == U' ' || cp == U',' || font->HasGlyph(cp));
    EXPECT_GT(font->Advance(U'Ж', false, 20), 0);
    EXPECT_GT(font->Advance(U'W', true, 20), font->Advance(U'W', false, 20) * 0.99f);
}

TEST_F(UiTest, SpritesLoadFromImageFilesUnderTheAssetRoot) {
    const auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "ItemIcons");
    // Width 4, height 3 and four bytes per pixel: 48 bytes of opaque white.
    std::vector<uint8_t> px(4 * 3 * 4, 255);
    ASSERT_TRUE(WritePNG((root / "ItemIcons" / "credits.png").string(), 4, 3, px));
    Resources::SetAssetRoot(root);
    RenderAssets::RegisterLoaders();
    // The name is relative to the asset root and has no extension, so the root and the loaders
    // must be set up before this call.
    auto sprite = Resources::Load<Sprite>("ItemIcons/credits");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->rect.width, 4);
    EXPECT_FLOAT_EQ(sprite->rect.height, 3);
    EXPECT_EQ(Resources::Load<Sprite>("ItemIcons/missing"), nullptr);
    // The asset root is static and would otherwise still point into this test's data directory
    // when later tests load something.
    Resources::SetAssetRoot({});
}

} // namespace
