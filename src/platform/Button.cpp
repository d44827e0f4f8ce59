/*
 * Loads, checks and runs what a click sets off: listeners named in data by target, type and
 * operation, and functions added in code. Load checks the form of an entry, and the validation in
 * Describe then matches it against the type table and the target. RunListener looks everything up
 * again at click time, since the target or its component may have gone by then. Click starts the
 * sound, then InvokeListeners runs the data listeners before the code ones.
 */
#include "platform/Button.h"

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Button)

Status FieldTraits<ButtonListener>::Load(ButtonListener& v, const Json& j, FieldContext& ctx) {
    if (!j.is_object())
        return Error{"expected {\"target\": ..., \"type\": ..., \"op\": ...}, got " +
                     JsonPreview(j)};
    // Filled aside and moved into `v` at the end, so a failed load leaves `v` as it was.
    ButtonListener out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // Lets notes sit among the fields; without this skip they would end in the unknown field
        // error below.
        if (key.starts_with("//") || key.starts_with("_")) continue;
        if (key == "target") {
            if (Status s = FieldTraits<Ref<GameObject>>::Load(out.target, value, ctx); !s)
                return Error{"target: " + s.error().message};
        } else if (key == "type" || key == "op") {
            if (!value.is_string())
                return Error{key + ": expected a text, got " + JsonPreview(value)};
            (key == "type" ? out.type : out.op) = value.get<std::string>();
        } else if (key == "arg") {
            // The argument is kept as text whatever its JSON kind, 5 as "5" and true as "true",
            // because the type the operation wants is not looked up until later.
            if (value.is_string())
                out.arg = value.get<std::string>();
            else if (value.is_number_integer())
                out.arg = std::to_string(value.get<int64_t>());
            else if (value.is_number() || value.is_boolean())
                out.arg = value.dump();
            else
                return Error{"arg: expected a text, number or flag, got " + JsonPreview(value)};
            // Tells an empty text argument from no argument at all.
            out.hasArg = true;
        } else {
            return Error{"unknown field \"" + key + "\""};
        }
    }
    // A missing target passes here; CheckListener is what reports it.
    if (out.type.empty()) return Error{"type: missing"};
    if (out.op.empty()) return Error{"op: missing"};
    v = std::move(out);
    return {};
}

Json FieldTraits<ButtonListener>::Save(const ButtonListener& v) {
    Json o = Json::object();
    o["target"] = SaveObjectRef(v.target.Get());
    o["type"] = v.type;
    o["op"] = v.op;
    // A number or flag is written back as text, 5 as "5", which loads into the same listener.
    if (v.hasArg) o["arg"] = v.arg;
    return o;
}

namespace {

// Checks one listener against the type table; the error names the listener's field.
Status CheckListener(const ButtonListener& l) {
    const TypeInfo* type = TypeRegistry::Find(l.type);
    if (!type) return Error{"type: unknown component type \"" + l.type + "\""};
    const OpInfo* op = type->FindOp(l.op);
    if (!op) return Error{"op: " + l.type + " has no operation \"" + l.op + "\""};
    GameObject* target = l.target.Get();
    if (!target) return Error{"target: missing"};
    if (!FindComponentOfType(target, *type))
        return Error{"target: the object \"" + target->name + "\" has no " + l.type};
    // Objects are looked up when clicked (they may appear later); other kinds must fit now.
    if (l.hasArg && op->argument != ValueType::Object &&
        !Value::String(l.arg).ConvertTo(op->argument))
        return Error{"arg: \"" + l.arg + "\" does not convert to " + ValueTypeName(op->argument) +
                     " for " + l.type + "." + l.op};
    return {};
}

}  // namespace

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("clickClip", &Button::clickClip);
    c.Validate([](const Button& b) -> Status {
        // The first bad listener ends the check, and its index goes before the field that
        // CheckListener names, as in "onClick[1].op: ...".
        for (size_t i = 0; i < b.onClick.size(); ++i)
            if (Status s = CheckListener(b.onClick[i]); !s)
                return Error{"onClick[" + std::to_string(i) + "]." + s.error().message};
        return {};
    });
}

// Returns false, with no sound and no listener run, when the button is not clickable. The sound
// starts before the listeners because one of them may destroy the button.
bool Button::Click() {
    if (!IsClickable()) return false;
    if (clickClip) {
        // The source is made on the first click that has a clip and reused afterwards. With
        // playOnAwake off, enabling the object again does not make it click by itself.
        if (!clickSource_) {
            clickSource_ = gameObject()->AddComponent<AudioSource>();
            clickSource_->playOnAwake = false;
            clickSource_->clip = clickClip;
        }
        clickSource_->Play();
    }
    InvokeListeners();
    return true;
}

void Button::ShowPressed(bool down) {
    auto* image = GetComponent<Image>();
    // A repeated press must not get past this point, or the shaded colour would be saved as the
    // unpressed one and the button would stay dark.
    if (!image || down == shownPressed_) return;
    if (down) {
        unpressedColor_ = image->color;
        Color c = image->color;
        image->color = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    } else {
        // Put back only the shade this press made; something else may have recoloured the
        // image meanwhile (a fade), and that stays.
        Color c = unpressedColor_;
        // Uses the same arithmetic on the same saved colour as the press did, so the exact
        // comparison holds as long as nothing else changed the image.
        Color pressed{c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
        if (image->color == pressed) image->color = unpressedColor_;
    }
    shownPressed_ = down;
}

void Button::InvokeListeners() {
    if (Trace::IsOn()) Trace::Emit("click", {{"object", gameObject()->GetPath()}});
    // Copies: a listener may change this button's listeners or destroy it.
    Ref<Button> self = this;
    // The loops walk these copies, so a listener added or removed during the click takes effect
    // from the next one.
    std::vector<ButtonListener> listeners = onClick;
    std::vector<std::function<void()>> code = codeListeners_;
    for (const ButtonListener& l : listeners) RunListener(l);
    for (auto& f : code) World::Current().Guard(self.Get(), "onClick", f);
}

void Button::RunListener(const ButtonListener& l) {
    auto fail = [&](const std::string& what) {
        World::LogFault(this, "onClick", (l.type + "." + l.op + ": " + what).c_str());
    };
    GameObject* target = l.target.Get();
    if (!target) return fail("the target object is gone");
    const TypeInfo* type = TypeRegistry::Find(l.type);
    const OpInfo* op = type ? type->FindOp(l.op) : nullptr;
    // `op` is null whenever `type` is, so passing this test also makes *type valid below.
    if (!op) return fail("no such operation");
    Component* receiver = FindComponentOfType(target, *type);
    if (!receiver) return fail("the object " + target->GetPath() + " has no " + l.type);
    // A listener without an argument converts an empty Value, so both cases share one path. Object
    // arguments, which CheckListener lets through unconverted, are resolved here.
    std::optional<Value> arg = (l.hasArg ? Value::String(l.arg) : Value()).ConvertTo(op->argument);
    if (!arg)
        return fail("the argument \"" + l.arg + "\" does not convert to " +
                    ValueTypeName(op->argument));
    // Looked up again inside the guarded call, so the operation is skipped if the receiver has
    // gone by then.
    Ref<Component> guardedReceiver = receiver;
    World::Current().Guard(receiver, "onClick", [&] {
        if (Component* r = guardedReceiver.Get()) op->call(r, *arg);
    });
}

}  // namespace town
