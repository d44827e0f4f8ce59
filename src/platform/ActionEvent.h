// A parameterless event that components offer to others: handlers are added and removed by
// code and called, in the order they were added, each time the owner raises the event.
//
// Adding and removing may happen on any thread: the handler list is never changed in place;
// each change builds a new list and swaps it in with a compare-and-swap, retried while
// another change got there first. Raising reads one list as it stands, so a handler that
// adds or removes handlers changes the next raise, not the one running. Raise on the main
// thread: a handler's fault is caught and logged with the owner's component and object.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace town {

class Component;

class ActionEvent {
  public:
    using Handler = std::function<void()>;
    using Token = uint64_t;  // names one added handler; 0 is never given out

    ActionEvent() = default;
    ActionEvent(const ActionEvent&) = delete;
    ActionEvent& operator=(const ActionEvent&) = delete;

    Token Add(Handler handler);
    // Removes the handler `token` names; an unknown or already removed token does nothing.
    void Remove(Token token);
    bool HasSubscribers() const;
    // Calls every handler; `owner` and `name` label a fault in the log.
    void Raise(Component* owner, const char* name) const;

  private:
    using List = std::vector<std::pair<Token, Handler>>;
#if defined(__cpp_lib_atomic_shared_ptr)
    using ListPtr = std::atomic<std::shared_ptr<const List>>;
#else
    // A standard library without std::atomic<std::shared_ptr> (the browser build's libc++)
    // still has the atomic free functions on a plain shared_ptr: the same three calls.
    struct ListPtr {
        std::shared_ptr<const List> p;
        std::shared_ptr<const List> load() const { return std::atomic_load(&p); }
        bool compare_exchange_weak(std::shared_ptr<const List>& expected,
                                   std::shared_ptr<const List> desired) {
            return std::atomic_compare_exchange_weak(&p, &expected, std::move(desired));
        }
    };
#endif
    ListPtr handlers_{std::make_shared<const List>()};
    static inline std::atomic<Token> nextToken_{1};
};

}  // namespace town
