// The input state a frame sees, and press, drag and release on objects' own colliders.
#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/PointerHelpers.h"
#include "platform/PointerInput.h"
#include "platform/SpriteRenderer.h"

namespace town {
namespace {

using testing::Finger;
using testing::kFrame;

// What Update saw, one line a frame.
class InputProbe : public Component {
    TOWN_COMPONENT(InputProbe, Component)
  public:
    std::vector<std::string> seen;
    // A line has three places for mouse button 0 (D down, H held, U up, "-" for no), a space, then
    // each touch as finger id and phase, then the Escape edges. "DH- 0began " is thus a press in
    // its first frame, with finger 0 just begun.
    void Update() override {
        std::string s;
        s += Input::GetMouseButtonDown(0) ? "D" : "-";
        s += Input::GetMouseButton(0) ? "H" : "-";
        s += Input::GetMouseButtonUp(0) ? "U" : "-";
        s += " ";
        for (int i = 0; i < Input::touchCount(); ++i) {
            // Indexed by the numeric value of the touch phase, so the words must stay in the order
            // of that enum.
            static const char* kPhase[] = {"began", "moved", "still", "ended", "cancel"};
            Touch t = Input::GetTouch(i);
            s += std::to_string(t.fingerId) + kPhase[static_cast<int>(t.phase)] + " ";
        }
        s += Input::GetKeyDown(KeyCode::Escape) ? "kd" : "";
        s += Input::GetKeyUp(KeyCode::Escape) ? "ku" : "";
        seen.push_back(s);
    }
};
TOWN_REGISTER(InputProbe)

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { probe = GameObject::Create("Probe")->AddComponent<InputProbe>(); }
    // Runs one frame per entry and returns one line for each. The entry feeds input before the
    // step, as a front-end would between frames; nullptr is a frame without new input. Only the
    // lines are cleared, so buttons and fingers held at the end of one Run are still held in the
    // next.
    std::vector<std::string> Run(const std::vector<std::function<void()>>& frames) {
        probe->seen.clear();
        for (auto& feed : frames) {
            if (feed) feed();
            world.Step(kFrame);
        }
        return probe->seen;
    }
    World world;
    InputProbe* probe = nullptr;
};

// Eight frames with an idle one after each event, which shows every edge gone again one frame
// later. PressKey gives both key edges, "kd" and "ku", in the same frame.
TEST_F(InputTest, EdgesHoldForExactlyOneFrame) {
    auto press = [] { Input::SetPointer(true, {10, 10}); };
    auto move = [] { Input::SetPointer(true, {20, 10}); };
    auto release = [] { Input::SetPointer(false, {20, 10}); };
    auto key = [] { Input::PressKey(KeyCode::Escape); };
    EXPECT_EQ(Run({press, nullptr, move, nullptr, release, nullptr, key, nullptr}),
              (std::vector<std::string>{"DH- 0began ", "-H- 0still ", "-H- 0moved ", "-H- 0still ",
                                        "--U 0ended ", "--- ", "--- kdku", "--- "}));
    // The position stays where the pointer was released.
    EXPECT_EQ(Input::mousePosition(), (Vec2{20, 10}));

    // Pressed and released between two frames: that frame sees both edges, held.
    EXPECT_EQ(Run({[] {
                       Input::SetPointer(true, {5, 5});
                       Input::SetPointer(false, {5, 5});
                   },
                   nullptr}),
              (std::vector<std::string>{"DHU 0ended ", "--- "}));

    // A held key: down once, held, up once.
    Input::SetKey(KeyCode::Escape, true);
    world.Step(kFrame);
    // Steps the world directly and asks Input from outside Update: the answers of a frame can
    // still be read after its step.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

// The mouse button follows finger 0 alone: finger 1 begins and ends without changing "-H-".
TEST_F(InputTest, SecondFingersAndSingleTouchMode) {
    auto second = [] { Input::SetTouch(1, true, {100, 100}); };
    EXPECT_EQ(Run({[] {
                       Input::SetPointer(true, {1, 1});
                   },
                   second,
                   [] {
                       Input::SetTouch(1, false, {100, 100});
                   },
                   nullptr}),
              (std::vector<std::string>{"DH- 0began ", "-H- 0still 1began ", "-H- 0still 1ended ",
                                        "-H- 0still "}));
    // The pointer is still down from the Run before. In single-touch mode it is the one touch
    // reported, so the second finger does not appear until the cancel has lifted the pointer; then
    // it shows as "1began", with no mouse button.
    Input::multiTouchEnabled = false;
    EXPECT_EQ(Run({second, [] { Input::CancelTouches(); }, nullptr}),
              (std::vector<std::string>{"-H- 0still ", "--U 0cancel ", "--- "}));
    EXPECT_EQ(Run({second}), (std::vector<std::string>{"--- 1began "}))
        << "with the pointer up, the other finger is the first touch";
}

// The window loses focus and the front-end then reports the pointer up, as it does every
// frame: the finger stays cancelled.
TEST_F(InputTest, ACancelledFingerStaysCancelledWhenThePointerIsThenReportedUp) {
    EXPECT_EQ(Run({[] {
                       Input::SetPointer(true, {1, 1});
                   },
                   [] {
                       // The order matters: the later report of an up pointer must not turn the
                       // frame's "cancel" into "ended".
                       Input::CancelTouches();
                       Input::SetPointer(false, {1, 1});
                   },
                   nullptr}),
              (std::vector<std::string>{"DH- 0began ", "--U 0cancel ", "--- "}));
}

// Input is read through static calls, so what one world leaves behind could leak into the next.
// The first world is left with a held button, changed touch mode and a release still to be
// delivered.
TEST(InputWorldTest, ANewWorldStartsWithNothingHeld) {
    {
        World first;
        Input::SetPointer(true, {1, 1});
        first.Step(kFrame);
        ASSERT_TRUE(Input::GetMouseButton(0));
        Input::multiTouchEnabled = false;
        Input::SetPointer(false, {1, 1});  // stamped for the first world's next frame
    }
    World second;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::multiTouchEnabled);
    // The leftover release was meant for a numbered frame of the first world, so several frames
    // are stepped here in case the second world reaches the same number.
    for (int i = 0; i < 3; ++i) {
        second.Step(kFrame);
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "frame " << i + 1;
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

// Records the mouse events its object receives.
class MouseProbe : public Component {
    TOWN_COMPONENT(MouseProbe, Component)
  public:
    // Must be set before the first event, as the handlers use it unchecked. Probes share one log,
    // so the order of events across objects can be compared.
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back(name() + ".down"); }
    void OnMouseDrag() override { log->push_back(name() + ".drag"); }
    void OnMouseUp() override { log->push_back(name() + ".up"); }
};
TOWN_REGISTER(MouseProbe)

class MouseEventTest : public ::testing::Test {
  protected:
    void SetUp() override { GameObject::Create("Main Camera")->AddComponent<Camera>(); }
    // Makes a 2 by 2 box centred on `at`, reaching 1 to each side, with a sorting order to decide
    // which of two overlapping boxes is on top.
    GameObject* Box(const char* name, Vec2 at, int sortingOrder = 0, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform.SetPosition({at.x, at.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        o->AddComponent<SpriteRenderer>()->sortingOrder = sortingOrder;
        o->AddComponent<MouseProbe>()->log = &log;
        return o;
    }
    World world;
    Finger finger{world};
    std::vector<std::string> log;
};

// High covers x from -1 to 1 and Low from -0.5 to 1.5, so the press at 0.2 lies on both, and the
// sorting order 5 beats 1. The object chosen at the press keeps the drags and the release,
// wherever the finger goes.
TEST_F(MouseEventTest, PressDragReleaseGoToTheTopmostPressedObject) {
    Box("High", {0, 0}, 5);
    Box("Low", {0.5f, 0}, 1);  // later in hierarchy, but a lower sorting order
    finger.Press({0.2f, 0});
    finger.Move({0.3f, 0});
    finger.Move({9, 9});  // off every collider: the drag stays with the pressed object
    finger.Release({9, 9});
    EXPECT_EQ(log, (std::vector<std::string>{"High.down", "High.drag", "High.drag", "High.up"}));

    log.clear();
    finger.Press({9, 9});
    // The finger comes up over High, but it went down on nothing, so there is no object to tell.
    finger.Release({0, 0});
    EXPECT_TRUE(log.empty()) << "a release alone is no event";
}

TEST_F(MouseEventTest, OnlyTheObjectsOwnColliderAndEnabledComponents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<MouseProbe>()->log = &log;
    GameObject* child = Box("Child", {0, 0}, 0, parent);
    auto* trigger = child->GetComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    // `isTrigger` was written straight to the field, so a frame passes before the tap relies on
    // it.
    world.Step(kFrame);
    finger.Tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Child.down", "Child.up"}))
        << "triggers count; the parent of the collider hears nothing";

    log.clear();
    // The two switches are tried one at a time: first the component is off with its collider on,
    // then the other way round. Either one alone is enough to silence the tap.
    child->GetComponent<MouseProbe>()->SetEnabled(false);
    finger.Tap({0, 0});
    EXPECT_TRUE(log.empty());
    child->GetComponent<MouseProbe>()->SetEnabled(true);
    trigger->SetEnabled(false);
    finger.Tap({0, 0});
    EXPECT_TRUE(log.empty()) << "a disabled collider is not hit";
}

}  // namespace
}  // namespace town
