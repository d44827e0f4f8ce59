// Timed routines written as C++20 coroutines.
//
//   Routine Door::OpenSlowly() {
//       co_await WaitForSeconds(0.5f);      // game time: stands still at time scale 0
//       co_await WaitForSecondsRealtime(1);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await OtherRoutine();             // runs another routine to its end
//   }
//   StartRoutine(OpenSlowly());
//
// A routine belongs to the component that started it and ends, without running further,
// when that component goes away or its object is deactivated. Write routines as member
// functions (not capturing lambdas) so that what they use lives as long as they do.
//
// GCC 12 destroys a lambda written inside a co_await expression twice, so a capture
// that owns something (a shared_ptr, a string) is freed early. Capture only `this` or
// references there, or name the lambda first:
//   auto ready = [request] { return request->IsDone(); };
//   co_await WaitUntil(ready);
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/Coroutine.h"

namespace town {

struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it as a child; the parent goes on when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// What a suspended routine waits for.
enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Condition };

namespace detail {
// Records the wait of the routine being run and the point to resume it at.
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> condition);
}  // namespace detail

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrent(h, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(double s) {
    return {WaitKind::GameTime, s, {}};
}
inline WaitAwaiter WaitForSecondsRealtime(double s) {
    return {WaitKind::RealTime, s, {}};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> c) {
    return {WaitKind::Condition, 0, std::move(c)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> c) {
    return {WaitKind::Condition, 0, [c = std::move(c)] { return !c(); }};
}

}  // namespace town
