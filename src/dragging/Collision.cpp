/*
 * Both kinds of contact end in one helper, which acts on the body the collider is attached to.
 */
#include "dragging/Collision.h"

#include "platform/Collider2D.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"

namespace town {

TOWN_REGISTER(Collision)

void Collision::StopFalling(Collider2D* other) {
    if (!other) return;
    Rigidbody2D* body = other->attachedRigidbody();
    if (!body) {
        Log::Warning("Collision on " + gameObject()->GetPath() + ": " +
                     other->gameObject()->GetPath() + " has no Rigidbody2D to stop");
        return;
    }
    // The earlier scale is not kept, so code that makes the object fall again must supply its own
    // value.
    body->SetGravityScale(0);
}

}  // namespace town
