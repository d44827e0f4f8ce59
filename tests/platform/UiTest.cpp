// Interface elements: which button a tap reaches, listeners from design data, the camera's
// mapping, native sizes, scroll views, stacking order and trace state.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DesignData.h"
#include "platform/DrawOrder.h"
#include "platform/Log.h"
#include "platform/PointerHelpers.h"
#include "platform/PointerInput.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiImage.h"

namespace town {
namespace {

using testing::Finger;
using testing::kFrame;

// The receiving end of design-data listeners.
class UiReceiver : public Component {
    TOWN_COMPONENT(UiReceiver, Component)
  public:
    // One operation for each kind of argument a listener can carry: none, int, float, bool and
    // string, plus one that throws. The strings are what the "op" field in the design data has to
    // match.
    static void Describe(ClassBuilder<UiReceiver>& c) {
        c.Op("Ping", &UiReceiver::Ping)
            .Op("SetCount", &UiReceiver::SetCount)
            .Op("SetRatio", &UiReceiver::SetRatio)
            .Op("SetFlag", &UiReceiver::SetFlag)
            .Op("SetLabel", &UiReceiver::SetLabel)
            .Op("Fail", &UiReceiver::Fail);
    }
    // The starting values differ from what a default argument gives. SetCount called without an
    // argument stores 0, which can then be told from a call that never came.
    int pings = 0, count = -1;
    float ratio = -1;
    bool flag = false;
    std::string label;
    void Ping() { ++pings; }
    void SetCount(int n) { count = n; }
    void SetRatio(float r) { ratio = r; }
    void SetFlag(bool b) { flag = b; }
    void SetLabel(std::string s) { label = std::move(s); }
    // Lets a test check that an exception from one listener is caught and logged while the rest
    // still run.
    void Fail() { throw std::runtime_error("listener fault"); }
};
TOWN_REGISTER(UiReceiver)

GameObject* MakeRect(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.isRect = true;
    o->transform.sizeDelta = size;
    o->transform.SetLocalPosition(pos);
    return o;
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen size is set through a static call and not held by the world, so it is set
        // afresh for each test.
        Screen::SetSize(1280, 720);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Builds a button that a tap can reach and that adds its name to clicks. The Image matters:
    // with the picture switched off, taps pass on to what lies below. The listener keeps the name
    // pointer and not a copy, so pass string literals.
    Button* MakeButton(const char* name, Vec2 pos, Vec2 size = {2, 1},
                       GameObject* parent = nullptr) {
        GameObject* o = MakeRect(name, parent ? parent : canvas, pos, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    World world;
    // Declared after world because it is built from it, and members are initialised in the order
    // of declaration.
    Finger finger{world};
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

// Two overlapping buttons, each with its own picture, "Upper" on top; each case changes the
// scene and says which button a tap on both reaches, and whether the world under the finger
// is covered by the interface (a drag controller picks nothing up there).
TEST_F(UiTest, TapReachesOnlyWhatIsSeenOnTop) {
    // setup changes a fresh pair of buttons, and expected lists the clicks that one tap must give;
    // an empty list means the tap was swallowed or reached nothing. coversWorld defaults to false,
    // so only the cases that differ state it.
    struct Case {
        const char* what;
        std::function<void(Button* lower, Button* upper, GameObject* canvas)> setup;
        std::vector<std::string> expected;
        bool coversWorld = false;
    };
    // Makes a separate root canvas. The table's lambdas hold this helper by reference, so it has
    // to live as long as the table. The cleanup between cases finds the object because it is a
    // root other than the camera and the main canvas.
    auto topCanvas = [](int order) {
        GameObject* top = GameObject::Create("TopCanvas");
        top->AddComponent<Canvas>()->sortingOrder = order;
        return top;
    };
    const Case cases[] = {
        {"later sibling is on top", [](Button*, Button*, GameObject*) {}, {"Upper"}},
        {"a non-interactable top's picture still covers",
         [](Button*, Button* up, GameObject*) { up->interactable = false; },
         {}},
        {"inactive top",
         [](Button*, Button* up, GameObject*) { up->gameObject()->SetActive(false); },
         {"Lower"}},
        {"a disabled top component's picture still covers",
         [](Button*, Button* up, GameObject*) { up->SetEnabled(false); },
         {}},
        {"a top whose picture is switched off is not seen",
         [](Button*, Button* up, GameObject*) { up->GetComponent<Image>()->SetEnabled(false); },
         {"Lower"}},
        {"a top scaled to nothing",
         [](Button*, Button* up, GameObject*) {
             // The picture is still enabled here and its size unchanged; with a scale of zero it
             // takes up no area, so the tap goes through to the lower button.
             up->transform()->SetLocalScale({0, 0, 1});
         },
         {"Lower"}},
        {"a small top catches taps on a touch area around it",
         [](Button*, Button* up, GameObject*) {
             // The picture now spans x 0.45 to 0.55 while the tap comes down at 0.2, so it is the
             // wider touch area that catches the tap, ahead of the lower button's own picture.
             up->transform()->sizeDelta = {0.1f, 0.1f};
         },
         {"Upper"}},
        {"a top of zero size",
         [](Button*, Button* up, GameObject*) {
             // The touch area does not rescue a button without any size, unlike the small one
             // above.
             up->transform()->sizeDelta = {0, 0};
         },
         {"Lower"}},
        {"a bare button scaled to nothing catches nothing",
         [](Button* low, Button* up, GameObject*) {
             // The upper button is taken out first, so the only rival to Lower is its child, which
             // has a large size, no picture and a scale of zero.
             up->gameObject()->SetActive(false);
             GameObject* bare = MakeRect("Bare", low->gameObject(), {0, 0}, {40, 40});
             bare->transform.SetLocalScale({0, 0, 0});
             bare->AddComponent<Button>();
         },
         {"Lower"}},
        {"a picture inside the top button clicks it",
         [](Button*, Button* up, GameObject*) {
             // The icon has no button of its own and lies above its parent's picture, so the click
             // has to be passed up the hierarchy to the button.
             MakeRect("Icon", up->gameObject(), {0, 0}, {1, 1})->AddComponent<Image>();
         },
         {"Upper"}},
        {"higher canvas order beats hierarchy order",
         [&](Button* low, Button*, GameObject*) {
             // Lower comes first in the hierarchy and would lose; under a canvas of order 5 it
             // wins over everything on the main canvas.
             low->transform()->SetParent(&topCanvas(5)->transform);
         },
         {"Lower"},
         true},
        {"a panel image above covers both",
         [](Button*, Button*, GameObject* canvas) {
             // Created after both buttons and so drawn over them. It has no listener, but it still
             // uses up the tap.
             MakeRect("Panel", canvas, {0, 0}, {8, 8})->AddComponent<Image>();
         },
         {}},
        {"a full-screen picture with a button not yet enabled covers both",
         [&](Button*, Button*, GameObject*) {
             // Larger than the visible area and far up in the order. Its button cannot be used
             // yet, and the tap must neither click it nor fall through to the buttons below.
             GameObject* screen = MakeRect("Loading", topCanvas(400), {0, 0}, {20, 12});
             screen->AddComponent<Image>();
             screen->AddComponent<Button>()->interactable = false;
         },
         {},
         true},
        {"a hidden full-screen picture covers nothing",
         [&](Button*, Button*, GameObject*) {
             GameObject* screen = MakeRect("Loading", topCanvas(400), {0, 0}, {20, 12});
             screen->AddComponent<Image>();
             screen->SetActive(false);
         },
         {"Upper"}},
        {"an image that catches no taps covers nothing",
         [](Button*, Button*, GameObject* canvas) {
             // Same size and place as the panel that covers both buttons; the raycastTarget switch
             // alone makes the difference.
             MakeRect("Glow", canvas, {0, 0}, {8, 8})->AddComponent<Image>()->raycastTarget = false;
         },
         {"Upper"}},
        {"a disabled canvas takes its buttons out",
         [](Button*, Button*, GameObject* canvas) {
             canvas->GetComponent<Canvas>()->SetEnabled(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        // Goes through a copy of the root list, because destroying objects may change the list
        // while the loop is running.
        for (GameObject* root : std::vector<GameObject*>(world.place().roots))
            if (root->name != "Main Camera" && root->name != "Canvas") Destroy(root);
        for (Transform* child : canvas->transform.children()) Destroy(child->gameObject());
        // The last case switches the canvas off. Restoring it here keeps the outcome of a case
        // independent of its place in the table.
        canvas->GetComponent<Canvas>()->SetEnabled(true);
        // Lets the removals take effect before new buttons with the same names are made.
        world.Step(kFrame);

        // Lower spans x -1 to 1 and Upper -0.5 to 1.5, so the tap at (0.2, 0.1) lies on both.
        // Upper is made second and is therefore the later sibling.
        Button* lower = MakeButton("Lower", {0, 0});
        Button* upper = MakeButton("Upper", {0.5f, 0});
        c.setup(lower, upper, canvas);
        finger.Tap({0.2f, 0.1f});
        EXPECT_EQ(clicks, c.expected);
        // Asked with order 0. Covered are the cases with a visible picture on the canvas of order
        // 5 or 400; pictures on the main canvas, the large panel included, do not count as
        // covering the world.
        EXPECT_EQ(PointerInput::InterfaceCovers(world, {0.2f, 0.1f}, 0), c.coversWorld);
    }
}

TEST_F(UiTest, PressAndReleaseOverDifferentButtonsDoNotClick) {
    Button* left = MakeButton("Left", {-2, 0});
    MakeButton("Right", {2, 0});
    // A click needs its press and its release over the same button. The first gesture ends on the
    // other button, the second on no button at all, since Right reaches from x 1 to 3.
    finger.Press({-2, 0});
    finger.Move({2, 0});
    finger.Release({2, 0});
    finger.Press({2, 0});
    finger.Release({4, 0});  // off every button
    EXPECT_TRUE(clicks.empty());

    // Leaving the button and coming back before the release is still a tap.
    finger.Press({-2, 0});
    // Goes well outside and returns to another point of the same button, which spans x -3 to -1.
    // Where the finger went in between does not matter here.
    finger.Move({0, 3});
    finger.Release({-2.5f, 0.2f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));

    // Made non-interactable between press and release: no click.
    clicks.clear();
    finger.Press({-2, 0});
    // The button's state is looked at again on release, so a press that began while it was usable
    // is not enough.
    left->interactable = false;
    finger.Release({-2, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(left->Click()) << "a programmatic tap respects the button's state too";
}

TEST_F(UiTest, AHeldButtonShowsThePressAndAClickSoundsFromItsOwnSource) {
    Assets::AddClip({"TestClick", 0.1f, {}});
    Button* b = MakeButton("Play", {0, 0});
    // The button's object has a sound of another use; the click has a source of its own.
    auto* other = b->gameObject()->AddComponent<AudioSource>();
    // Kept silent at the start, so isPlaying on this source could only become true through the
    // click.
    other->playOnAwake = false;
    other->clip = Assets::FindClip("TestClick");
    b->clickClip = Assets::FindClip("TestClick");
    auto* image = b->GetComponent<Image>();
    image->color = {1, 0.5f, 0.5f, 1};

    finger.Press({0, 0});
    // The red, green and blue values are multiplied by 0.8, so 0.5 becomes 0.4, and alpha stays at
    // 1. The release has to restore the exact original colour, not one worked back from the darker
    // one.
    EXPECT_EQ(image->color, (Color{0.8f, 0.4f, 0.4f, 1})) << "darker while held";
    finger.Release({0, 0});
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    auto sources = b->gameObject()->GetComponents<AudioSource>();
    // The click has added a second source. Which of the two comes first is left open, so the new
    // one is found by ruling out the other.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_FALSE(other->isPlaying());
    AudioSource* own = sources[0] == other ? sources[1] : sources[0];
    EXPECT_TRUE(own->isPlaying());

    // Let go elsewhere: no click, no sound, and the press is taken back.
    own->Stop();
    finger.Press({0, 0});
    finger.Release({5, 0});
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(own->isPlaying());
}

TEST_F(UiTest, ScrollViewDragsItsContentAndCallsOffTheTap) {
    // The content is twice as wide as the view and starts with its left edge on the view's left
    // edge, so it can travel left by 4 units, from x 2 to x -2, before the view would show a gap.
    GameObject* view = MakeRect("Scroll", canvas, {0, 0}, {4, 2});  // x from -2 to 2
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* content = MakeRect("Content", view, {2, 0}, {8, 2});  // x from -2 to 6
    scroll->content = content;
    MakeButton("Item", {-3.5f, 0}, {1, 1}, content);  // world x -1.5

    finger.Press({-1.5f, 0});
    // The finger goes 1 unit left and the content follows from 2 to 1. The half unit upwards is
    // ignored because vertical is off.
    finger.Move({-2.5f, 0.5f});
    EXPECT_FLOAT_EQ(content->transform.GetPosition().x, 1) << "follows the finger sideways";
    EXPECT_FLOAT_EQ(content->transform.GetPosition().y, 0) << "vertical scrolling is off";
    // Followed in full, this would bring the content to -6.5. It stops at -2, where its right edge
    // meets the right edge of the view.
    finger.Move({-10, 0});
    EXPECT_FLOAT_EQ(content->transform.GetPosition().x, -2) << "the window stays covered";
    finger.Release({-10, 0});

    // With both directions off, the drag must leave the content where the last one put it.
    scroll->horizontal = false;  // as a drag controller does while carrying something
    finger.Press({0, 0});
    finger.Move({1, 0});
    finger.Release({1, 0});
    EXPECT_FLOAT_EQ(content->transform.GetPosition().x, -2);

    // Travelling past the threshold calls the tap off even back over the button; a small
    // wobble does not.
    scroll->horizontal = true;
    // Back at the left edge, which also returns the item to world x -1.5 under the finger.
    content->transform.SetPosition({2, 0, 0});
    finger.Press({-1.5f, 0});
    // The finger is still over the item, which spans -2 to -1, and nothing has scrolled. The tap
    // is called off by the finger's travel, not by movement of the content.
    finger.Move({-1, 0});  // the content is at its edge and cannot follow
    finger.Release({-1.5f, 0});
    EXPECT_TRUE(clicks.empty());
    finger.Press({-1.5f, 0});
    finger.Move({-1.49f, 0});
    finger.Release({-1.49f, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item"}));
}

class ButtonDataTest : public UiTest {
  protected:
    // Builds a place with a receiver and one button, then inserts the listeners with a JSON Patch.
    // The patch path goes by index: second object, first child, second component, which is the
    // Button. Changing the order in the text above means changing the path as well.
    static Json Place(Json listeners) {
        return Json::parse(R"({"objects": [
            {"name": "Receiver", "components": [{"type": "UiReceiver"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Btn", "size": [2, 1],
                 "components": [{"type": "Image"}, {"type": "Button"}]}]}]})")
            .patch(Json::array({{{"op", "add"},
                                 {"path", "/objects/1/children/0/components/1/onClick"},
                                 {"value", listeners}}}));
    }
    // A null argument leaves the "arg" field out altogether, which is how the tests describe a
    // listener without an argument.
    static Json Listener(const char* op, Json arg = nullptr, const char* type = "UiReceiver",
                         const char* target = "Receiver") {
        Json l = {{"target", target}, {"type", type}, {"op", op}};
        if (!arg.is_null()) l["arg"] = arg;
        return l;
    }
};

TEST_F(ButtonDataTest, ListenersRunInOrderWithArgumentsConverted) {
    // Each value is written in another type than the operation takes, except the bool: text to
    // int, text to float, number to text. Fail stands just before Ping, so the ping shows that the
    // list carried on after the exception.
    Json listeners = Json::array({Listener("SetCount", "16"), Listener("SetRatio", "0.25"),
                                  Listener("SetFlag", true), Listener("SetLabel", 7),
                                  Listener("Fail"), Listener("Ping")});
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, Place(listeners), "buttons.json"));
    // Added after loading, so that the place just loaded has a camera for the tap.
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* r = GameObject::Find("Receiver")->GetComponent<UiReceiver>();
    auto* b = GameObject::Find("Canvas/Btn")->GetComponent<Button>();
    ASSERT_EQ(b->onClick.size(), 6u);
    EXPECT_FALSE(b->onClick[5].hasArg);

    int errors = Log::Count(LogLevel::Error);
    // The button has no position in the data, so it sits at the origin, under this tap.
    finger.Tap({0, 0});
    EXPECT_EQ(r->count, 16);
    EXPECT_FLOAT_EQ(r->ratio, 0.25f);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->label, "7");
    EXPECT_EQ(r->pings, 1) << "a faulting listener does not stop the ones after it";
    // One error for the listener that throws, and none for the converted arguments.
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);

    // An argument for an operation that takes none is ignored; no argument gives the default.
    ASSERT_TRUE(DesignData::LoadPlaceFrom(
        world, Place(Json::array({Listener("Ping", "3"), Listener("SetCount")})), "b.json"));
    // Looked up again, because the earlier pointer belongs to the place loaded before.
    r = GameObject::Find("Receiver")->GetComponent<UiReceiver>();
    GameObject::Find("Canvas/Btn")->GetComponent<Button>()->Click();
    EXPECT_EQ(r->pings, 1);
    EXPECT_EQ(r->count, 0);
}

TEST_F(ButtonDataTest, BadListenersAreLoadErrorsNamingTheField) {
    // A faulty listener and the part of the message that has to point to it. The message is
    // searched, not compared whole, so its surrounding wording may change.
    struct Case {
        Json listener;
        std::string message;
    };
    // The cases tell near mistakes apart: a target that exists but lacks the component is reported
    // differently from a path that leads nowhere, and a misspelt "args" is refused instead of
    // being ignored.
    const Case cases[] = {
        {Listener("Explode"), "onClick[0].op: UiReceiver has no operation \"Explode\""},
        {Listener("Ping", nullptr, "NoSuchType"), "onClick[0].type: unknown component type"},
        {Listener("Ping", nullptr, "UiReceiver", "Canvas"),
         "onClick[0].target: the object \"Canvas\" has no UiReceiver"},
        {Listener("SetCount", "many"), "onClick[0].arg: \"many\" does not convert to int"},
        {Listener("Ping", nullptr, "UiReceiver", "Nowhere"), "no object at path \"Nowhere\""},
        {{{"target", "Receiver"}, {"type", "UiReceiver"}}, "op: missing"},
        {{{"target", "Receiver"}, {"type", "UiReceiver"}, {"op", "Ping"}, {"args", 1}},
         "unknown field \"args\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listener.dump());
        // A failed load must add nothing and remove nothing, so the number of objects before it is
        // the whole expectation afterwards.
        size_t before = world.objectCount();
        Status s = DesignData::LoadPlaceFrom(world, Place(Json::array({c.listener})), "bad.json");
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().message.find("bad.json"), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
        EXPECT_EQ(world.objectCount(), before) << "nothing of the failed file stays";
    }
}

TEST_F(UiTest, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = Camera::main();
    cam->transform()->SetPosition({3, -2, -10});
    // This is half the visible height in world units. The view is thus 10 high and, at 1280 by
    // 720, 10 * 16 / 9 wide, which puts the top left corner at x 3 - 8.89 and y -2 + 5 = 3.
    cam->orthographicSize = 5;
    EXPECT_EQ(cam->ScreenToWorldPoint(Vec2{640, 360}), (Vec2{3, -2})) << "centre is the camera";
    Vec2 topLeft = cam->ScreenToWorldPoint(Vec2{0, 0});
    EXPECT_NEAR(topLeft.x, 3 - 5 * 16 / 9.f, 1e-4);
    EXPECT_NEAR(topLeft.y, 3, 1e-4) << "y up in the world, down in pixels";
    // The third component is the depth in front of the camera: 4 units on from z -10 is -6.
    EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint(Vec3{640, 360, 4}).z, -6);

    // Two aspect ratios, since the width follows from the screen while the height stays fixed: 800
    // by 600 gives a view about 13.33 wide and still 10 high.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        Screen::SetSize(w, h);
        for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 700}, Vec2{float(w), float(h)}}) {
            Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        Rect view = cam->ViewRect();
        EXPECT_NEAR(view.height, 10, 1e-5);
        EXPECT_NEAR(view.width, 10.f * w / h, 1e-4);
    }
    // Put back because the checks above changed a setting that the world does not hold.
    Screen::SetSize(1280, 720);

    // The main camera is the first active, enabled one in hierarchy order.
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
}

TEST_F(UiTest, NativeSizeFillAndTraceState) {
    Sprite pic = Assets::AddSprite({"ui_native", 250, 120, {0.5f, 0.5f}, {}});
    GameObject* o = GameObject::Create("Pic", canvas);
    auto* img = o->AddComponent<Image>();
    // Called before a sprite is set, which must leave the object without a rectangle instead of
    // giving it a size of zero.
    img->SetNativeSize();
    EXPECT_FALSE(o->transform.isRect) << "no sprite, no size";
    img->sprite = pic;
    img->SetNativeSize();
    EXPECT_TRUE(o->transform.isRect);
    // 250 by 120 pixels become 2.5 by 1.2 units, at 100 pixels to the unit.
    EXPECT_FLOAT_EQ(o->transform.sizeDelta.x, 2.5f);
    EXPECT_FLOAT_EQ(o->transform.sizeDelta.y, 1.2f);

    // In a layer laid out in pixels, the two other sizings: the sprite's pixels as the layer
    // counts them (the image's own scale still applies), and its pixels on screen.
    GameObject* layer = GameObject::Create("Layer", canvas);
    // One unit of this layer is a hundredth of a world unit, so the picture's 2.5 world units
    // count as 250 in it.
    layer->transform.SetLocalScale({0.01f, 0.01f, 1});
    GameObject* cup = GameObject::Create("Cup", layer);
    cup->transform.SetLocalScale({0.8f, 0.8f, 1});
    auto* cupImage = cup->AddComponent<Image>();
    cupImage->sprite = pic;
    cupImage->SetNativeSizeInParent();
    EXPECT_FLOAT_EQ(cup->transform.sizeDelta.x, 250);
    EXPECT_FLOAT_EQ(cup->transform.sizeDelta.y, 120);
    cupImage->SetNativeSizeOnScreen();
    // The image's own scale is divided out: 250 / 0.8 = 312.5, which at scale 0.8 shows as 250
    // again.
    EXPECT_FLOAT_EQ(cup->transform.sizeDelta.x, 312.5f);

    img->SetFillAmount(0.57f);
    // The sum is 1.17, and the setter limits it. Callers can therefore add to the current amount
    // without checking the range themselves.
    img->SetFillAmount(img->fillAmount() + 0.6f);
    EXPECT_EQ(img->fillAmount(), 1) << "a bar topped up past full ends at exactly 1";
    img->color = {1, 0, 0, 0.5f};
    Json s = img->DumpState();
    EXPECT_EQ(s["enabled"], true);
    EXPECT_EQ(s["sprite"], "ui_native");
    EXPECT_EQ(s["color"], Json::array({1, 0, 0, 0.5}));
    EXPECT_EQ(s["fill"], 1);

    auto* text = GameObject::Create("Label", canvas)->AddComponent<Text>();
    text->text = "57%";
    EXPECT_EQ(text->DumpState()["text"], "57%");
    auto* b = MakeButton("B", {0, 0});
    // The trace keeps the two states apart: a button that takes no taps is still reported as
    // enabled.
    b->interactable = false;
    Json bs = b->DumpState();
    EXPECT_EQ(bs["enabled"], true);
    EXPECT_EQ(bs["interactable"], false);
}

TEST_F(UiTest, DrawOrderStacksBySortingOrderThenHierarchy) {
    Sprite pic = Assets::AddSprite({"ui_order", 100, 100, {0.5f, 0.5f}, {}});
    // Neither this image nor the Mid renderer gets a sprite, yet both are expected in the list:
    // being enabled is what counts for the order, not having a picture.
    auto* back = MakeRect("Back", canvas, {0, 0}, {1, 1})->AddComponent<Image>();
    auto* label = MakeRect("Label", back->gameObject(), {0, 0}, {1, 1})->AddComponent<Text>();
    GameObject* front = GameObject::Create("Front");
    front->AddComponent<Canvas>()->sortingOrder = 3;
    auto* frontImg = MakeRect("FrontImg", front, {0, 0}, {1, 1})->AddComponent<Image>();
    auto* low = GameObject::Create("Low")->AddComponent<SpriteRenderer>();
    low->sprite = pic;
    low->sortingOrder = -1;
    auto* mid = GameObject::Create("Mid")->AddComponent<SpriteRenderer>();
    mid->sortingOrder = 2;
    auto* hidden = MakeRect("Hidden", canvas, {0, 0}, {1, 1})->AddComponent<Image>();
    // A disabled component must be left out of the list entirely; it appears in neither expected
    // order below.
    hidden->SetEnabled(false);

    std::vector<Component*> order;
    for (const DrawItem& d : DrawOrder::Collect(world)) order.push_back(d.component);
    // Sorting order decides first: -1 for low, then the main canvas, 2 for mid and 3 for the front
    // canvas. Within the main canvas the hierarchy decides, so the label is drawn after the image
    // that is its parent.
    EXPECT_EQ(order, (std::vector<Component*>{low, back, label, mid, frontImg}));

    // Switching a canvas off takes out what lies under it, though the image itself is still
    // enabled.
    front->GetComponent<Canvas>()->SetEnabled(false);
    order.clear();
    for (const DrawItem& d : DrawOrder::Collect(world)) order.push_back(d.component);
    EXPECT_EQ(order, (std::vector<Component*>{low, back, label, mid}));

    // Sprite bounds follow the pivot, scale and mirroring.
    low->transform()->SetPosition({1, 1, 0});
    // The sprite is 1 unit square with its pivot in the middle. Doubled in x and centred on (1,
    // 1), it reaches from 0 to 2 across and from 0.5 to 1.5 up.
    low->transform()->SetLocalScale({2, 1, 1});
    Bounds2D b = low->GetBounds();
    EXPECT_EQ(b.min, (Vec2{0, 0.5f}));
    EXPECT_EQ(b.max, (Vec2{2, 1.5f}));
    // The rectangle is given by its lower corner and size, so a unit square centred on the origin
    // starts at -0.5, -0.5.
    Rect r = WorldRect(back->gameObject()->transform);
    EXPECT_EQ(r, (Rect{-0.5f, -0.5f, 1, 1}));
}

}  // namespace
}  // namespace town
