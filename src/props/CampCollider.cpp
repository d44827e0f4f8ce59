/*
 * Checks that a tent is set up so the air pump can find and raise it, and looks up the standing
 * tent. The flat and standing tents are siblings linked by name alone, so renaming either breaks
 * the link. CheckTent uses the same Final lookup as other callers would.
 */
#include "props/CampCollider.h"

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(CampCollider)

namespace {

Status CheckTent(const CampCollider& c) {
    const GameObject* self = c.gameObject();
    // A template is passed unchecked, as its name and siblings need only be right once it is
    // placed.
    if (self->isTemplate()) return {};
    if (self->name != CampCollider::kFlatName)
        return Error{std::string("the tent's object must be named \"") + CampCollider::kFlatName +
                     "\" (the air pump's nozzle looks for it), not \"" + self->name + "\""};
    if (!self->GetComponent<BoxCollider2D>())
        return Error{"the tent needs a BoxCollider2D (the air pump's nozzle enters it)"};
    const GameObject* final = c.Final();
    if (!final)
        return Error{std::string("the tent needs a sibling named \"") + CampCollider::kFinalName +
                     "\" (the standing tent)"};
    float start = final->transform.GetLocalScale().y;
    // Written as a negated "less than" so that a scale that is not a number is refused too.
    if (!(start < CampCollider::kHighestStart))
        return Error{"the standing tent \"" + final->GetPath() + "\" starts at y scale " +
                     std::to_string(start) + ": it must start below " +
                     std::to_string(CampCollider::kHighestStart) +
                     " so that the fifth stroke raises it"};
    return {};
}

}  // namespace

void CampCollider::Describe(ClassBuilder<CampCollider>& c) {
    c.Field("airInhealerNumber", &CampCollider::airInhealerNumber)
        .Field("Nail", &CampCollider::Nail)
        .Required("the peg shown when the tent is up");
    c.Validate(CheckTent);
}

// Gives null when the tent has no parent or no sibling of that name, so callers must check.
GameObject* CampCollider::Final() const {
    Transform* parent = transform()->GetParent();
    if (!parent) return nullptr;
    Transform* final = parent->Find(kFinalName);
    return final ? final->gameObject() : nullptr;
}

}  // namespace town
