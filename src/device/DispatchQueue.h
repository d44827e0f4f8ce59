// The locked first-in-first-out queue behind the main-thread dispatcher: any thread appends
// work, the main thread runs it. It knows nothing of the engine, so the thread tests build it
// on its own.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace town {

class DispatchQueue {
  public:
    using Action = std::function<void()>;

    // Appends an action; any thread, returns at once.
    void Push(Action action);

    // Runs every queued action, oldest first, holding the queue's lock: actions that an action
    // queues from this thread (the lock is re-entrant) run in the same call; other threads
    // wait until it returns. A failing action stops the run: the lock is released and the
    // failure goes on to the caller; the actions after it wait for the next call.
    void RunAll();

    size_t size() const;
    void Clear();

  private:
    mutable std::recursive_mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace town
