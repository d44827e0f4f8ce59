// How each kind of design-data field is read from JSON, written to the trace, and copied
// (with references remapped) when a template is copied.
//
// Supported: int, float, bool, text, Vec2, Vec3, Color, Sprite, AudioClip, Ref<GameObject>,
// Ref<SomeComponent>, enums that specialise EnumNames, records that have a Describe of
// their own (see RecordBuilder), and std::vector of any of these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Result.h"

namespace town {

class GameObject;
class Component;
struct TypeInfo;

// Resolves what design data names: objects by path (in the same file), templates, assets.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // A path "A/B" from the file's root, or {"template": "Name"}; null gives nullptr.
    virtual Result<GameObject*> ResolveObject(const Json& ref) = 0;
};

// Source-to-copy map used while copying a template: references into the copied tree are
// redirected into the copy.
struct RemapTable {
    std::unordered_map<uint32_t, EngineObject*> map;  // by source slot index
    // The table is keyed by slot index alone, so the full id must also resolve before an entry is
    // used. A reference that no longer resolves is not redirected, and neither is one to an object
    // that was not copied.
    EngineObject* Find(ObjectId id) const {
        if (id.IsNull()) return nullptr;
        auto it = map.find(id.index);
        return it == map.end() || it->second == nullptr || !ResolveObject(id) ? nullptr
                                                                              : it->second;
    }
};

std::string JsonPreview(const Json& j);  // short text of a value for error messages
Component* FindComponentOfType(GameObject* object, const TypeInfo& type);

// Enums name their values for design data: specialise EnumNames<E> with a `names` array
// whose position is the enum's integer value.
template <class E>
struct EnumNames;

// Declared but not defined, so a field of an unsupported type fails to compile. The second
// parameter is there for the enable_if of the enum version.
template <class T, class = void>
struct FieldTraits;

// Missing(value, required) says what a field lacks, "" when nothing: values that can be
// empty (references, sprites, clips, lists) are missing when required and empty; records
// check their own required entries wherever they sit.
template <class T>
struct BasicTraits {
    // Tells whether values of this type can contain object references; lists take the answer from
    // their element type.
    static constexpr bool kHoldsReference = false;
    // Plain values have no empty state, so marking one as required has no effect here.
    static std::string Missing(const T&, bool) { return {}; }
    // Assignment is enough for values without references; types that hold them replace this and go
    // through the table.
    static void Copy(T& dst, const T& src, const RemapTable&) { dst = src; }
    static void Label(T&, const char*) {}
};

template <>
struct FieldTraits<int> : BasicTraits<int> {
    static const char* Name() { return "int"; }
    static Status Load(int& v, const Json& j, FieldContext&) {
        // The JSON number must be written as an integer: 1.0 is refused as well as "1".
        if (!j.is_number_integer()) return Error{"expected an integer, got " + JsonPreview(j)};
        // Read as 64 bits first so that the range check sees the whole number: 3000000000 is
        // refused instead of being cut to a wrong int.
        int64_t n = j.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            return Error{"integer out of 32-bit range: " + JsonPreview(j)};
        v = static_cast<int>(n);
        return {};
    }
    static Json Save(const int& v) { return v; }
};

template <>
struct FieldTraits<float> : BasicTraits<float> {
    static const char* Name() { return "float"; }
    static Status Load(float& v, const Json& j, FieldContext&) {
        // Integers are accepted too, so 2 and 2.0 load alike.
        if (!j.is_number()) return Error{"expected a number, got " + JsonPreview(j)};
        v = j.get<float>();
        return {};
    }
    static Json Save(const float& v) { return v; }
};

template <>
struct FieldTraits<bool> : BasicTraits<bool> {
    static const char* Name() { return "bool"; }
    static Status Load(bool& v, const Json& j, FieldContext&) {
        // No conversion from numbers: 0 and 1 are errors.
        if (!j.is_boolean()) return Error{"expected true or false, got " + JsonPreview(j)};
        v = j.get<bool>();
        return {};
    }
    static Json Save(const bool& v) { return v; }
};

template <>
struct FieldTraits<std::string> : BasicTraits<std::string> {
    static const char* Name() { return "text"; }
    static Status Load(std::string& v, const Json& j, FieldContext&) {
        if (!j.is_string()) return Error{"expected a text, got " + JsonPreview(j)};
        v = j.get<std::string>();
        return {};
    }
    static Json Save(const std::string& v) { return v; }
};

Status LoadFloats(const Json& j, float* out, int min, int max, const char* what);

template <>
struct FieldTraits<Vec2> : BasicTraits<Vec2> {
    static const char* Name() { return "Vec2"; }
    static Status Load(Vec2& v, const Json& j, FieldContext&) {
        // Loaded into a temporary so that a bad second number does not leave `v` half changed.
        float f[2] = {0, 0};
        Status s = LoadFloats(j, f, 2, 2, "[x, y]");
        if (s) v = {f[0], f[1]};
        return s;
    }
    static Json Save(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> : BasicTraits<Vec3> {
    static const char* Name() { return "Vec3"; }
    static Status Load(Vec3& v, const Json& j, FieldContext&) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough; z then stays 0, so [1, 2] loads as (1, 2, 0).
        Status s = LoadFloats(j, f, 2, 3, "[x, y] or [x, y, z]");
        if (s) v = {f[0], f[1], f[2]};
        return s;
    }
    static Json Save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> : BasicTraits<Color> {
    static const char* Name() { return "Color"; }
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static Status Load(Color& v, const Json& j, FieldContext&);
    // Writes the four-number form even when the colour was given as "#rrggbb" text.
    static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldTraits<Sprite> : BasicTraits<Sprite> {
    static const char* Name() { return "Sprite"; }
    static std::string Missing(const Sprite& v, bool required) {
        return required && !v ? " is not set" : "";
    }
    static Status Load(Sprite& v, const Json& j, FieldContext&);
    // An empty sprite is written as null, which Load reads back as empty.
    static Json Save(const Sprite& v) { return v ? Json(v.name()) : Json(nullptr); }
};

template <>
struct FieldTraits<AudioClip> : BasicTraits<AudioClip> {
    static const char* Name() { return "AudioClip"; }
    static std::string Missing(const AudioClip& v, bool required) {
        return required && !v ? " is not set" : "";
    }
    static Status Load(AudioClip& v, const Json& j, FieldContext&);
    static Json Save(const AudioClip& v) { return v ? Json(v.name()) : Json(nullptr); }
};

Json SaveObjectRef(const EngineObject* o);  // the object's path, or null

// A reference to a scene object (or, through Ref<T>, to a component on one).
template <class T>
struct FieldTraits<Ref<T>> {
    // Copying has to go through the remap table, unlike the plain values above.
    static constexpr bool kHoldsReference = true;
    static const char* Name() { return T::StaticTypeName(); }
    static Status Load(Ref<T>& v, const Json& j, FieldContext& ctx) {
        // Null must be dealt with before the lookup: ResolveObject answers it with nullptr, and
        // FindComponentOfType would then dereference that.
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        Result<GameObject*> o = ctx.ResolveObject(j);
        if (!o) return o.error();
        if constexpr (std::is_same_v<T, GameObject>) {
            v = *o;
        } else {
            // The path names an object, and the field's type picks the component on it. The IsA
            // test in the search is what makes the static_cast below valid.
            Component* c = FindComponentOfType(*o, T::StaticType());
            if (!c)
                return Error{std::string("the object ") + JsonPreview(j) + " has no " +
                             T::StaticTypeName()};
            v = static_cast<T*>(c);
        }
        return {};
    }
    static Json Save(const Ref<T>& v) { return SaveObjectRef(v.Get()); }
    static std::string Missing(const Ref<T>& v, bool required) {
        return required && !v ? " is not set" : "";
    }
    // References inside the copied tree are pointed at the copy, while others, such as one to a
    // separate template, keep their target. The cast relies on the table pairing each source with
    // a copy of the same type.
    static void Copy(Ref<T>& dst, const Ref<T>& src, const RemapTable& map) {
        if (EngineObject* mapped = map.Find(src.id()))
            dst = static_cast<T*>(mapped);
        else
            dst = src;
        // Set after both branches, because a pointer taken from the table brings no label with it.
        dst.SetLabel(src.label());
    }
    static void Label(Ref<T>& v, const char* name) { v.SetLabel(name); }
};

// Chosen for enum types; using one without an EnumNames specialisation does not compile.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : BasicTraits<E> {
    static const char* Name() { return EnumNames<E>::kTypeName; }
    static Status Load(E& v, const Json& j, FieldContext&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            int n = j.get<int>();
            // The names array also sets the valid range: with three names, 0 to 2 are accepted.
            // Cast values outside it would have no name to save.
            if (n < 0 || n >= static_cast<int>(std::size(names)))
                return Error{"no value " + JsonPreview(j) + " in " + Name()};
            v = static_cast<E>(n);
            return {};
        }
        if (j.is_string()) {
            // Names are compared exactly, including case.
            for (size_t i = 0; i < std::size(names); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return {};
                }
        }
        return Error{"expected a value of " + std::string(Name()) + ", got " + JsonPreview(j)};
    }
    static Json Save(const E& v) {
        // A negative value turns into a huge size_t, so one test catches both ends. Values without
        // a name are written as numbers so the trace still shows them.
        size_t i = static_cast<size_t>(v);
        return i < std::size(EnumNames<E>::names) ? Json(EnumNames<E>::names[i])
                                                  : Json(static_cast<int>(i));
    }
};

// Records: plain structs filled from a JSON object, declared with a static Describe:
//   struct Listener {
//       Ref<GameObject> target; std::string op;
//       static void Describe(RecordBuilder<Listener>& r) { r.Field("target", &Listener::target)...;
//       }
//   };
template <class R>
class RecordBuilder {
  public:
    // One member of a record with its type erased: the functions wrap FieldTraits of the member's
    // type, so members of different types fit in one list.
    struct Entry {
        std::string name;
        std::function<Status(R&, const Json&, FieldContext&)> load;
        std::function<Json(const R&)> save;
        std::function<void(R&, const R&, const RemapTable&)> copy;
        std::function<void(R&, const char*)> label;
        std::function<std::string(const R&, bool)> missing;
        bool required = false;
    };
    // Each function captures just the member pointer and receives the record when called, so one
    // set of entries serves all records of the type. Returning *this lets Describe chain its
    // declarations.
    template <class F>
    RecordBuilder& Field(const char* name, F R::*member) {
        Entry e;
        e.name = name;
        e.load = [member](R& r, const Json& j, FieldContext& c) {
            return FieldTraits<F>::Load(r.*member, j, c);
        };
        e.save = [member](const R& r) { return FieldTraits<F>::Save(r.*member); };
        e.copy = [member](R& d, const R& s, const RemapTable& m) {
            FieldTraits<F>::Copy(d.*member, s.*member, m);
        };
        e.label = [member](R& r, const char* n) { FieldTraits<F>::Label(r.*member, n); };
        e.missing = [member](const R& r, bool required) {
            return FieldTraits<F>::Missing(r.*member, required);
        };
        entries.push_back(std::move(e));
        return *this;
    }
    // Marks the entry declared last: every record must set it.
    RecordBuilder& Required() {
        // Needs a Field call before it, since back() on an empty list is undefined.
        entries.back().required = true;
        return *this;
    }
    std::vector<Entry> entries;
};

// The requirement is tested by the compiler and Describe is not run here. Engine objects are kept
// out even if they have a fitting Describe: they are referred to through Ref, not stored as
// values.
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::Describe(b);
}
&&!std::is_base_of_v<EngineObject, R>;

template <DescribedRecord R>
struct FieldTraits<R> {
    static constexpr bool kHoldsReference = true;  // conservatively: it may hold references
    // Describe runs once per record type, on first use. The list then stays put, so pointers into
    // it, such as those Find returns, remain valid.
    static const auto& Entries() {
        static const RecordBuilder<R> b = [] {
            RecordBuilder<R> r;
            R::Describe(r);
            return r;
        }();
        return b.entries;
    }
    static const char* Name() { return "record"; }
    static Status Load(R& v, const Json& j, FieldContext& ctx) {
        if (!j.is_object()) return Error{"expected an object, got " + JsonPreview(j)};
        // Filled from a fresh record, so an error leaves `v` untouched and keys missing from the
        // JSON get the struct's defaults, not the values `v` had before. Required entries are not
        // checked here but by Missing.
        R out{};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* e = Find(it.key());
            if (!e) {
                // Keys starting with "//" or "_" serve as notes in the data. The test comes after
                // the lookup, so a declared field may start that way and still load.
                if (it.key().starts_with("//") || it.key().starts_with("_")) continue;
                return Error{"unknown field \"" + it.key() + "\""};
            }
            Status s = e->load(out, it.value(), ctx);
            // Each level puts its own name in front, so a bad value deep inside reads like "items:
            // [1]: target: expected ...".
            if (!s) return Error{it.key() + ": " + s.error().message};
        }
        v = std::move(out);
        return {};
    }
    static Json Save(const R& v) {
        Json o = Json::object();
        // Writes each declared entry, including those still at their default.
        for (const auto& e : Entries()) o[e.name] = e.save(v);
        return o;
    }
    static void Copy(R& dst, const R& src, const RemapTable& map) {
        // Goes entry by entry so that references inside reach the remap table. Members that
        // Describe does not declare are not copied.
        for (const auto& e : Entries()) e.copy(dst, src, map);
    }
    static void Label(R& v, const char* name) {
        // Passes on the name of the field holding the record, so references inside carry that name
        // and not their own entry's.
        for (const auto& e : Entries()) e.label(v, name);
    }
    // The flag from outside is ignored; each entry answers for its own. The first gap found is
    // returned as text to append to a field name, such as ".target is not set".
    static std::string Missing(const R& v, bool) {
        for (const auto& e : Entries())
            if (std::string m = e.missing(v, e.required); !m.empty()) return "." + e.name + m;
        return {};
    }

  private:
    static const typename RecordBuilder<R>::Entry* Find(const std::string& key) {
        for (const auto& e : Entries())
            if (e.name == key) return &e;
        return nullptr;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool kHoldsReference = FieldTraits<T>::kHoldsReference;
    static std::string NameText() { return std::string("list of ") + FieldTraits<T>::Name(); }
    static const char* Name() {
        // The static string keeps the characters behind the returned pointer alive. Nested lists
        // read "list of list of int".
        static const std::string n = NameText();
        return n.c_str();
    }
    static Status Load(std::vector<T>& v, const Json& j, FieldContext& ctx) {
        if (!j.is_array()) return Error{"expected a list, got " + JsonPreview(j)};
        // Built aside and moved in at the end, so one bad element leaves the old list whole. An
        // empty JSON list is accepted here; Missing objects to it later if the field is required.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            Status s = FieldTraits<T>::Load(out[i], j[i], ctx);
            // Positions count from 0, so "[1]" is the second element.
            if (!s) return Error{"[" + std::to_string(i) + "]: " + s.error().message};
        }
        v = std::move(out);
        return {};
    }
    static Json Save(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::Save(e));
        return a;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const RemapTable& map) {
        // Resized first, then copied one by one: assigning the whole list would leave its
        // references pointing into the source tree.
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], map);
    }
    static void Label(std::vector<T>& v, const char* name) {
        // The elements share the list's name as their label, without a position.
        for (T& e : v) FieldTraits<T>::Label(e, name);
    }
    // A required list is not empty and has no gaps.
    static std::string Missing(const std::vector<T>& v, bool required) {
        if (required && v.empty()) return " is empty";
        // `required` is passed on to the elements, so a required list of references with its
        // second one unset gives "[1] is not set". Records in an optional list are still held to
        // their own required entries.
        for (size_t i = 0; i < v.size(); ++i)
            if (std::string m = FieldTraits<T>::Missing(v[i], required); !m.empty())
                return "[" + std::to_string(i) + "]" + m;
        return {};
    }
};

}  // namespace town
