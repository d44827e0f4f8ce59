// The renderer on the off-screen surface: what lands on which pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Display.h"
#include "app/Renderer.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"

namespace town {
namespace {

// Puts small worlds through a Renderer on a headless 1280 x 720 display and checks single pixels
// or pixel counts of the captured picture. The fixture makes the display, the renderer, a camera
// with a black background and a canvas; a test then adds objects, calls Draw and reads the Image32
// it returns. Several tests change the same objects and draw again, so they also check what the
// earlier frame leaves behind. A world point (x, y) lands on pixel (640 + 72x, 360 - 72y), which
// is how the sampled positions are worked out.
constexpr uint32_t kBlack = Image32::Pack(0, 0, 0);
constexpr uint32_t kRed = Image32::Pack(255, 0, 0);
constexpr uint32_t kBlue = Image32::Pack(0, 0, 255);

// World (0, 0) is pixel (640, 360); one world unit is 72 pixels (half height 5 units).
class RendererTest : public ::testing::Test {
  protected:
    // A failed assert here leaves display and renderer null; gtest then skips the test body, so
    // Draw is not reached with them.
    void SetUp() override {
        auto d = Display::OpenHeadless(1280, 720);
        ASSERT_TRUE(d) << d.error().message;
        display = std::move(*d);
        renderer = std::make_unique<Renderer>(display->renderer(), 1280, 720);
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Runs after a failed test too, so the device that the toast test installs does not carry over
    // into the next test.
    void TearDown() override { Services::Reset(); }

    // Goes through the same renderer at every call, so a second call in a test is a later frame
    // and not a fresh drawing.
    Image32 Draw() {
        renderer->Draw(world);
        return display->Capture();
    }
    // Size is in world units and the image stays centred on the origin until moved: {4, 2} covers
    // 288 x 144 pixels. Images created later under the canvas are drawn on top.
    Image* AddImage(Vec2 size, Color color) {
        GameObject* o = GameObject::Create("Img", canvas);
        o->transform.isRect = true;
        o->transform.sizeDelta = size;
        auto* img = o->AddComponent<Image>();
        img->color = color;
        return img;
    }

    // Members are destroyed in reverse order, so the renderer goes before the display it was built
    // on, and the world goes last.
    World world;
    std::unique_ptr<Display> display;
    std::unique_ptr<Renderer> renderer;
    GameObject* canvas = nullptr;
};

TEST_F(RendererTest, FilledImagesShowOnlyTheirFilledPart) {
    Image* img = AddImage({4, 2}, {1, 0, 0, 1});  // pixels 496..784 x 288..432
    img->type = ImageType::Filled;
    // Half of the 288 pixels are filled from the left, so red spans x 496..640: 560 is inside it,
    // 720 is in the empty half.
    img->SetFillAmount(0.5f);
    Image32 shot = Draw();
    EXPECT_EQ(shot.At(560, 360), kRed);
    EXPECT_EQ(shot.At(720, 360), kBlack) << "the right half is not filled";
    EXPECT_EQ(shot.At(450, 360), kBlack) << "outside the rect";

    // The amount is still 0.5, now measured upwards: red covers y 360..432, so 400 is red and 320
    // is not.
    img->fillMethod = FillMethod::Vertical;
    shot = Draw();
    EXPECT_EQ(shot.At(640, 400), kRed) << "filled from the bottom";
    EXPECT_EQ(shot.At(640, 320), kBlack);

    img->SetFillAmount(0);
    EXPECT_EQ(Draw().At(640, 400), kBlack);
}

TEST_F(RendererTest, StackingOrderAndAlpha) {
    AddImage({4, 4}, {1, 0, 0, 1});
    AddImage({2, 2}, {0, 0, 1, 0.5f});  // later in the hierarchy: on top, half see-through
    // Red spans x 496..784 and blue 568..712, so x 520 shows red alone and 640 shows the blend.
    Image32 shot = Draw();
    EXPECT_EQ(shot.At(520, 360), kRed);
    uint32_t mixed = shot.At(640, 360);
    // Red is the top byte of a pixel and blue the third. Half of 255 is 127.5, and the tolerance
    // of 2 takes up the rounding.
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 2) << std::hex << mixed;
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 127, 2) << std::hex << mixed;
}

// A later frame draws again only where something changed; what it leaves on the screen
// must be what a whole new drawing of the same world gives.
TEST_F(RendererTest, LaterFramesMatchAWholeDrawing) {
    Image* back = AddImage({6, 4}, {1, 0, 0, 1});
    Image* glass = AddImage({2, 2}, {0, 0, 1, 0.5f});
    Image* turned = AddImage({1, 3}, {0, 1, 0, 1});
    turned->transform()->SetLocalEulerAngles({0, 0, 30});
    Image* gone = AddImage({1, 1}, {1, 1, 0, 1});
    // Centred on pixel (280, 216), clear of the big image that starts at x 424, so hiding it has
    // to bring back the black background.
    gone->transform()->SetLocalPosition({-5, 2, 0});
    // The picture is not needed; this frame gives the next one something to differ from.
    Draw();

    // Moves from x 568..712, y 288..432 to x 676..820, y 252..396, so both the place it left and
    // the place it reached must be drawn again.
    glass->transform()->SetLocalPosition({1.5f, 0.5f, 0});  // moved over the others
    turned->transform()->SetLocalEulerAngles({0, 0, -20});
    back->color = {0.5f, 0, 0, 1};
    gone->gameObject()->SetActive(false);
    Image32 later = Draw();

    // A new display and renderer have no earlier frame, so this drawing of the same world is
    // complete.
    auto fresh = Display::OpenHeadless(1280, 720);
    ASSERT_TRUE(fresh);
    Renderer whole((*fresh)->renderer(), 1280, 720);
    whole.Draw(world);
    Image32 expected = (*fresh)->Capture();
    size_t differing = 0;
    for (size_t i = 0; i < later.rgba.size(); ++i) differing += later.rgba[i] != expected.rgba[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(later.At(640 - 5 * 72, 360 - 2 * 72), kBlack) << "the hidden square is gone";
}

TEST_F(RendererTest, SpritesAreMirroredAboutTheirPivot) {
    // A 2x1 picture, red on the left and blue on the right, drawn 100 times its size.
    auto dir = std::filesystem::temp_directory_path() / "town_renderer_test";
    // Pixels are listed row by row from the top left.
    Image32 pic{2, 1, {kRed, kBlue}};
    auto png = Png::Encode(pic);
    ASSERT_TRUE(png);
    ASSERT_TRUE(Files::WriteBytes(dir / "lr.png", *png));
    Sprite sprite = Assets::AddSprite({"test_lr", 2, 1, {0.5f, 0.5f}, dir / "lr.png"});
    GameObject* o = GameObject::Create("Sprite");
    // One picture pixel is 0.01 world units before scaling. The result spans x 568..712 around the
    // pivot at 640, so 600 and 680 fall in different halves.
    o->transform.SetLocalScale({100, 100, 1});  // 2 x 1 world units: 144 x 72 pixels
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    Image32 shot = Draw();
    EXPECT_EQ(shot.At(600, 360), kRed);
    EXPECT_EQ(shot.At(680, 360), kBlue);
    // The pivot is the middle of the picture, so it keeps its place and the two sampled colours
    // change over.
    sr->flipX = true;
    shot = Draw();
    EXPECT_EQ(shot.At(600, 360), kBlue);
    EXPECT_EQ(shot.At(680, 360), kRed);
    EXPECT_EQ(renderer->missingPictures(), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, NegativeScaleMirrorsWithoutTurningUpsideDown) {
    // A 2x2 picture: red, blue on top; green, white below. Mirrored by a scale of -100.
    const uint32_t kGreen = 0x00ff00ff, kWhite = 0xffffffff;
    auto dir = std::filesystem::temp_directory_path() / "town_renderer_mirror_test";
    Image32 pic{2, 2, {kRed, kBlue, kGreen, kWhite}};
    auto png = Png::Encode(pic);
    ASSERT_TRUE(png);
    ASSERT_TRUE(Files::WriteBytes(dir / "quad.png", *png));
    Sprite sprite = Assets::AddSprite({"test_quad", 2, 2, {0.5f, 0.5f}, dir / "quad.png"});
    GameObject* o = GameObject::Create("Mirrored");
    // With a negative x scale the columns change places and the rows do not: red, blue in the top
    // row shows as blue, red. The four sampled points lie one in each quarter of x 568..712, y
    // 288..432.
    o->transform.SetLocalScale({-100, 100, 1});  // 2 x 2 world units: 144 x 144 pixels
    o->AddComponent<SpriteRenderer>()->sprite = sprite;
    Image32 shot = Draw();
    EXPECT_EQ(shot.At(600, 320), kBlue) << "top left shows the top right";
    EXPECT_EQ(shot.At(680, 320), kRed);
    EXPECT_EQ(shot.At(600, 400), kWhite) << "the top stays on top";
    EXPECT_EQ(shot.At(680, 400), kGreen);
    std::filesystem::remove_all(dir);
}

// Counts pixels that differ from the colour in any channel. x1 and y1 are excluded, so
// neighbouring areas can share an edge without counting a pixel twice.
int CountNot(const Image32& shot, uint32_t colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.At(x, y) != colour;
    return n;
}

TEST_F(RendererTest, TextAndToastAreDrawn) {
    GameObject* o = GameObject::Create("Label", canvas);
    o->transform.isRect = true;
    o->transform.sizeDelta = {6, 1};  // pixels 424..856 x 324..396
    auto* text = o->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    Image32 shot = Draw();
    EXPECT_GT(CountNot(shot, kBlack, 424, 324, 856, 396), 200) << "the label shows";
    EXPECT_EQ(CountNot(shot, kBlack, 424, 324, 540, 396), 0) << "centred, so the left is empty";
    EXPECT_EQ(CountNot(shot, kBlack, 0, 560, 1280, 720), 0);

    // Letters follow the object's scale: half as tall at half the scale, none at 0.
    int full = CountNot(shot, kBlack, 424, 324, 856, 396);
    o->transform.SetLocalScale({0.5f, 0.5f, 1});
    // Half the width and half the height leave about a quarter of the lit pixels, well under the
    // bound of half.
    int half = CountNot(Draw(), kBlack, 424, 324, 856, 396);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, full / 2);
    o->transform.SetLocalScale({0, 0, 1});
    EXPECT_EQ(CountNot(Draw(), kBlack, 0, 0, 1280, 720), 0) << "a closed pop-up shows no letters";

    // The device has to be in place before ShowToast. The label is still at scale 0, so the pixels
    // counted below come from the toast.
    Device::Set(std::make_unique<FakeDevice>());
    Device::Get().ShowToast("Saved");
    shot = Draw();
    EXPECT_GT(CountNot(shot, kBlack, 0, 540, 1280, 720), 1000) << "the toast shows low down";
}

}  // namespace
}  // namespace town
