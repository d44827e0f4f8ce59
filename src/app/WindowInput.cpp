/*
 * Folds a frame's SDL events into one pointer state and a few window flags. Read walks the events
 * in order, Press and Lift change the owner, the down state and the position, and the result is
 * copied out after the loop. A release can be held over to the next Read, so Read has to run every
 * frame, even with no events.
 */
#include "app/WindowInput.h"

namespace town {

namespace {

// Moves the point to the picture's corner, then scales it: with boxX 100, boxWidth 800 and
// logicalWidth 1600, x = 500 gives 400 * 1600 / 800 = 800. An empty box returns the point
// unscaled, which avoids dividing by zero. Nothing is clamped, so a point beside the picture lands
// outside the logical screen.
Vec2 ToLogical(const WindowView& v, float x, float y) {
    if (v.boxWidth <= 0 || v.boxHeight <= 0) return {x, y};
    return {(x - v.boxX) * v.logicalWidth / v.boxWidth,
            (y - v.boxY) * v.logicalHeight / v.boxHeight};
}

// Finger positions come as fractions of the window.
Vec2 FingerPoint(const WindowView& v, const SDL_TouchFingerEvent& f) {
    return ToLogical(v, f.x * v.windowWidth, f.y * v.windowHeight);
}

}  // namespace

void WindowInput::Press(Owner owner, Vec2 at) {
    owner_ = owner;
    down_ = true;
    pressedNow_ = true;
    // After press, lift and press in one frame, the first lift's waiting release must go, or the
    // next Read would end the second press.
    releaseNext_ = false;
    pointer_ = at;
}

void WindowInput::Lift(Vec2 at) {
    pointer_ = at;
    // The owner is freed at once, even when the release waits, so the next press can come from
    // either device.
    owner_ = Owner::None;
    // A press and release inside one frame still shows as a press: the release waits a frame.
    if (pressedNow_)
        releaseNext_ = true;
    else
        down_ = false;
}

// Flags in `ev` are only raised here, so one that is already true on entry stays true.
void WindowInput::Read(std::span<const SDL_Event> events, const WindowView& view,
                       WindowEvents& ev) {
    // The waiting release is applied before the new events, so it cannot undo a press among them.
    if (releaseNext_) {
        down_ = false;
        releaseNext_ = false;
    }
    pressedNow_ = false;
    for (const SDL_Event& e : events) {
        switch (e.type) {
            case SDL_QUIT:
                ev.quit = true;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    ev.back = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (owner_ == Owner::None)
                    Press(Owner::Mouse, ToLogical(view, e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (owner_ == Owner::Mouse) Lift(ToLogical(view, e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // The mouse moves the pointer while nothing holds it too (a hovering cursor).
                if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
                pointer_ = ToLogical(view, e.motion.x, e.motion.y);
                break;
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
                // Both ids are kept because motion and lift must match both to count as the owning
                // finger.
                touch_ = e.tfinger.touchId;
                finger_ = e.tfinger.fingerId;
                Press(Owner::Finger, FingerPoint(view, e.tfinger));
                break;
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (owner_ != Owner::Finger || e.tfinger.touchId != touch_ ||
                    e.tfinger.fingerId != finger_)
                    break;
                if (e.type == SDL_FINGERUP)
                    Lift(FingerPoint(view, e.tfinger));
                else
                    pointer_ = FingerPoint(view, e.tfinger);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) ev.paused = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) ev.resumed = true;
                // The pointer cannot be followed outside the window, whether another window
                // took the input or the finger left this one while down: it lifts, cancelled.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    (e.window.event == SDL_WINDOWEVENT_LEAVE && down_)) {
                    ev.focusLost = true;
                    if (down_) ev.pointerCanceled = true;
                    // With no owner, the button or finger release that may still arrive for this
                    // press is ignored.
                    owner_ = Owner::None;
                    down_ = pressedNow_ = releaseNext_ = false;
                }
                break;
            default:
                break;
        }
    }
    ev.pointerDown = down_;
    ev.pointer = pointer_;
}

}  // namespace town
