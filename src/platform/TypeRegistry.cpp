/*
 * Keeps a global table of types by name and answers questions about one type by walking its chain
 * of base pointers. The table stores the pointers given to Add without owning them, so each
 * TypeInfo must outlive its use.
 */
#include "platform/TypeRegistry.h"

#include <algorithm>
#include <map>

namespace town {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // Built on first use, so Add works even during static initialisation elsewhere. std::less<>
    // lets Find search by string_view without building a string.
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

// The walk starts at the type itself, so its own field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == op) return &o;
    return nullptr;
}

// Looks only at this type's own flags and tags, not at those of its bases.
bool TypeInfo::WantsStayWith(std::string_view tag) const {
    if (contactHandlers & kHandlesEveryStay) return true;
    if (!(contactHandlers & kHandlesTriggerStay)) return false;
    return std::find(stayTags.begin(), stayTags.end(), tag) != stayTags.end();
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Lists base fields before derived ones, by walking the chain backwards; a hidden base field is
// still included.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

void TypeRegistry::Add(TypeInfo* type) {
    // A second type with the same name replaces the first.
    Types()[type->name] = type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : Types()) out.push_back(t);
    return out;
}

}  // namespace town
