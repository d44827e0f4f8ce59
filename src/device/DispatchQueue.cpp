/*
 * One recursive lock guards the list in every operation, so pushes from other threads never
 * overlap a run.
 */
#include "device/DispatchQueue.h"

#include <utility>

namespace town {

void DispatchQueue::Push(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void DispatchQueue::RunAll() {
    std::lock_guard lock(mutex_);
    while (!actions_.empty()) {
        // Taken off the list before it runs, so an action that throws is not run again by the next
        // call.
        Action next = std::move(actions_.front());
        actions_.pop_front();
        next();
    }
}

size_t DispatchQueue::size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

void DispatchQueue::Clear() {
    std::lock_guard lock(mutex_);
    actions_.clear();
}

}  // namespace town
