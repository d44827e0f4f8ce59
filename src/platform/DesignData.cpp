/*
 * Turns design-data JSON into objects of a World, both for place files and for templates. A Loader
 * works in two passes: Build makes the objects and components and queues their field values and
 * overrides, then Finish loads the fields, applies the overrides and runs the checks, so a
 * reference may name an object that comes later in the file. Building an instance calls
 * GetTemplate, which runs a Loader of its own inside the outer one and caches the result for the
 * world. All building happens inside a world batch, and a failure discards what was built.
 */
#include "platform/DesignData.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/Component.h"
#include "platform/DataFile.h"
#include "platform/Limits.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// A relative path, so the default is looked up from the working directory. Template files are read
// from its "templates" folder.
std::filesystem::path gDataRoot = "data";

// Templates are loaded once per world and kept in its template store. The cache is keyed by
// the world's serial, not its address: a new world often reuses the old one's memory.
struct TemplateCache {
    uint32_t world = 0;
    // An entry may outlive its object, so GetTemplate tests the Ref and loads the template again
    // when it is empty.
    std::map<std::string, Ref<GameObject>> loaded;
    std::set<std::string> loading;  // to report a template that contains itself
};
// One world's templates are held at a time: asking for another serial drops the whole cache, also
// when the earlier world is still in use. The reference stays valid through nested loads because
// the cache is one static object.
TemplateCache& Cache(World& w) {
    static TemplateCache cache;
    if (cache.world != w.serial()) cache = TemplateCache{w.serial(), {}, {}};
    return cache;
}

// How deep the object being built sits, counting the objects of the templates whose
// loading led to it: building recurses once per level, so this bounds the stack.
int gBuildDepth = 0;
// Counts by scope, so the many early error returns in Build still bring the depth back down.
struct DepthStep {
    DepthStep() { ++gBuildDepth; }
    ~DepthStep() { --gBuildDepth; }
};

// The nesting of a JSON value, counted up to `cap` + 1.
int DepthOf(const Json& j, int cap) {
    // A scalar counts 0 and a list or object 1 more than its deepest entry. With cap 2, [[1]]
    // gives 2, while [[[1]]] gives 3 and so does anything deeper, because the walk stops where the
    // cap is used up. A result above the cap thus means "too deep" without following the value to
    // its end.
    if (!j.is_structured()) return 0;
    if (cap <= 0) return 1;
    int deepest = 0;
    for (const Json& e : j) deepest = std::max(deepest, DepthOf(e, cap - 1));
    return deepest + 1;
}

// Such keys are notes for the reader of the file and are skipped where an unknown key would be an
// error.
bool IsComment(const std::string& key) {
    return key.starts_with("//") || key.starts_with("_");
}

// The roots of the place file whose checks run now; nullptr outside them.
const std::vector<GameObject*>* gCheckedPlace = nullptr;

// Loads one file. It is also the FieldContext handed to the field loaders, which is how a
// reference inside a field value gets back to ResolveObject. The queued entries point into the
// parsed document, so that document must stay alive and unchanged until Finish returns.
class Loader : public FieldContext {
  public:
    Loader(World& world, std::string file, GameObject* templateRoot)
        : world_(world), file_(std::move(file)), templateRoot_(templateRoot) {}

    // Builds one object (and its subtree) from its JSON node.
    Result<GameObject*> Build(const Json& node, GameObject* parent, const std::string& parentPath,
                              const std::string& where);
    // Fills fields, applies overrides and runs the types' checks.
    Status Finish();
    Result<GameObject*> ResolveObject(const Json& ref) override;

    // The parentless objects in file order. Build adds each one before anything further can fail
    // on it, so after an error the caller can discard half-built objects from here.
    std::vector<GameObject*> roots;

  private:
    // `fields` is the whole component entry, with its "type" and "enabled" keys, which LoadFields
    // steps over.
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string path;
    };
    // `instance` is the copied template's top object; the keys of `overrides` are paths below it,
    // with "." for the object itself.
    struct PendingOverrides {
        GameObject* instance;
        const Json* overrides;
        std::string path;
    };

    Error Fail(const std::string& path, const std::string& what) const {
        return Error{file_ + ": " + (path.empty() ? "(root)" : path) + ": " + what};
    }
    Status ApplyTransform(GameObject* o, const Json& node, const std::string& path, bool strict);
    // An object's path as references in this file are written.
    std::string PathInFile(const GameObject* o) const {
        // With a template root named "Lamp", "Lamp/Bulb" becomes "Bulb" and "Lamp" itself becomes
        // "", which Fail prints as "(root)". In a place file the full path is already the written
        // form.
        std::string p = o->GetPath();
        if (!templateRoot_) return p;
        return p.size() > templateRoot_->name.size() ? p.substr(templateRoot_->name.size() + 1)
                                                     : "";
    }
    Status LoadFields(Component* c, const Json& fields, const std::string& path);

    World& world_;
    std::string file_;
    GameObject* templateRoot_;  // set when loading a template file
    std::vector<PendingFields> fields_;
    std::vector<PendingOverrides> overrides_;
};

// In an override these keys are taken as settings of the object; other keys there, apart from
// notes, are read as component names.
const std::set<std::string> kObjectKeys = {"name",     "tag",      "active",   "position",
                                           "rotation", "scale",    "size",     "components",
                                           "children", "template", "overrides"};

// Sets only what `node` mentions, so an instance keeps its template's value for each key left out.
// Keys that belong to Build, such as "children", pass through without effect. An error leaves the
// earlier keys applied, which does no harm because the callers then give up the whole file.
Status Loader::ApplyTransform(GameObject* o, const Json& node, const std::string& path,
                              bool strict) {
    Transform& t = o->transform;
    FieldContext& ctx = *this;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "tag") {
            if (!v.is_string()) return Fail(path, "tag: expected a text, got " + JsonPreview(v));
            o->tag = v.get<std::string>();
        } else if (key == "active") {
            if (!v.is_boolean())
                return Fail(path, "active: expected true or false, got " + JsonPreview(v));
            o->SetActive(v.get<bool>());
        } else if (key == "position") {
            Vec3 p;
            Status s = FieldTraits<Vec3>::Load(p, v, ctx);
            if (!s) return Fail(path, "position: " + s.error().message);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Vec3 r;
            // A single number is a turn about z: 90 means (0, 0, 90).
            if (v.is_number())
                r = {0, 0, v.get<float>()};
            else if (Status s = FieldTraits<Vec3>::Load(r, v, ctx); !s)
                return Fail(path, "rotation: " + s.error().message);
            t.SetLocalEulerAngles(r);
        } else if (key == "scale") {
            Vec3 sc{1, 1, 1};
            // A single number scales x and y alike and leaves z at 1: 2 means (2, 2, 1).
            if (v.is_number())
                sc = {v.get<float>(), v.get<float>(), 1};
            else if (Status s = FieldTraits<Vec3>::Load(sc, v, ctx); !s)
                return Fail(path, "scale: " + s.error().message);
            // With two numbers z is set to 1 whatever the Vec3 loader left there, so [2, 3] means
            // (2, 3, 1).
            if (v.is_array() && v.size() == 2) sc.z = 1;
            t.SetLocalScale(sc);
        } else if (key == "size") {
            Vec2 sz;
            if (Status s = FieldTraits<Vec2>::Load(sz, v, ctx); !s)
                return Fail(path, "size: " + s.error().message);
            t.sizeDelta = sz;
            // Giving a size is what turns the object into a rectangle; there is no separate key
            // for it.
            t.isRect = true;
        } else if (strict && !kObjectKeys.contains(key) && !IsComment(key)) {
            return Fail(path, "unknown key \"" + key + "\"");
        }
    }
    return {};
}

// Makes the object, sets its own keys, adds its components, then recurses into its children. Field
// values are only queued, since the objects they refer to may not exist yet. On an error the
// partly built tree is left for the caller to discard through `roots`.
Result<GameObject*> Loader::Build(const Json& node, GameObject* parent,
                                  const std::string& parentPath, const std::string& where) {
    // For errors found before the object has a path: they name its parent and its place in the
    // list, as in "House: children[2]: ...".
    auto at = [&](const std::string& what) {
        return Error{file_ + ": " + (parentPath.empty() ? where : parentPath + ": " + where) +
                     ": " + what};
    };
    // Must stand before the check and stay alive for the whole call: the GetTemplate call and the
    // recursion below both count on top of it.
    DepthStep step;
    if (gBuildDepth > limits::kMaxNesting)
        return at("objects nested deeper than " + std::to_string(limits::kMaxNesting) +
                  " levels (counting those inside templates)");
    if (!node.is_object()) return at("expected an object, got " + JsonPreview(node));
    if (node.contains("name") && !node["name"].is_string()) return at("name: expected a text");
    GameObject* o = nullptr;
    if (node.contains("template")) {
        if (!node["template"].is_string()) return at("template: expected a template name");
        // May load the template file first, with its own Loader, fields and checks, so the copy
        // starts from a finished object.
        auto tmpl = DesignData::GetTemplate(world_, node["template"].get<std::string>());
        if (!tmpl) return at(tmpl.error().message);
        o = world_.CopyObject(*tmpl, parent ? &parent->transform : nullptr);
        if (node.contains("name")) o->name = node["name"].get<std::string>();
    } else {
        if (!node.contains("name")) return at("an object needs a \"name\"");
        if (templateRoot_ && !parent) {
            // GetTemplate has already made this object under the file's name; it is filled in here
            // and takes the name written in the file.
            o = templateRoot_;
            o->name = node["name"].get<std::string>();
        } else {
            o = world_.CreateObject(node["name"].get<std::string>(), parent);
        }
    }
    if (!parent) roots.push_back(o);
    // Paths in messages are written as references are: in a template, from below its root.
    std::string path;
    // The root's name and the slash are cut off: "Lamp/Bulb" becomes "Bulb". This needs the root
    // to have its final name already, which it got above.
    if (templateRoot_)
        path = parent ? o->GetPath().substr(templateRoot_->name.size() + 1) : "";
    else
        path = parentPath.empty() ? o->name : parentPath + "/" + o->name;

    if (Status s = ApplyTransform(o, node, path, true); !s) return s.error();

    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_array()) return Fail(path, "components: expected a list");
        for (size_t i = 0; i < comps.size(); ++i) {
            const Json& cj = comps[i];
            std::string cwhere = "components[" + std::to_string(i) + "]";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return Fail(path, cwhere + ": expected {\"type\": ..., fields...}");
            std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) return Fail(path, cwhere + ": unknown component type \"" + typeName + "\"");
            // A type can be registered without a way to create it; it is known, but a component
            // entry may not use it.
            if (!type->create)
                return Fail(path, cwhere + ": the type \"" + typeName + "\" cannot be added");
            Component* c = world_.AddComponent(o, *type);
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean())
                    return Fail(path, typeName + ".enabled: expected true or false");
                c->SetEnabled(cj["enabled"].get<bool>());
            }
            // Only the fields wait for Finish; the component exists from here on and its enabled
            // state is already set.
            fields_.push_back({c, &cj, path});
        }
    }
    // On a template instance these are added to the children that came with the copy.
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array()) return Fail(path, "children: expected a list");
        for (size_t i = 0; i < children.size(); ++i) {
            auto child = Build(children[i], o, path, "children[" + std::to_string(i) + "]");
            if (!child) return child.error();
        }
    }
    if (node.contains("overrides")) {
        if (!node.contains("template"))
            return Fail(path, "overrides: only a template instance has them");
        const Json& overrides = node["overrides"];
        if (!overrides.is_object()) return Fail(path, "overrides: expected an object");
        // Objects added below an inner object are built now, so that references anywhere in
        // the file may name them; the other overrides are applied once fields are loaded.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            // A value that is not an object is passed over here and reported by Finish.
            if (!it.value().is_object() || !it.value().contains("children")) continue;
            std::string sub = it.key() == "." ? "" : it.key();
            Transform* t = sub.empty() ? &o->transform : o->transform.Find(sub);
            if (!t) return Fail(path, "overrides: no object \"" + sub + "\" in the instance");
            std::string at = sub.empty() ? path : path + "/" + sub;
            const Json& children = it.value()["children"];
            if (!children.is_array()) return Fail(at, "children: expected a list");
            for (size_t i = 0; i < children.size(); ++i) {
                auto child =
                    Build(children[i], t->gameObject(), at, "children[" + std::to_string(i) + "]");
                if (!child) return child.error();
            }
        }
        // Queued after the children, so an instance nested below this one has its overrides
        // applied first, and where both set the same value the outer one wins.
        overrides_.push_back({o, &overrides, path});
    }
    return o;
}

// Serves component entries and overrides alike. Only the fields listed are written, so an override
// leaves the template's other values alone.
Status Loader::LoadFields(Component* c, const Json& fields, const std::string& path) {
    const TypeInfo& type = c->GetType();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "enabled") continue;
        // A key that names a field is loaded, also one written like a note ("_pics").
        const FieldInfo* f = type.FindField(key);
        if (!f && IsComment(key)) continue;
        if (!f) return Fail(path, type.name + "." + key + ": unknown field");
        if (f->usage == FieldUsage::State)
            return Fail(path, type.name + "." + key +
                                  ": working state of the component, design data may not set it");
        // Checked before the field's loader gets the value, so the loader is not handed anything
        // deeper than the limit.
        if (DepthOf(it.value(), limits::kMaxFieldValueDepth) > limits::kMaxFieldValueDepth)
            return Fail(path, type.name + "." + key + ": a value nested deeper than " +
                                  std::to_string(limits::kMaxFieldValueDepth) + " levels");
        Status s = f->load(c, it.value(), *this);
        if (!s) return Fail(path, type.name + "." + key + ": " + s.error().message);
    }
    return {};
}

// Field usage a component's type declares: the components it needs beside it and the fields
// design data must have set. "" when all is there.
std::string MissingParts(const Component& c) {
    const TypeInfo& type = c.GetType();
    // Each type lists only its own needs, so the base types are walked as well.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const TypeInfo* needed : t->requiredComponents)
            if (!FindComponentOfType(c.gameObject(), *needed))
                return std::string(std::string_view("AEIOU").find(needed->name[0]) ==
                                           std::string_view::npos
                                       ? "needs a "
                                       : "needs an ") +
                       needed->name + " on its object";
    // Every field is asked, not just the required ones; the flag tells `missing` whether an unset
    // value counts. Its text is joined straight onto the field's name.
    for (const FieldInfo* f : type.AllFields()) {
        std::string m = f->missing(&c, f->usage == FieldUsage::Required);
        if (!m.empty()) return f->name + m + (f->why.empty() ? "" : ": " + f->why);
    }
    return {};
}

// The order matters: fields first, then overrides on top of them, then the checks, which must see
// the final values. The first error ends the work.
Status Loader::Finish() {
    for (const PendingFields& p : fields_) {
        if (Status s = LoadFields(p.component, *p.fields, p.path); !s) return s;
        // A required field left out counts even where its type has no empty value.
        for (const FieldInfo* f : p.component->GetType().AllFields())
            if (f->usage == FieldUsage::Required && !p.fields->contains(f->name))
                return Fail(p.path, p.component->GetType().name + ": " + f->name + " is not set" +
                                        (f->why.empty() ? "" : ": " + f->why));
    }
    for (const PendingOverrides& p : overrides_) {
        for (auto it = p.overrides->begin(); it != p.overrides->end(); ++it) {
            std::string sub = it.key() == "." ? "" : it.key();
            std::string path = sub.empty() ? p.path : p.path + "/" + sub;
            // Paths are looked up again here because they may lead to objects added since the copy
            // was made.
            Transform* t = sub.empty() ? &p.instance->transform : p.instance->transform.Find(sub);
            if (!t) return Fail(p.path, "overrides: no object \"" + sub + "\" in the instance");
            if (!it.value().is_object()) return Fail(path, "overrides: expected an object");
            GameObject* target = t->gameObject();
            for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
                if (IsComment(ct.key())) continue;
                // "children" also comes this way and has no effect now, as Build has already made
                // those objects.
                if (kObjectKeys.contains(ct.key())) {
                    Json one = Json::object();
                    one[ct.key()] = ct.value();
                    if (Status s = ApplyTransform(target, one, path, true); !s) return s;
                    continue;
                }
                Component* c = target->GetComponent(ct.key());
                if (!c)
                    return Fail(path,
                                "overrides: the object has no component \"" + ct.key() + "\"");
                if (!ct.value().is_object())
                    return Fail(path, ct.key() + ": expected an object of fields");
                // References in an override are resolved by this Loader, so they are paths in the
                // file that holds the override, not in the template's file.
                if (Status s = LoadFields(c, ct.value(), path); !s) return s;
                // "enabled" is not a field: an override switches the copy's component as a
                // component entry does.
                if (ct.value().contains("enabled")) {
                    const Json& on = ct.value().at("enabled");
                    if (!on.is_boolean())
                        return Fail(path, ct.key() + ".enabled: expected true or false");
                    c->SetEnabled(on.get<bool>());
                }
            }
        }
    }
    // Checks run on every object of the file, the inner objects of template copies too,
    // since overrides may have changed them. Checks of a place file may look in it by name.
    struct Checking {
        // Initialised before the constructor body runs, so it holds the outer value, and a
        // template loaded during a place's checks hands the place back when it is done. While a
        // template is checked the pointer is null.
        const std::vector<GameObject*>* saved = gCheckedPlace;
        explicit Checking(const std::vector<GameObject*>* place) { gCheckedPlace = place; }
        ~Checking() { gCheckedPlace = saved; }
    } checking(templateRoot_ ? nullptr : &roots);
    Status result;
    for (GameObject* root : roots) {
        // The visitor cannot return an error itself: it stores the first one in `result` and
        // returns false to stop the walk.
        root->VisitSubtree(true, [&](const GameObject* o) {
            for (auto& c : o->components()) {
                if (std::string m = MissingParts(*c); !m.empty()) {
                    result = Fail(PathInFile(o), c->GetType().name + ": " + m);
                    return false;
                }
                for (const TypeInfo* t = &c->GetType(); t; t = t->base)
                    for (auto& check : t->validators)
                        if (Status s = check(c.get()); !s) {
                            result =
                                Fail(PathInFile(o), c->GetType().name + ": " + s.error().message);
                            return false;
                        }
            }
            return true;
        });
        if (!result) return result;
    }
    return {};
}

// A {"template": name} reference gives the shared template itself, not a copy, and may load it. A
// text is a path: from the template's root in a template file, from a root's name in a place file.
Result<GameObject*> Loader::ResolveObject(const Json& ref) {
    if (ref.is_object() && ref.contains("template") && ref["template"].is_string()) {
        auto t = DesignData::GetTemplate(world_, ref["template"].get<std::string>());
        if (!t) return t.error();
        return *t;
    }
    if (!ref.is_string())
        return Error{"expected an object path or {\"template\": name}, got " + JsonPreview(ref)};
    std::string path = ref.get<std::string>();
    if (templateRoot_) {
        // Both spellings mean the template's own root.
        if (path.empty() || path == ".") return templateRoot_;
        if (Transform* t = templateRoot_->transform.Find(path)) return t->gameObject();
        return Error{"no object at path \"" + path + "\" in this template"};
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Roots may share a name. For "House/Door" a House without a Door is passed over and the next
    // House is tried; plain "House" gives the first one.
    for (GameObject* root : roots) {
        if (root->name != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform.Find(path.substr(slash + 1))) return t->gameObject();
    }
    return Error{"no object at path \"" + path + "\" in this file"};
}

void FreeBuilt(World& world, const std::vector<GameObject*>& roots) {
    world.DiscardBatch(roots);
}

}  // namespace

// nullopt means that no place is being checked, so nothing can be said; nullptr means that the
// place was searched and has no such object. The first match in file order is returned.
std::optional<GameObject*> DesignData::FindInCheckedPlace(std::string_view name) {
    if (!gCheckedPlace) return std::nullopt;
    GameObject* found = nullptr;
    for (GameObject* root : *gCheckedPlace) {
        root->VisitSubtree(true, [&](const GameObject* o) {
            if (o->name == name) found = const_cast<GameObject*>(o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// Templates already cached for the current world stay in use; the new folder counts for those
// loaded afterwards.
void DesignData::SetDataRoot(const std::filesystem::path& root) {
    gDataRoot = root;
}
std::filesystem::path DesignData::dataRoot() {
    return gDataRoot;
}

// On success the batch is left open, as with BuildPlaceObjectsFrom.
Result<std::vector<GameObject*>> DesignData::BuildPlaceObjects(World& world,
                                                               const std::filesystem::path& file) {
    auto doc = ReadJsonFile(file);
    if (!doc) return doc.error();
    return BuildPlaceObjectsFrom(world, *doc, file.string());
}

// On success the batch begun here is still open, and the caller must end it with the returned
// roots, as LoadPlaceFrom does. On failure the built objects are discarded and no EndBatch is due.
Result<std::vector<GameObject*>> DesignData::BuildPlaceObjectsFrom(World& world, const Json& doc,
                                                                   const std::string& fileName) {
    // The document's outline is checked before the batch begins, so these early returns have
    // nothing to undo.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return Error{fileName + ": expected {\"objects\": [...]}"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "name" && !IsComment(it.key()))
            return Error{fileName + ": unknown key \"" + it.key() + "\""};
    world.BeginBatch();
    Loader loader(world, fileName, nullptr);
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        auto o = loader.Build(objects[i], nullptr, "", "objects[" + std::to_string(i) + "]");
        if (!o) {
            FreeBuilt(world, loader.roots);
            return o.error();
        }
    }
    if (Status s = loader.Finish(); !s) {
        FreeBuilt(world, loader.roots);
        return s.error();
    }
    return loader.roots;
}

// Replaces the current place only once the new one is completely built and checked; after an error
// the old place is still loaded.
Status DesignData::LoadPlaceFrom(World& world, const Json& doc, const std::string& fileName) {
    // Copied before building, so the list cannot pick up the new roots.
    std::vector<GameObject*> old = world.place().roots;
    auto built = BuildPlaceObjectsFrom(world, doc, fileName);
    if (!built) return built.error();
    // The old objects go before EndBatch is called for the new ones.
    world.UnloadPlace(old, fileName, -1);
    world.EndBatch(*built);
    return {};
}

// Returns the shared object from the template store; callers copy it to get an instance. Loads can
// nest, one template's Build asking for another, and so do their batches. A failed load is not
// remembered, so the next request reads the file again.
Result<GameObject*> DesignData::GetTemplate(World& world, const std::string& name) {
    TemplateCache& cache = Cache(world);
    if (auto it = cache.loaded.find(name); it != cache.loaded.end() && it->second)
        return it->second.Get();
    // The name comes from design data and becomes part of a path, so it must not lead out of the
    // templates folder.
    if (!IsPlainFileName(name)) return Error{"bad template name \"" + name + "\""};
    // If A holds B and B holds A, `loading` is {A, B} when A is asked for again, and the load
    // stops here. A field that refers to its own template is refused too, since fields are loaded
    // while the name is still in the set.
    if (cache.loading.contains(name)) return Error{"the template \"" + name + "\" contains itself"};
    auto file = gDataRoot / "templates" / (name + ".json");
    // The link itself counts as there: a link loop or a pipe is named by the reader below.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return Error{"no template \"" + name + "\" (" + file.string() + ")"};
    auto doc = ReadJsonFile(file);
    if (!doc) return doc.error();
    // The root object is made below, before Build runs; an instance would be a second object from
    // CopyObject and leave that root empty.
    if (!doc->is_object() || doc->contains("template"))
        return Error{file.string() + ": a template file holds one object (not an instance)"};

    cache.loading.insert(name);
    world.BeginBatch();
    GameObject* root = world.CreateObject(name);
    // Done before Build, so the children and components are added to an object that is already in
    // the template store.
    world.MoveToTemplates(root);
    Loader loader(world, file.string(), root);
    auto built = loader.Build(*doc, nullptr, "", "(root)");
    Status s = built ? loader.Finish() : Status(built.error());
    // Removed after success and failure alike, or a later request for the same name would be
    // reported as containing itself.
    cache.loading.erase(name);
    if (!s) {
        world.DiscardBatch({root});
        return s.error();
    }
    world.EndBatch({root});
    // Cached only now, so an unfinished template cannot be handed out.
    cache.loaded[name] = root;
    return root;
}

}  // namespace town
