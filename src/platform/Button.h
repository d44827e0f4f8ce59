// A button of the interface. A tap on it (press, then release over the same button; see
// PointerInput) runs its listeners: first those of the design data, in order, then those
// added by code.
//
// A design-data listener names an object, a component type on it and an operation of that
// type, with an optional argument given as text:
//   "onClick": [{"target": "Canvas/Door", "type": "SoundManager", "op": "PlayObjectsSounds",
//                "arg": "16"}]
// The argument is converted to the operation's argument type when the button is clicked.
//
// A button of the interface that has no sound of its own names a clip in `clickClip`: every
// click plays it from an audio source of the button's own (made at the first click), apart
// from the game's one sound channel, so no prop's sound is cut. While the finger holds a button its own image shows darker (the
// press the child sees), and is restored when the finger lifts or the tap is called off.
// An unknown type or operation, a target without that component, or an argument that can
// never convert is a design-data error at load.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/TypeRegistry.h"

namespace town {

class AudioSource;

struct ButtonListener {
    Ref<GameObject> target;
    std::string type;  // component type on `target`
    std::string op;    // operation of that type
    std::string arg;   // argument as written in the design data
    bool hasArg = false;
};

// Listeners are read by hand so that a missing "arg" is told apart from an empty one, and
// numbers and flags may be written without quotes.
template <>
struct FieldTraits<ButtonListener> {
    static constexpr bool kHoldsReference = true;
    static const char* Name() { return "ButtonListener"; }
    static Status Load(ButtonListener& v, const Json& j, FieldContext& ctx);
    static Json Save(const ButtonListener& v);
    static void Copy(ButtonListener& dst, const ButtonListener& src, const RemapTable& map) {
        FieldTraits<Ref<GameObject>>::Copy(dst.target, src.target, map);
        dst.type = src.type;
        dst.op = src.op;
        dst.arg = src.arg;
        dst.hasArg = src.hasArg;
    }
    static void Label(ButtonListener& v, const char* name) { v.target.SetLabel(name); }
    static std::string Missing(const ButtonListener& v, bool required) {
        return required && !v.target ? " is not set" : "";
    }
};

class Button : public Component {
    TOWN_COMPONENT(Button, Component)
  public:
    static void Describe(ClassBuilder<Button>& c);

    bool interactable = true;
    std::vector<ButtonListener> onClick;
    AudioClip clickClip;  // played on every click from the button's own source, when set

    // How much darker the image of a held button shows.
    static constexpr float kPressedShade = 0.8f;
    // Shows the press on the button's own image, or takes it back (PointerInput calls it).
    void ShowPressed(bool down);

    void SetInteractable(bool on) { interactable = on; }
    // Active in the hierarchy, enabled and interactable: a tap would click it.
    bool IsClickable() const { return isActiveAndEnabled() && interactable; }

    // A tap on the button: when it is clickable, runs every listener (a fault in one is
    // logged and the next still runs) and returns true; otherwise does nothing.
    bool Click();
    // Runs the listeners whatever the button's state (code that drives a button directly).
    void InvokeListeners();

    void AddListener(std::function<void()> listener) {
        codeListeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { codeListeners_.clear(); }

  private:
    void RunListener(const ButtonListener& l);
    Ref<AudioSource> clickSource_;
    bool shownPressed_ = false;
    Color unpressedColor_;
    std::vector<std::function<void()>> codeListeners_;
};

}  // namespace town
