/*
 * Turns a script's reference strings into objects of the running world, and finds buttons and aim
 * points. Resolve looks at the shape of the string and picks one search: by tag, component type,
 * component field, path or name. Nothing is stored between calls, so an answer holds only until
 * the world changes. A reference that leads nowhere comes back as an Error whose text says which
 * step failed.
 */
#include "app/ObjectRef.h"

#include <charconv>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/DrawOrder.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// The second pass, with inactive objects let in, runs only when the first found nothing, so an
// active object wins over an inactive one that stands earlier.
GameObject* FindByName(std::string_view name) {
    GameObject* found = nullptr;
    for (bool inactive : {false, true}) {
        World::Current().VisitAll(inactive, [&](const GameObject* o) {
            if (o->name == name) found = const_cast<GameObject*>(o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// Reads the field through its saved form, a path, and looks that path up again. For "slots[2]" the
// bracket is at 5, so the field is "slots" and the digits are 8 - 5 - 2 = 1 character, starting at
// 6.
Result<GameObject*> ResolveField(std::string_view typeName, std::string_view rest,
                                 std::string_view ref) {
    std::string_view field = rest;
    int index = -1;
    if (size_t open = rest.find('['); open != std::string_view::npos) {
        if (rest.back() != ']') return Error{"bad object reference " + std::string(ref)};
        field = rest.substr(0, open);
        std::string_view digits = rest.substr(open + 1, rest.size() - open - 2);
        // The whole text between the brackets must be a number: "2x" stops early and an empty text
        // gives an error code. from_chars accepts a minus sign, and -1 already means that no index
        // was given, hence the test for negatives.
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || index < 0)
            return Error{"bad index in object reference " + std::string(ref)};
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return Error{"no component type " + std::string(typeName)};
    Component* c = ObjectRef::FirstComponentOfType(*type);
    if (!c) return Error{"no object has a " + std::string(typeName)};
    const FieldInfo* f = type->FindField(field);
    if (!f) return Error{std::string(typeName) + " has no field " + std::string(field)};
    // A reference field saves as the path of what it refers to (or null).
    Json value = f->save(c);
    if (index >= 0) {
        if (!value.is_array())
            return Error{std::string(typeName) + "." + std::string(field) + " is not a list"};
        if (static_cast<size_t>(index) >= value.size())
            return Error{std::string(typeName) + "." + std::string(field) + " has " +
                         std::to_string(value.size()) + " entries, no [" + std::to_string(index) +
                         "]"};
        value = value[static_cast<size_t>(index)];
    }
    // Without this test a plain text field would have its content looked up as a path.
    if (!f->label)
        return Error{std::string(typeName) + "." + std::string(field) +
                     " does not refer to objects"};
    if (value.is_null())
        return Error{std::string(typeName) + "." + std::string(field) +
                     (index >= 0 ? "[" + std::to_string(index) + "]" : "") + " is not set"};
    // A list of references named without an index ends here, since its saved value is an array.
    if (!value.is_string())
        return Error{std::string(typeName) + "." + std::string(field) +
                     " does not refer to objects"};
    std::string path = value.get<std::string>();
    if (GameObject* o = World::Current().FindByPath(path, true)) return o;
    return Error{std::string(ref) + " refers to " + path + ", which is gone"};
}

}  // namespace

Component* ObjectRef::FirstComponentOfType(const TypeInfo& type) {
    Component* found = nullptr;
    for (bool inactive : {false, true}) {
        World::Current().VisitAll(inactive, [&](const GameObject* o) {
            for (auto& c : o->components())
                if (c->GetType().IsA(type)) {
                    // Within one object the first match in components() order wins; returning
                    // false ends the walk.
                    found = c.get();
                    return false;
                }
            return true;
        });
        if (found) break;
    }
    return found;
}

// The order of the tests matters: both prefixes are checked before the slash, so "tag:a/b" is a
// tag and not a path. An object whose name holds a slash or starts with a prefix cannot be reached
// by name.
Result<GameObject*> ObjectRef::Resolve(std::string_view ref) {
    if (ref.empty()) return Error{"empty object reference"};
    if (ref.starts_with("tag:")) {
        std::string_view tag = ref.substr(4);
        if (GameObject* o = GameObject::FindWithTag(tag)) return o;
        return Error{"no active object with tag " + std::string(tag)};
    }
    if (ref.starts_with("@")) {
        std::string_view body = ref.substr(1);
        size_t dot = body.find('.');
        if (dot != std::string_view::npos)
            return ResolveField(body.substr(0, dot), body.substr(dot + 1), ref);
        const TypeInfo* type = TypeRegistry::Find(body);
        if (!type) return Error{"no component type " + std::string(body)};
        if (Component* c = FirstComponentOfType(*type)) return c->gameObject();
        return Error{"no object has a " + std::string(body)};
    }
    if (ref.find('/') != std::string_view::npos) {
        if (GameObject* o = World::Current().FindByPath(ref, true)) return o;
        return Error{"no object at path " + std::string(ref)};
    }
    if (GameObject* o = FindByName(ref)) return o;
    return Error{"no object named " + std::string(ref)};
}

// Unlike the other searches this makes no second pass for inactive objects. A given arg, even an
// empty one, needs a listener that has an argument of the same text.
Button* ObjectRef::ButtonCalling(std::string_view type, std::string_view op,
                                 const std::string* arg) {
    Button* found = nullptr;
    World::Current().VisitAll(false, [&](const GameObject* o) {
        for (Button* b : o->GetComponents<Button>()) {
            if (!b->IsClickable()) continue;
            for (const ButtonListener& l : b->onClick) {
                if (l.type != type || l.op != op) continue;
                if (arg && (!l.hasArg || l.arg != *arg)) continue;
                found = b;
                return false;
            }
        }
        return true;
    });
    return found;
}

Vec2 ObjectRef::AimPoint(const GameObject& o) {
    if (auto* collider = o.GetComponent<Collider2D>()) return collider->GetBounds().center();
    if (o.transform.isRect) {
        Rect r = WorldRect(o.transform);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    return o.transform.GetPosition().xy();
}

}  // namespace town
