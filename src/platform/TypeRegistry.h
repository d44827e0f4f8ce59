// Names to operations: every component type registers, once, its type name, its design-data
// fields and its operations callable by name (with no argument or one). Design-data loading,
// copies of templates, the trace's object dumps, delayed calls, messages, button listeners
// and animation events all go through this table.
//
//   class Door : public Component {
//       TOWN_COMPONENT(Door, Component)
//   public:
//       static void Describe(ClassBuilder<Door>& c) {
//           c.Field("openSprite", &Door::openSprite).Op("Toggle", &Door::Toggle);
//       }
//       Sprite openSprite;
//       void Toggle();
//   };
//   TOWN_REGISTER(Door)   // in door's .cpp, at namespace scope
//
// A field's usage tells the loader what design data owes it: Required() fields must be set
// (a reference or asset not null, a list not empty and without gaps), State() fields are
// working state that design data may not set (they are still dumped and copied), and
// Requires<T>() says the component's object must carry a T. The loader refuses a breach
// with the file, the object and the field.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Field.h"
#include "platform/Value.h"

namespace town {

class Collider2D;
class Component;

enum class FieldUsage { Optional, Required, State };

struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldUsage usage = FieldUsage::Optional;
    std::string why;  // added to the message when a required field is missing
    // What is missing in the field's value ("" when nothing), e.g. " is not set", "[2] is
    // not set"; a required field's own emptiness counts only when `required` is true.
    std::function<std::string(const Component*, bool required)> missing;
    std::function<Status(Component*, const Json&, FieldContext&)> load;
    std::function<Json(const Component*)> save;
    std::function<void(Component*, const Component*, const RemapTable&)> copy;
    std::function<void(Component*)> label;  // only for fields that hold references
};

struct OpInfo {
    std::string name;
    ValueType argument = ValueType::None;
    std::function<void(Component*, const Value&)> call;
};

// The contact callbacks a component type overrides, as bits of TypeInfo::contactHandlers.
// Physics calls only the components that have the callback (a type's own registration
// tells, so a component class declares TOWN_COMPONENT to have its handlers called).
enum ContactHandler : uint8_t {
    kHandlesTriggerExit = 1,
    kHandlesTriggerEnter = 2,
    kHandlesTriggerStay = 4,
    kHandlesCollisionEnter = 8,
    // OnTriggerStay2D wanted against any collider: the type names no StayTags.
    kHandlesEveryStay = 16,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<Component*()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<const TypeInfo*> requiredComponents;  // the object must carry each of these
    // Checks run after design data fills a component; an error names what is wrong.
    std::vector<std::function<Status(const Component*)>> validators;
    uint8_t contactHandlers = 0;  // ContactHandler bits
    // When not empty, the tags of the other side that this type's OnTriggerStay2D reacts to.
    std::vector<std::string> stayTags;
    // Whether a stay against an object of this tag reaches this type's OnTriggerStay2D.
    bool WantsStayWith(std::string_view tag) const;

    const FieldInfo* FindField(std::string_view field) const;  // this type, then its bases
    const OpInfo* FindOp(std::string_view op) const;
    bool IsA(const TypeInfo& other) const;
    // Fields of the bases first, then this type's, in declared order.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
  public:
    static void Add(TypeInfo* type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& Field(const char* name, F T::*member) {
        // In design data "type" names the component and "enabled" is its switch.
        assert(std::string_view(name) != "type" && std::string_view(name) != "enabled");
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<F>::Name();
        f.load = [member, name](Component* c, const Json& j, FieldContext& ctx) {
            F& field = static_cast<T*>(c)->*member;
            Status s = FieldTraits<F>::Load(field, j, ctx);
            (void)name;  // used only by fields that hold references
            if constexpr (FieldTraits<F>::kHoldsReference) FieldTraits<F>::Label(field, name);
            return s;
        };
        f.save = [member](const Component* c) {
            return FieldTraits<F>::Save(static_cast<const T*>(c)->*member);
        };
        f.copy = [member](Component* dst, const Component* src, const RemapTable& map) {
            FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member,
                                 map);
        };
        f.missing = [member](const Component* c, bool required) {
            return FieldTraits<F>::Missing(static_cast<const T*>(c)->*member, required);
        };
        if constexpr (FieldTraits<F>::kHoldsReference) {
            f.label = [member, name](Component* c) {
                FieldTraits<F>::Label(static_cast<T*>(c)->*member, name);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field declared last: design data must set it. `why` tells the designer
    // what goes wrong without it.
    ClassBuilder& Required(std::string why = {}) {
        assert(!info_.fields.empty());
        info_.fields.back().usage = FieldUsage::Required;
        info_.fields.back().why = std::move(why);
        return *this;
    }
    // Marks the field declared last as working state: dumped and copied, never loaded.
    ClassBuilder& State() {
        assert(!info_.fields.empty());
        info_.fields.back().usage = FieldUsage::State;
        return *this;
    }
    // The component's object must carry a C (checked when design data is loaded).
    template <class C>
    ClassBuilder& Requires() {
        info_.requiredComponents.push_back(&C::StaticType());
        return *this;
    }

    ClassBuilder& Op(const char* name, void (T::*fn)()) {
        info_.ops.push_back({name, ValueType::None,
                             [fn](Component* c, const Value&) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    template <class A>
    ClassBuilder& Op(const char* name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        ValueType type;
        if constexpr (std::is_same_v<Arg, int>)
            type = ValueType::Int;
        else if constexpr (std::is_same_v<Arg, float>)
            type = ValueType::Float;
        else if constexpr (std::is_same_v<Arg, bool>)
            type = ValueType::Bool;
        else if constexpr (std::is_same_v<Arg, std::string>)
            type = ValueType::String;
        else if constexpr (std::is_same_v<Arg, GameObject*>)
            type = ValueType::Object;
        else
            static_assert(sizeof(Arg) == 0, "operations take int, float, bool, text or object");
        info_.ops.push_back({name, type, [fn](Component* c, const Value& v) {
                                 T* self = static_cast<T*>(c);
                                 if constexpr (std::is_same_v<Arg, int>)
                                     (self->*fn)(v.i);
                                 else if constexpr (std::is_same_v<Arg, float>)
                                     (self->*fn)(v.f);
                                 else if constexpr (std::is_same_v<Arg, bool>)
                                     (self->*fn)(v.b);
                                 else if constexpr (std::is_same_v<Arg, std::string>)
                                     (self->*fn)(v.s);
                                 else
                                     (self->*fn)(v.object.Get());
                             }});
        return *this;
    }

    // The type's OnTriggerStay2D does something only when the other collider's object
    // carries one of these tags: physics calls it for those stays alone (checking the tag
    // when it calls), which spares a crowd of overlapping characters a call per pair.
    ClassBuilder& StayTags(std::initializer_list<const char*> tags) {
        for (const char* t : tags) info_.stayTags.emplace_back(t);
        return *this;
    }

    // A design-data check for this type, run after its fields are loaded.
    ClassBuilder& Validate(std::function<Status(const T&)> check) {
        info_.validators.push_back([check = std::move(check)](const Component* c) {
            return check(*static_cast<const T*>(c));
        });
        return *this;
    }

  private:
    TypeInfo& info_;
};

namespace detail {
template <class T>
TypeInfo* MakeType(const char* name) {
    auto* info = new TypeInfo;  // lives for the whole run, like the type itself
    info->name = name;
    if constexpr (!std::is_same_v<T, Component>) info->base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T>)
        info->create = [] { return static_cast<Component*>(new T); };
    // A callback that T (or a base below Component) overrides names that class as its own.
    using Handler = void (Component::*)(Collider2D*);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), Handler>)
        info->contactHandlers |= kHandlesTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Handler>)
        info->contactHandlers |= kHandlesTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Handler>)
        info->contactHandlers |= kHandlesTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Handler>)
        info->contactHandlers |= kHandlesCollisionEnter;
    ClassBuilder<T> builder(*info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    if ((info->contactHandlers & kHandlesTriggerStay) && info->stayTags.empty())
        info->contactHandlers |= kHandlesEveryStay;
    TypeRegistry::Add(info);
    return info;
}
}  // namespace detail

#define TOWN_REGISTER(Type)                                                          \
    const ::town::TypeInfo& Type::StaticType() {                                     \
        static const ::town::TypeInfo* info = ::town::detail::MakeType<Type>(#Type); \
        return *info;                                                                \
    }                                                                                \
    [[maybe_unused]] static const bool kRegistered##Type = (Type::StaticType(), true);

}  // namespace town
