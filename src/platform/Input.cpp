/*
 * Holds the state of mouse, fingers and keys, and answers per frame what is held, pressed or
 * released. The feeding calls stamp each change with Next(), the frame about to run, and the
 * queries compare stamps with Now(), so an edge shows for one frame and needs no clearing.
 * SetPointer also feeds finger 0, which makes the mouse readable as a touch. Everything sits in
 * one static State that Reset replaces.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/Trace.h"
#include "platform/World.h"

namespace town {
namespace {

// Lower than the 0 that Now() gives without a world, so an unset stamp does not match it.
constexpr int64_t kNever = -1;

// The frame now running (or last run) and the frame the next input belongs to.
int64_t Now() {
    return World::Exists() ? World::Current().frameCount() : 0;
}
// With frame 10 the last to run, a press is stamped 11 and becomes visible once Now() returns 11.
int64_t Next() {
    return Now() + 1;
}

// A held thing with the frames its edges belong to.
struct Switch {
    bool down = false;
    int64_t downFrame = kNever, upFrame = kNever;

    void Set(bool on) {
        // Repeated reports of the same state make no new edge, so a key held down counts as
        // pressed once.
        if (on == down) return;
        down = on;
        (on ? downFrame : upFrame) = Next();
    }
    // A tap made wholly after frame 10 stamps both edges 11: frame 11 sees it held, pressed and
    // released, and frame 12 sees nothing.
    bool Held() const {
        // Pressed and released before the frame ran: the frame still sees it held.
        return down || (upFrame == Now() && downFrame == Now());
    }
};

struct Finger {
    int fingerId = 0;
    Vec2 position;
    bool down = false;
    bool canceled = false;
    int64_t beganFrame = kNever, movedFrame = kNever, endedFrame = kNever;

    // Down now, or ended in this very frame.
    bool Visible() const { return down || endedFrame == Now(); }
    // The order of the tests decides when several stamps fall in one frame: an end hides a
    // beginning, and a beginning hides a move. Meaningful only for a visible finger.
    TouchPhase Phase() const {
        int64_t now = Now();
        if (!down && endedFrame == now) return canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        if (beganFrame == now) return TouchPhase::Began;
        if (movedFrame == now) return TouchPhase::Moved;
        return TouchPhase::Stationary;
    }
};

struct State {
    Vec2 mouse;
    Switch button;
    std::vector<Finger> fingers;  // in the order they began
    Switch keys[static_cast<int>(KeyCode::Count)];
    bool cursorVisible = true;
};

State& S() {
    static State state;
    return state;
}

// Fingers that ended in earlier frames are no longer reported.
void Prune() {
    auto& f = S().fingers;
    int64_t now = Now();
    // Fingers that ended in the current frame, or will end in the next, are kept because they have
    // yet to be fully reported.
    f.erase(std::remove_if(f.begin(), f.end(),
                           [&](const Finger& x) { return !x.down && x.endedFrame < now; }),
            f.end());
}

void Feed(int fingerId, bool down, Vec2 pixels) {
    Prune();
    auto& fingers = S().fingers;
    // An entry that ended in the running frame does not match. Pressing the same id again then
    // adds a second entry, and the old one still reports its end.
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& x) {
        return x.fingerId == fingerId && (x.down || x.endedFrame >= Next());
    });
    // A release with no matching press is ignored. A finger lifted and pressed again before the
    // next frame replaces its old entry, so one id does not appear twice in that frame.
    if (it == fingers.end() || (!it->down && down)) {
        if (!down) return;
        if (it != fingers.end()) fingers.erase(it);
        Finger f;
        f.fingerId = fingerId;
        f.position = pixels;
        f.down = true;
        f.beganFrame = Next();
        fingers.push_back(f);
        return;
    }
    if (!(it->position == pixels)) {
        it->position = pixels;
        it->movedFrame = Next();
    }
    // A finger already lifted (cancelled, say) stays as it ended.
    if (!down && it->down) {
        it->down = false;
        it->canceled = false;
        it->endedFrame = Next();
    }
}

const Switch& Key(KeyCode key) {
    assert(key != KeyCode::Count);
    return S().keys[static_cast<int>(key)];
}

}  // namespace

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && S().button.Held();
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().button.downFrame == Now();
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().button.upFrame == Now();
}

int Input::touchCount() {
    int n = 0;
    for (const Finger& f : S().fingers)
        if (f.Visible()) ++n;
    // GetTouch checks its index against this count, so with multi-touch off only the earliest
    // visible finger can be asked for.
    return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "GetTouch: no such touch");
    // Counts visible fingers only: one whose end is stamped for the next frame is in the list but
    // not yet reported.
    int n = 0;
    for (const Finger& f : S().fingers)
        if (f.Visible() && n++ == index) return {f.fingerId, f.position, f.Phase()};
    return {};
}

bool Input::GetKey(KeyCode key) {
    return Key(key).Held();
}

bool Input::GetKeyDown(KeyCode key) {
    return Key(key).downFrame == Now();
}

bool Input::GetKeyUp(KeyCode key) {
    return Key(key).upFrame == Now();
}

void Input::BeginFrame() {
    Prune();
}

void Input::SetPointer(bool down, Vec2 pixels) {
    S().mouse = pixels;
    S().button.Set(down);
    // While the pointer merely hovers, Feed finds no finger and does nothing; only the mouse
    // position changes.
    Feed(0, down, pixels);
}

void Input::SetTouch(int fingerId, bool down, Vec2 pixels) {
    assert(fingerId >= 1 && "finger 0 is the pointer: feed it with SetPointer");
    Feed(fingerId, down, pixels);
}

void Input::CancelTouches() {
    for (Finger& f : S().fingers)
        if (f.down) {
            f.down = false;
            f.canceled = true;
            // With down already false, the lift that may follow in Feed cannot turn Canceled into
            // Ended.
            f.endedFrame = Next();
        }
    // The button is released too, since the pointer doubles as finger 0. Keys are left as they
    // are.
    S().button.Set(false);
}

void Input::SetKey(KeyCode key, bool down) {
    assert(key != KeyCode::Count);
    S().keys[static_cast<int>(key)].Set(down);
}

void Input::PressKey(KeyCode key) {
    Switch& k = S().keys[static_cast<int>(key)];
    // Written directly rather than through Set, which would ignore the press if the key were
    // already down. Both edges fall in the next frame, and the key is up afterwards.
    k.down = false;
    k.downFrame = k.upFrame = Next();
}

void Input::Reset() {
    // Cursor visibility shares the State but is a setting, not input, so it is carried across the
    // reset.
    bool cursor = S().cursorVisible;
    S() = State{};
    S().cursorVisible = cursor;
    multiTouchEnabled = true;
}

bool Cursor::visible() {
    return S().cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    S().cursorVisible = visible;
    // Every request is traced, so a headless run shows what the game asked of the cursor.
    if (Trace::IsOn()) Trace::Emit("cursor", {{"visible", visible}});
}

}  // namespace town
