/*
 * Keeps a subscriber list that is never changed in place: Add and Remove build a copy and swap it
 * in atomically, while Raise walks the snapshot it loaded.
 */
#include "platform/ActionEvent.h"

#include "platform/World.h"

namespace town {

ActionEvent::Token ActionEvent::Add(Handler handler) {
    Token token = nextToken_.fetch_add(1);
    std::shared_ptr<const List> old = handlers_.load();
    std::shared_ptr<const List> next;
    do {
        auto list = std::make_shared<List>(*old);
        // The handler is copied, not moved, because a failed exchange reloads `old` and repeats
        // the loop.
        list->emplace_back(token, handler);
        next = std::move(list);
    } while (!handlers_.compare_exchange_weak(old, next));
    return token;
}

void ActionEvent::Remove(Token token) {
    std::shared_ptr<const List> old = handlers_.load();
    std::shared_ptr<const List> next;
    do {
        auto list = std::make_shared<List>();
        for (const auto& entry : *old)
            if (entry.first != token) list->push_back(entry);
        // An unknown or already removed token leaves the list untouched.
        if (list->size() == old->size()) return;
        next = std::move(list);
    } while (!handlers_.compare_exchange_weak(old, next));
}

bool ActionEvent::HasSubscribers() const {
    return !handlers_.load()->empty();
}

void ActionEvent::Raise(Component* owner, const char* name) const {
    // Holding the snapshot lets handlers subscribe or unsubscribe during the walk: a new one waits
    // for the next Raise, and a removed one may still run in this one.
    std::shared_ptr<const List> list = handlers_.load();
    for (const auto& entry : *list) World::Current().Guard(owner, name, entry.second);
}

}  // namespace town
